#pragma once
// Windows built in the test's own process as on a German desktop: the
// language is set as a desktop sets it (LANG alone) before the application
// object is made, and the catalogues and the skin's German pictures are
// installed after it, as the program does at start.
#include <stdlib.h>

#include <QString>

#include "platform/widgets/Translations.h"
#include "res/SkinResources.h"

namespace tl::test {

inline void SetGermanDesktopLanguage() {
  ::unsetenv("LANGUAGE");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::setenv("LANG", "de_DE.UTF-8", 1);
}

// The language installed ("de" when all went well).
inline QString InstallDesktopLanguage() {
  const QString language = tl::InstallTranslations();
  tl::SetSkinLanguage(language);
  return language;
}

}  // namespace tl::test
