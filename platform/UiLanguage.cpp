#include "platform/UiLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace tl {

namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// "de_DE.UTF-8@euro" -> "de_DE": encoding and modifier say nothing of the
// language.
std::string BareLocale(const std::string& locale) { return locale.substr(0, locale.find_first_of(".@")); }

std::vector<std::string> SplitColons(const std::string& list) {
  std::vector<std::string> parts;
  std::string::size_type begin = 0;
  while (begin <= list.size()) {
    const std::string::size_type end = std::min(list.find(':', begin), list.size());
    if (end > begin) parts.push_back(list.substr(begin, end - begin));
    begin = end + 1;
  }
  return parts;
}

// The preferences in order. As in the C library, LANGUAGE comes first; the
// first of LC_ALL, LC_MESSAGES and LANG that is set follows it.
std::vector<std::string> Preferences(const LocaleEnvironment& env) {
  std::vector<std::string> preferences = SplitColons(env.language);
  for (const std::string* locale : {&env.lcAll, &env.lcMessages, &env.lang}) {
    if (!locale->empty()) {
      preferences.push_back(*locale);
      break;
    }
  }
  return preferences;
}

bool Carries(const std::vector<std::string>& available, const std::string& name) {
  return std::find(available.begin(), available.end(), name) != available.end();
}

}  // namespace

LocaleEnvironment LocaleEnvironment::FromProcess() {
  return {EnvOrEmpty("LANGUAGE"), EnvOrEmpty("LC_ALL"), EnvOrEmpty("LC_MESSAGES"), EnvOrEmpty("LANG")};
}

std::string ChooseUiLanguage(const LocaleEnvironment& env, const std::vector<std::string>& available) {
  for (const std::string& preference : Preferences(env)) {
    const std::string locale = BareLocale(preference);
    if (locale == "C" || locale == "POSIX") return "";
    if (Carries(available, locale)) return locale;
    const std::string language = locale.substr(0, locale.find('_'));
    if (Carries(available, language)) return language;
  }
  return "";
}

}  // namespace tl
