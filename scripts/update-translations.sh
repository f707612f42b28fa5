#!/usr/bin/env sh
# Brings every catalogue in i18n/ up to date with the texts the sources
# mark for translation (tr(), QT_TRANSLATE_NOOP, TL_TRANSLATE_NOOP, tl::Tr,
# tl::TrN) and the texts the skin's pictures paint (res/art/look.json: title bars, card
# headers, captions, button captions; context "Skin"); texts gone from the
# sources are dropped. Then translate the new (unfinished)
# entries; the TranslationsComplete test fails while any is left.
#   update-translations.sh [SOURCE_ROOT] [CATALOGUE...]
set -eu
root=${1:-$(dirname "$0")/..}
[ $# -gt 0 ] && shift
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
cd "$root"
if [ $# -eq 0 ]; then set -- i18n/tesselink_*.ts; fi
# The painted texts, as a source lupdate reads.
painted=$(mktemp -d)
trap 'rm -rf "$painted"' EXIT
grep -o -E '"titleBar": \{[^}]*"text": "[^"]*"|"header": "[^"]*"|\{"text": "[^"]*", "style"|"caption": "[^"]*"' \
  res/art/look.json | sed -E 's/.*"(text|header|caption)": ("[^"]*").*/QT_TRANSLATE_NOOP("Skin", \2);/' \
  > "$painted/PaintedTexts.cpp"
for ts in "$@"; do
  "$lupdate" -silent -no-obsolete -locations none -tr-function-alias QT_TRANSLATE_NOOP+=TL_TRANSLATE_NOOP,QT_TRANSLATE_NOOP+=Tr,translate+=TrN \
    app convert dvd skin platform itunes res cli "$painted" -ts "$ts" 2>/dev/null
done
