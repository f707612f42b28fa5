#pragma once
// The logic's texts in the windows' language, without Qt in the logic.
//
// A fixed text is marked with TL_TRANSLATE_NOOP: it stays the English text
// here, and the window that shows it looks it up by its context ("Messages"
// for message boxes and logs). A text built around values is translated
// where it is built, with Tr (or TrN for one that holds a count, "%n"),
// and its values put in with Format. Tr asks the translator the windows'
// program sets at start; without one (the command line, whose output
// scripts read, and the tests) every text stays English.
// scripts/update-translations.sh tells lupdate to read TL_TRANSLATE_NOOP and
// Tr as Qt's QT_TRANSLATE_NOOP, and TrN as QCoreApplication::translate.
#include <string>
#include <string_view>
#include <vector>

#define TL_TRANSLATE_NOOP(context, text) text

namespace tl {

// Returns text in the chosen language; count is -1, or the number that
// replaces "%n" and picks the plural form. Called from any thread.
using Translator = std::string (*)(const char* context, const char* text, const char* disambiguation, int count);

// Called once at start, before any job runs; nullptr restores English.
void SetTranslator(Translator translator);

std::string Tr(const char* context, const char* text);
// In English, "%n" becomes count and "(s)" an "s" unless count is 1:
// "%n decode error(s)" -> "1 decode error", "3 decode errors".
// disambiguation is QCoreApplication::translate's (nullptr for none): the
// same arguments, so that lupdate reads the call as that one.
std::string TrN(const char* context, const char* text, const char* disambiguation, int count);

// Puts args[0] where pattern says %1, args[1] for %2, ... up to %9, in one
// pass: a value that holds "%1" itself stays as it is. A marker without a
// value stays in the text; values without a marker are dropped.
std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  return FormatArgs(pattern, {std::string(args)...});
}

}  // namespace tl
