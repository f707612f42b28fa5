/*
 * Works out, from a MEncoder command line and the text an identify run printed, which title a DVD
 * rip reads and how many seconds it should yield. NeedsDvdTitleLayout and DvdTitleProbeArgs come
 * first and decide on and build the probe run; its output goes to ParseDvdTitleLayout, and the
 * resulting layout, together with the same command line, feeds the chapter and duration functions.
 * Nothing here runs a program or keeps state between calls. Unknown values travel as -1 or empty,
 * so each later step tests for them before calculating.
 */
#include "tools/DvdTitleLayout.h"

#include <algorithm>
#include <cstdlib>

#include "tools/MencoderDialect.h"

namespace tl {
namespace {

// The value of "key" on a line that begins with it, or the empty text.
std::string LineValue(const std::string& output, const std::string& key) {
  // A hit counts only at the start of the text or right after a newline; one in mid-line is
  // skipped and the search resumes one character on.
  size_t at = output.find(key);
  while (at != std::string::npos && at > 0 && output[at - 1] != '\n') at = output.find(key, at + 1);
  if (at == std::string::npos) return {};
  const size_t start = at + key.size();
  const size_t end = output.find_first_of("\r\n", start);
  return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The size cap also keeps the later atoi calls in range: three digits give at most 999.
bool IsDigits(const std::string& text, size_t maxSize) {
  return !text.empty() && text.size() <= maxSize && text.find_first_not_of("0123456789") == std::string::npos;
}

// "12.345" → 12.345; -1 for anything else.
double PlainSeconds(const std::string& text) {
  if (text.empty() || text.size() > 16 || text.find_first_not_of("0123456789.") != std::string::npos) return -1;
  return std::atof(text.c_str());
}

// "01:02:03.500" → 3723.5; -1 for anything else.
double ClockSeconds(const std::string& text) {
  const size_t first = text.find(':');
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos) return -1;
  const std::string h = text.substr(0, first), m = text.substr(first + 1, second - first - 1);
  // A third colon ends up in this last part, where PlainSeconds rejects it, so "1:2:3:4" gives -1.
  const double s = PlainSeconds(text.substr(second + 1));
  if (!IsDigits(h, 3) || !IsDigits(m, 2) || s < 0) return -1;
  return std::atoi(h.c_str()) * 3600.0 + std::atoi(m.c_str()) * 60.0 + s;
}

// "CHAPTERS: 00:00:00.000,00:00:01.800," → {0, 1.8}; stops at the first
// entry it cannot read.
std::vector<double> ChapterStarts(const std::string& list) {
  std::vector<double> starts;
  size_t from = 0;
  while (from < list.size() && starts.size() < kMaxDvdChapters) {
    size_t comma = list.find(',', from);
    if (comma == std::string::npos) comma = list.size();
    const double start = ClockSeconds(list.substr(from, comma - from));
    // Stopping instead of skipping keeps positions true: entry n-1 is always chapter n. The list's
    // trailing comma does no harm, as it leaves from at list.size().
    if (start < 0) break;
    starts.push_back(start);
    from = comma + 1;
  }
  return starts;
}

}  // namespace

bool NeedsDvdTitleLayout(const std::vector<std::string>& args) {
  if (MencoderDvdUrl(args).empty()) return false;
  // The arguments DvdTitleProbeArgs builds carry identify in -msglevel, so a probe does not call
  // for another probe.
  return MencoderOptionValue(args, "-msglevel").find("identify") == std::string::npos;
}

std::vector<std::string> DvdTitleProbeArgs(const std::vector<std::string>& args) {
  const std::string url = MencoderDvdUrl(args);
  if (url.empty()) return {};
  std::vector<std::string> probe = {url};
  const std::string device = MencoderOptionValue(args, "-dvd-device");
  // The probe must read the same device as the rip, or it would describe another disc.
  if (!device.empty()) probe.insert(probe.end(), {"-dvd-device", device});
  probe.insert(probe.end(),
               {"-msglevel", "all=-1:identify=6", "-frames", "0", "-nosound", "-ovc", "copy", "-o", "/dev/null"});
  return probe;
}

DvdTitleLayout ParseDvdTitleLayout(const std::string& identifyOutput) {
  DvdTitleLayout layout;
  const std::string title = LineValue(identifyOutput, "ID_DVD_CURRENT_TITLE=");
  // The per-title keys below contain this number, so without it the whole layout stays unknown.
  if (!IsDigits(title, 3)) return layout;
  layout.title = std::atoi(title.c_str());
  const std::string angles = LineValue(identifyOutput, "ID_DVD_TITLE_" + title + "_ANGLES=");
  if (IsDigits(angles, 3)) layout.angles = std::atoi(angles.c_str());
  layout.length = PlainSeconds(LineValue(identifyOutput, "ID_DVD_TITLE_" + title + "_LENGTH="));
  std::string chapters = LineValue(identifyOutput, "CHAPTERS: ");
  layout.chapterStarts = ChapterStarts(chapters);
  layout.hasAudio = !LineValue(identifyOutput, "ID_AUDIO_ID=").empty();
  return layout;
}

int RequestedDvdAngle(const std::vector<std::string>& args) {
  const std::string value = MencoderOptionValue(args, "-dvdangle");
  return value.empty() ? 0 : std::atoi(value.c_str());
}

double DvdChapterToEnd(const DvdTitleLayout& layout, const std::vector<std::string>& args) {
  const std::string chapter = MencoderOptionValue(args, "-chapter");
  if (!chapter.empty() && !IsDigits(chapter, 3)) return -1;  // a range, or no number
  // Chapter 0 wraps round to the largest size_t, which the range check below turns into -1. With a
  // length of 100 and starts {0, 40}, chapter 2 gives index 1 and 60 seconds.
  const size_t index = chapter.empty() ? 0 : static_cast<size_t>(std::atoi(chapter.c_str())) - 1;
  if (layout.length <= 0 || index >= layout.chapterStarts.size()) return -1;
  const double left = layout.length - layout.chapterStarts[index];
  return left > 0 ? left : -1;
}

std::string DvdMissingChapter(const DvdTitleLayout& layout, const std::vector<std::string>& args) {
  const std::string chapter = MencoderOptionValue(args, "-chapter");
  // For "5-7" this is "5"; without a dash find returns npos and the whole value is kept. An absent
  // -chapter gives an empty text, which IsDigits refuses.
  const std::string first = chapter.substr(0, chapter.find('-'));
  if (layout.chapterStarts.empty() || !IsDigits(first, 3)) return {};
  const std::size_t asked = static_cast<std::size_t>(std::atoi(first.c_str()));
  const std::size_t count = layout.chapterStarts.size();
  if (asked <= count) return {};
  const std::string title = layout.title > 0 ? "title " + std::to_string(layout.title) : std::string("the title");
  return title + " has " + std::to_string(count) + (count == 1 ? " chapter" : " chapters") + "; there is no chapter " +
         std::to_string(asked);
}

double DvdRipSeconds(const DvdTitleLayout& layout, const std::vector<std::string>& args) {
  const double left = DvdChapterToEnd(layout, args);
  const std::string endpos = MencoderOptionValue(args, "-endpos");
  // An unknown remainder stays unknown even when -endpos is a time, since the title may end
  // sooner.
  if (left < 0 || endpos.empty()) return left;
  double end = PlainSeconds(endpos);
  // "90" is read as plain seconds, "00:01:30" fails there and gives 90 here. With 60 seconds left,
  // both yield 60.
  if (end < 0) end = ClockSeconds(endpos);
  // An end given as a size ("10mb") says nothing of the length.
  return end < 0 ? -1 : std::min(left, end);
}

bool DvdRipEncodesSound(const std::vector<std::string>& args) {
  // -nosound wins wherever it stands relative to -oac.
  for (const std::string& arg : args)
    if (arg == "-nosound") return false;
  return !MencoderOptionValue(args, "-oac").empty();
}

}  // namespace tl
