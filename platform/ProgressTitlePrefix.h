#pragma once
// The text a window's title shows in front of its own while a job runs;
// platform/widgets/TitleProgress puts it into the main window's title.
#include <optional>
#include <string>

namespace tl {

// "42% - ", "42% (2/5) - ", "(2/5) - " (length not known yet) or "" (nothing
// to say). The percentage is rounded down, so 100% means finished; the
// position shows only when count is above 1.
std::string ProgressTitlePrefix(std::optional<double> fraction, int position, int count);

}  // namespace tl
