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
  // Seconds from the start of the chapter to be ripped to the title's end,
  // or -1 when unknown.
  double chapterToEnd = -1;
  // Whether a word names an existing file (relative to the current
  // directory); tells a file called "-clip.mov" from an option.
  std::function<bool(const std::string&)> isFile;
};

// args: the arguments after the program name.
std::vector<std::string> TranslateMencoderArgs(const std::vector<std::string>& args, const MencoderFacts& facts = {});

// The file named after "-o", or the empty text.
std::string MencoderOutputFile(const std::vector<std::string>& args);

// The value that follows option (the first time it is given), or the
// empty text.
std::string MencoderOptionValue(const std::vector<std::string>& args, const std::string& option);

// The dvd:// word of a command that reads a DVD, or the empty text.
std::string MencoderDvdUrl(const std::vector<std::string>& args);

}  // namespace tl
