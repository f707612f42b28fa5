#pragma once
// From the ripper's choices to the rip request: the MEncoder rip command,
// the time-of-day file names (claimed, so that no other rip takes them) and
// everything else the rip job needs.
#include <string>

#include "dvd/DvdRipRequest.h"
#include "platform/Controls.h"

// The dialog's choices, as the texts of the selected entries.
struct DvdRipChoices {
  std::string folder;               // 1071, as typed (with or without its closing "/")
  int format = 0;                   // 1010, position
  std::string drive;                // 1007
  std::string title = "1";          // 1006
  std::string chapter = "All";      // 1011
  std::string audio = "(Default)";  // 1009
  std::string subtitle = "(None)";  // 1012
  std::string angle = "All";        // 1008
  std::string size = "480:272";     // 1013
  int toITunes = 0;                 // 1074
};

struct CDvdRipControls {
  tl::IListControl* pFormatList = nullptr;
  tl::IListControl* pDriveList = nullptr;
  tl::IListControl* pTitleList = nullptr;
  tl::IListControl* pChapterList = nullptr;
  tl::IListControl* pAudioList = nullptr;
  tl::IListControl* pSubtitleList = nullptr;
  tl::IListControl* pAngleList = nullptr;
  tl::IListControl* pSizeList = nullptr;
  tl::ICheckControl* pToITunesCheck = nullptr;
};

DvdRipChoices ReadDvdRipChoices(const CDvdRipControls& controls, const std::string& folderText);

// The rip command for a given stamp; no state is written. MEncoder writes
// ripPath, by default the folder + stamp + ".avi".
std::string ComposeDvdRipCommand(const DvdRipChoices& choices, bool partMode, bool test, const std::string& stamp,
                                 const std::string& ripPath = {});

// The Rip menu's request. The stamp is the time of day (HHMMSS), with a
// counter ("140509-2") while another rip holds it or a file it names already
// exists in the folder; the request holds its claim. A relative folder is
// taken in the working folder, as the tools took it, and a folder typed
// without its closing "/" gets one, so the rip lands inside it (the
// converter's output folder takes the same rule). Makes the folder when
// it is missing; writes no process-wide state.
DvdRipRequest BuildDvdRipCommand(const DvdRipChoices& choices, bool partMode, bool test);
// The same at a given time of day (six digits).
DvdRipRequest BuildDvdRipCommandAt(const DvdRipChoices& choices, bool partMode, bool test,
                                   const std::string& timeOfDay);

// The request's names under another stamp, claimed as claim holds it: the
// rip's file, the base name and the claim change; the command (already
// run) does not.
void RenameDvdRipRequest(DvdRipRequest& request, const std::string& stamp, std::shared_ptr<const tl::CHeldClaim> claim);

// Local date and time as MMDDYYHHMMSS.
std::string MakeTimeStamp();
// The time of day of such a stamp: its last six characters (HHMMSS).
std::string TimeOfDayOf(const std::string& stamp);

// FFmpeg arguments of the post-conversion (without the program name): empty
// for a direct or unknown position. inputPath comes quoted. FFmpeg writes
// outputPath, by default outDir + baseName + the format's extension.
std::string BuildDvdPostConvertArgs(int position, const std::string& inputPath, const std::string& baseName,
                                    const std::string& outDir, const std::string& outputPath = {});

// What the post-conversion delivers: outDir + baseName + the format's
// extension; empty for a direct or unknown position.
std::string DvdPostConvertOutput(int position, const std::string& baseName, const std::string& outDir);

// The path handed to the library import: unquoted, ".mp4" for the video
// formats 6 to 9, ".mp3" otherwise.
std::string DvdITunesPath(const std::string& outDir, const std::string& baseName, int position);

// The file a request's job delivers: outDir + stamp + ".avi" for a direct
// rip, the post-converted file otherwise.
std::string DvdRipOutput(const DvdRipRequest& request);
