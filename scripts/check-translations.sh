#!/usr/bin/env sh
# Fails when a catalogue in i18n/ is not complete: an entry left unfinished,
# one whose text is gone from the sources (vanished, obsolete), or a text
# the sources mark that the catalogue lacks (lupdate, run on a copy, would
# add it unfinished).
#   check-translations.sh SOURCE_ROOT
set -eu
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/i18n/tesselink_*.ts "$work"/
sh "$root/scripts/update-translations.sh" "$root" "$work"/tesselink_*.ts
status=0
for ts in "$root"/i18n/tesselink_*.ts; do
  name=$(basename "$ts")
  if grep -n -E 'type="(unfinished|vanished|obsolete)"' "$ts"; then
    echo "$name: entries above are not finished" >&2
    status=1
  fi
  if ! cmp -s "$ts" "$work/$name"; then
    echo "$name: out of date with the sources (run scripts/update-translations.sh):" >&2
    diff "$ts" "$work/$name" | grep '<source>' >&2 || true
    status=1
  fi
done
[ $status -eq 0 ] && echo "every catalogue complete"
exit $status
