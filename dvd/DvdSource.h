#pragma once
// A disc that is not in a drive: a DVD-Video folder (one that holds
// VIDEO_TS/VIDEO_TS.IFO, in either case) or a disc image (.iso, .img). The
// ripper lists such a source beside its drives; MEncoder's -dvd-device takes
// each of them as it takes a drive.
#include <string>

struct DvdSourceCheck {
  bool ok = false;
  std::string device;  // what -dvd-device is given: the disc folder or the image
  std::string why;     // the user's message when not ok
};

// Checks a folder or file the user chose or dropped. A VIDEO_TS folder (or
// its VIDEO_TS.IFO) stands for the disc folder that holds it, so the list
// names the disc rather than the folder every disc has.
DvdSourceCheck CheckDvdSource(const std::string& path);

// Whether a file name ends in .iso or .img, in any case.
bool IsDvdImageName(const std::string& name);
