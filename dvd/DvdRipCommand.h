#pragma once
// From the ripper's choices to the MEncoder rip command, the time-of-day
// file names and the job state that the rip job reads.
#include <string>

#include "platform/Controls.h"

enum class DvdJobKind { DirectRip, RipAndConvert };

// The dialog's choices, as the texts of the selected entries.
struct DvdRipChoices {
  std::string folder;               // 1071, as typed (ends in "/" to land inside)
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

struct DvdRipRequest {
  std::string command;  // empty when the format position is not a format
  DvdJobKind kind = DvdJobKind::DirectRip;
};

// Job state, one set, written here on the dialog's thread; a job copies it
// when it starts.
extern std::string g_strDvdOutDir;    // the folder text, unquoted
extern std::string g_strDvdBaseName;  // "RIP" + stamp
extern int g_nDvdFormat;              // formats with post-conversion only
extern std::string g_strDvdRipFile;   // quoted folder + stamp + ".avi"
extern bool g_bDvdToITunes;

extern std::string g_strDvdRipPart;  // the temporary the rip writes, unquoted

// The rip command for a given stamp; no state is written. MEncoder writes
// ripPath, by default the folder + stamp + ".avi".
std::string ComposeDvdRipCommand(const DvdRipChoices& choices, bool partMode, bool test, const std::string& stamp,
                                 const std::string& ripPath = {});

// The Rip menu's command: the stamp is the time of day (HHMMSS), with a
// counter ("140509-2") while a file it names already exists in the folder.
// Writes the job state.
DvdRipRequest BuildDvdRipCommand(const DvdRipChoices& choices, bool partMode, bool test);
// The same at a given time of day (six digits).
DvdRipRequest BuildDvdRipCommandAt(const DvdRipChoices& choices, bool partMode, bool test,
                                   const std::string& timeOfDay);

// The first of stamp, stamp-2, stamp-3, ... whose rip file (and, for a
// post-converted format, final file) does not yet exist in folder.
std::string FreeDvdStamp(const std::string& folder, const std::string& stamp, int format);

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
