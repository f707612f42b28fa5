#pragma once
// Which of the program's translations the windows speak: the desktop's
// language as the C library reads it (LANGUAGE, then LC_ALL, LC_MESSAGES,
// LANG), matched against the translations the program carries.
#include <string>
#include <vector>

namespace tl {

struct LocaleEnvironment {
  std::string language;    // LANGUAGE: a colon list of preferences
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG

  static LocaleEnvironment FromProcess();
};

// The translation to load ("de", "pt_BR"), or "" for English, the source.
// The first preference that names a carried translation wins, by its full
// name first ("pt_BR"), then by its language alone ("de" for "de_AT");
// "C" and "POSIX" mean English and end the search.
std::string ChooseUiLanguage(const LocaleEnvironment& env, const std::vector<std::string>& available);

}  // namespace tl
