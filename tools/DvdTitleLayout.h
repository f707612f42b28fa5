#pragma once
// What excodec.dll asks the disc before a rip: how many angles the title
// has, how long it is and where its chapters start. A short identify run of
// the same title tells; this reads its lines. Pure: text in, values out.
#include <string>
#include <vector>

namespace tl {

struct DvdTitleLayout {
  int title = -1;                     // the title played; -1 when unknown
  int angles = -1;                    // -1 when unknown
  double length = -1;                 // seconds; -1 when unknown
  std::vector<double> chapterStarts;  // seconds, chapter 1 first
  bool hasAudio = false;              // the title has a sound track
};

// Whether a command needs the layout: every command that reads a DVD title
// into a file does (its length is what the rip is checked against), except
// the disc probe, which identifies the disc itself.
bool NeedsDvdTitleLayout(const std::vector<std::string>& args);

// The arguments of the identify run for the command's title; empty when the
// command reads no DVD.
std::vector<std::string> DvdTitleProbeArgs(const std::vector<std::string>& args);

// The layout of the title that an identify run played, from its
// ID_DVD_CURRENT_TITLE, ID_DVD_TITLE_n_ANGLES, ID_DVD_TITLE_n_LENGTH and
// CHAPTERS lines. Values it cannot read stay unknown; at most
// kMaxDvdChapters chapter starts are read.
inline constexpr std::size_t kMaxDvdChapters = 999;
DvdTitleLayout ParseDvdTitleLayout(const std::string& identifyOutput);

// The angle asked for with -dvdangle (0 when none).
int RequestedDvdAngle(const std::vector<std::string>& args);

// Seconds from the start of the chapter asked for with -chapter N (chapter
// 1 when none) to the title's end; -1 when the layout does not tell or the
// command asks for a chapter range.
double DvdChapterToEnd(const DvdTitleLayout& layout, const std::vector<std::string>& args);

// Why the command cannot be ripped as asked: the chapter asked for with
// -chapter N (or the first of a range N-M) is beyond the title's last one.
// MEncoder would rip the whole title instead. Empty when the chapter is
// there or the layout names no chapters.
std::string DvdMissingChapter(const DvdTitleLayout& layout, const std::vector<std::string>& args);

// The seconds the rip should hold: DvdChapterToEnd, cut at -endpos when
// that is a time; -1 when unknown.
double DvdRipSeconds(const DvdTitleLayout& layout, const std::vector<std::string>& args);

// Whether the command encodes sound (-oac, and no -nosound).
bool DvdRipEncodesSound(const std::vector<std::string>& args);

}  // namespace tl
