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

// The same with the word that says which work it is and, after the
// percentage, the time left: "Converting 48% (1/3), 0:35 left - ",
// "Ripping 13% - ", "Ripping - " (nothing known yet). Without a word it is
// ProgressTitlePrefix with the time left.
std::string WorkTitlePrefix(const std::string& work, std::optional<double> fraction, int position, int count,
                            const std::string& timeLeft = {});

// How far the whole job has come, from the same three values: each of count
// steps weighs the same, so the taskbar's bar rises through a batch instead
// of starting again with each file. None while the run's length is unknown.
std::optional<double> ProgressWholeFraction(std::optional<double> fraction, int position, int count);

// A time left as the front ends show it: "0:07", "12:30", "1:02:03".
std::string ClockText(double seconds);

}  // namespace tl
