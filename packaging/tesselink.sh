#!/bin/sh
# Starts the installed program. Its application folder is the directory it
# is started from, so it is started from a folder of the user's own,
# $XDG_DATA_HOME/tesselink (~/.local/share/tesselink), never from wherever
# the caller stands: working files then never land in a folder the user
# cannot write. The folder holds links to the tools, and "video" and "dvd",
# the default output folders, lead into the user's videos folder.
set -eu

here=$(dirname -- "$(readlink -f -- "$0")")
lib=$(readlink -f -- "$here/../lib/tesselink")

# Folders named relative to the caller's directory in the environment stay
# found after the move to the application folder.
caller=$(pwd)
case ${HOME:-/} in
  /*) ;;
  *) HOME=$caller/$HOME && export HOME ;;
esac
case ${TESSELINK_LIBRARY:-/} in
  /*) ;;
  *) TESSELINK_LIBRARY=$caller/$TESSELINK_LIBRARY && export TESSELINK_LIBRARY ;;
esac

data=${XDG_DATA_HOME:-}
case $data in
  /*) ;;
  *) data=$HOME/.local/share ;;
esac
app=$data/tesselink

umask 077
mkdir -p -- "$app"
# Another user's folder, or a link put in our place, is never used.
if [ -L "$app" ] || [ ! -O "$app" ]; then
  echo "tesselink: $app is not a folder of this user's own" >&2
  exit 1
fi
chmod 0700 -- "$app"

# A link is made, or remade when it leads elsewhere (an older install).
link() {
  if [ "$(readlink -- "$2" 2>/dev/null || true)" != "$1" ]; then
    if [ -e "$2" ] && [ ! -L "$2" ]; then
      return 0  # a file or folder of the user's own stays
    fi
    ln -sfn -- "$1" "$2"
  fi
}

for tool in codec.dll excodec.dll faad.dll cscript.exe mediacheck tesselink-cli; do
  link "$lib/$tool" "$app/$tool"
done

videos=
if command -v xdg-user-dir >/dev/null 2>&1; then
  videos=$(xdg-user-dir VIDEOS 2>/dev/null || true)
fi
# Without a videos folder of its own the tool names the home folder.
case $videos in
  /*) [ "$videos" != "$HOME" ] || videos=$HOME/Videos ;;
  *) videos=$HOME/Videos ;;
esac
# A videos folder that cannot be written only loses the defaults: the user
# picks other output folders in the windows.
umask 022
mkdir -p -- "$videos/Tesselink/DVD" 2>/dev/null ||
  echo "tesselink: cannot make $videos/Tesselink/DVD for the outputs" >&2
link "$videos/Tesselink" "$app/video"
link "$videos/Tesselink/DVD" "$app/dvd"

# Files named relative to the caller's directory stay found after the move
# to the application folder. Qt's own options, and the value that follows
# those that take one, reach the program as they stand.
first=1
value=0
for arg do
  if [ "$first" = 1 ]; then
    set --
    first=0
  fi
  if [ "$value" = 1 ]; then
    set -- "$@" "$arg"
    value=0
    continue
  fi
  case $arg in
    # Qt's options that take a value, with one dash or two.
    -platform | -platformpluginpath | -platformtheme | -plugin | -display | -name | -style | -stylesheet | \
      -session | -qwindowgeometry | -geometry | -qwindowicon | -icon | -qwindowtitle | -title | \
      --platform | --platformpluginpath | --platformtheme | --plugin | --display | --name | --style | \
      --stylesheet | --session | --qwindowgeometry | --geometry | --qwindowicon | --icon | --qwindowtitle | --title)
      set -- "$@" "$arg"
      value=1
      ;;
    /* | -*) set -- "$@" "$arg" ;;
    *) set -- "$@" "$caller/$arg" ;;
  esac
done

cd -- "$app"
exec "$lib/tesselink" "$@"
