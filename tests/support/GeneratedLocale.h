#pragma once
// A C library locale of the test's own: localedef writes it into a folder
// that LOCPATH then names for the program under test. The machine's locales
// stay as they are, and a machine with none generated (a container's C and
// POSIX only) still gives the program a German desktop whose numbers are
// written "1,5", as a user's is.
#include <string>

#include "tests/support/TestSupport.h"

namespace tl::test {

// Writes locale (e.g. "de_DE", UTF-8) under folder; "" when done, else why not.
inline std::string GenerateLocale(const std::string& folder, const std::string& locale) {
  // -c: a locale definition's warnings (not ISO C compliant) leave it usable.
  const CommandResult run =
      RunProgram({"localedef", "-c", "-i", locale, "-f", "UTF-8", folder + "/" + locale + ".UTF-8"});
  if (run.exitCode == 0) return {};
  return "localedef could not make " + locale + ".UTF-8 (package locales): " + run.output;
}

}  // namespace tl::test
