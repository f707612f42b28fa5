/*
 * Checks tl::ChooseUiLanguage against a table: four locale settings go in, and one of the carried
 * languages comes out, or an empty string for English and for languages not carried.
 */
#include "platform/UiLanguage.h"

#include <gtest/gtest.h>

namespace {

struct LanguageCase {
  // Filled in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
  tl::LocaleEnvironment env;
  std::string expected;
};

// "de_AT@euro" is cut down to "de", but "pt_PT" does not match "pt_BR": an entry with a country
// serves that country only.
const std::vector<std::string> kCarried{"de", "fr", "es", "it", "pt_BR", "ru"};

TEST(UiLanguage, FollowsTheDesktopsLanguageInTheCLibrarysOrder) {
  const LanguageCase cases[] = {
      {{"", "", "", "de_DE.UTF-8"}, "de"},
      {{"", "", "", "de_AT@euro"}, "de"},
      {{"", "", "", "pt_BR.UTF-8"}, "pt_BR"},
      {{"", "", "", "pt_PT.UTF-8"}, ""},  // European Portuguese is not carried
      {{"", "", "", "en_GB.UTF-8"}, ""},
      {{"", "", "", ""}, ""},
      {{"", "", "", "C.UTF-8"}, ""},
      {{"", "", "ru_RU.UTF-8", "de_DE.UTF-8"}, "ru"},
      {{"", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"}, "fr"},
      {{"it", "fr_FR.UTF-8", "", "de_DE.UTF-8"}, "it"},
      // A colon list: the first carried preference wins.
      {{"sv:nb:es_ES", "", "", "de_DE.UTF-8"}, "es"},
      {{"sv::nb", "", "", "de_DE.UTF-8"}, "de"},
      // "C" and "POSIX" mean English, wherever they stand.
      {{"C:de", "", "", "fr_FR.UTF-8"}, ""},
      {{"", "POSIX", "", "de_DE.UTF-8"}, ""},
      {{"", "", "C", "de_DE.UTF-8"}, ""},
  };
  for (const LanguageCase& c : cases) {
    EXPECT_EQ(tl::ChooseUiLanguage(c.env, kCarried), c.expected)
        << "LANGUAGE=" << c.env.language << " LC_ALL=" << c.env.lcAll << " LC_MESSAGES=" << c.env.lcMessages
        << " LANG=" << c.env.lang;
  }
}

}  // namespace
