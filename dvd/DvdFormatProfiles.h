#pragma once
// The ripper's 29 output formats, one row per entry of the format list.
#include <string>
#include <vector>

struct DvdFormatProfile {
  const char* listEntry;      // the format list's text
  const char* ripCodec;       // follows "vcodec=" in the MEncoder command; ends in one space
  const char* ffmpegOptions;  // between input and output of the post-conversion; nullptr: ripped directly
  const char* extension;      // of the final file, with its dot
  bool offersITunes;          // the "Add to music library" box is offered
};

inline constexpr int kDvdFormatCount = 29;

// The row at position, or nullptr outside 0..28.
const DvdFormatProfile* GetDvdFormatProfile(int position);

// True for the formats whose rip is already the result (1, 2, 3 and 5).
bool IsDirectDvdFormat(int position);

// The format list's entries in position order.
std::vector<std::string> GetDvdFormatEntries();
