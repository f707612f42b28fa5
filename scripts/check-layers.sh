#!/bin/sh
# check-layers.sh [ROOT]: fails, naming each offending line, when a source
# folder includes from a folder above it, or when code below cli/ asks
# whether an output is a terminal. The README's "Architecture" section says
# the same in words; this table is what it checks.
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2

# The layer of a path: its folder, with widgets/ and app's entry/ apart
# (the windows sit above every folder's logic).
layer_of() {
  case $1 in
    app/entry/*) echo app/entry ;;
    */widgets/*) echo "${1%%/*}/widgets" ;;
    *) echo "${1%%/*}" ;;
  esac
}

# What a layer may include besides itself.
allowed_for() {
  case $1 in
    platform) echo "" ;;
    itunes) echo "platform" ;;
    tools) echo "platform itunes" ;;
    convert) echo "platform itunes" ;;
    dvd) echo "platform itunes convert" ;;
    skin) echo "platform" ;;
    res) echo "platform skin" ;;
    platform/widgets) echo "platform" ;;
    skin/widgets) echo "platform skin res platform/widgets" ;;
    convert/widgets) echo "platform itunes convert skin res platform/widgets skin/widgets" ;;
    dvd/widgets) echo "platform itunes convert dvd skin res platform/widgets skin/widgets" ;;
    cli) echo "platform tools itunes convert dvd" ;;
    app) echo "platform itunes convert dvd skin res cli" ;;
    app/widgets) echo "platform itunes convert dvd skin res cli app platform/widgets skin/widgets convert/widgets dvd/widgets" ;;
    app/entry) echo "platform itunes convert dvd skin res cli app platform/widgets skin/widgets convert/widgets dvd/widgets app/widgets" ;;
  esac
}

folders="platform tools itunes convert dvd skin res cli app"
status=0
for folder in $folders; do
  [ -d "$folder" ] || continue
  for file in $(find "$folder" \( -name '*.h' -o -name '*.cpp' \) | sort); do
    own=$(layer_of "$file")
    allowed=$(allowed_for "$own")
    for target in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
      case " $folders " in *" ${target%%/*} "*) ;; *) continue ;; esac
      layer=$(layer_of "$target")
      case " $own $allowed " in
        *" $layer "*) ;;
        *) echo "$file includes $target ($own may include: ${allowed:-nothing else})"; status=1 ;;
      esac
    done
    if [ "$own" != cli ] && grep -q 'isatty[[:space:]]*(' "$file"; then
      echo "$file asks whether an output is a terminal (only cli/ may)"
      status=1
    fi
  done
done
exit $status
