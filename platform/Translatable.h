#pragma once
// Marks a text of the logic (which includes no Qt) for the translation
// catalogues: it stays the English text here, and the window that shows it
// looks it up by its context ("Messages" for message boxes and logs).
// scripts/update-translations.sh tells lupdate to read this macro as Qt's
// QT_TRANSLATE_NOOP.
#define TL_TRANSLATE_NOOP(context, text) text
