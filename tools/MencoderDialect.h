#pragma once
// The program's MEncoder command lines (the MOV pre-pass, the DVD probe and
// rip) are written for the MEncoder of around 2009. excodec.dll turns them
// into what the installed MEncoder accepts. Pure: argument list in,
// argument list out.
#include <functional>
#include <string>
#include <vector>

namespace tl {

// What excodec.dll learns before the run, outside the argument list.
struct MencoderFacts {
  // The number of angles of the title to be ripped, or -1 when unknown.
  int titleAngles = -1;
  // Whether a word names an existing file (relative to the current
  // directory); tells a file called "-clip.mov" from an option.
  std::function<bool(const std::string&)> isFile;
};

// args: the arguments after the program name.
std::vector<std::string> TranslateMencoderArgs(const std::vector<std::string>& args, const MencoderFacts& facts = {});

// The file named after "-o", or the empty text.
std::string MencoderOutputFile(const std::vector<std::string>& args);

// The angle asked for with -dvdangle (0 when none) and the arguments of a
// short identify run of the same title that tells how many angles it has.
int RequestedDvdAngle(const std::vector<std::string>& args);
std::vector<std::string> DvdAngleProbeArgs(const std::vector<std::string>& args);

// The angle count of the title that an identify run played, from its
// ID_DVD_CURRENT_TITLE and ID_DVD_TITLE_n_ANGLES lines; -1 when absent.
int ParseDvdAngleCount(const std::string& identifyOutput);

}  // namespace tl
