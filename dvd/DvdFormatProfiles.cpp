/*
 * Holds the ripper's output formats in one constant table and answers questions about a row by its
 * position. That position is the only key: the entries are handed out in table order, so a
 * position picked in a list filled from them finds its own row again. Moving or inserting a row
 * therefore shifts the meaning of every later position. Whether a format is direct is not stored
 * separately but read from the row's option string.
 */
#include "dvd/DvdFormatProfiles.h"

namespace {

// Labels keep their doubled spaces; 10, 11 and 12 share one option set.
constexpr DvdFormatProfile kProfiles[kDvdFormatCount] = {
    {"Windows Media Video (WMV)", "msmpeg4 ", " -vcodec wmv2 -acodec wmav2 -sameq -y ", ".wmv", false},
    {"[Fast] AVI (Microsoft  MPEG4  V2)", "msmpeg4v2 ", nullptr, ".avi", false},
    {"[Fast] AVI (MPEG4 - DivX  V3)", "msmpeg4 ", nullptr, ".avi", false},
    {"[Fast] AVI (MPEG4 - DivX  V5)", "mpeg4 -ffourcc DX50 ", nullptr, ".avi", false},
    {"AVI (MPEG4 - DivX  V4)", "msmpeg4 ", " -vcodec msmpeg4v2 -sameq -y ", ".avi", false},
    {"AVI (MPEG4 - XviD)", "xvid ", nullptr, ".avi", false},
    {"iPOD Video (320x240) MPEG4", "msmpeg4 ",
     " -vcodec mpeg4 -b 512 -sameq -acodec libfaac -ab 64 -ar 44100 -s 320x240 -y -aspect 4:3 ", ".mp4", true},
    {"iPOD Video2 (640x480) MPEG4", "msmpeg4 ",
     " -vcodec mpeg4 -b 1200 -sameq -acodec libfaac -ab 80 -ar 44100 -s 640x480 -y -aspect 4:3 ", ".mp4", true},
    {"iPhone Video (MP4)", "msmpeg4 ",
     " -vcodec mpeg4 -sameq -acodec libfaac -y -ab 64 -ar 44100 -s 640x480 -aspect 4:3 ", ".mp4", true},
    {"iPad Video (MP4)", "msmpeg4 ",
     " -y -acodec libfaac -ar 48000 -ab 128k -ac 2 -vcodec libx264 -b 1200k -flags +loop+mv4 -cmp 256 -subq 7 "
     "-trellis 1 -refs 5 -coder 0 -me_range 16 -keyint_min 25 -sc_threshold 40 -i_qfactor 0.71 -bt 1200k "
     "-maxrate 1200k -bufsize 1200k -rc_eq 'blurCplx^(1-qComp)' -qcomp 0.6 -qmin 10 -qmax 51 -qdiff 4 "
     "-level 30 -aspect 16:9 -r 30 -g 90 -async 2 ",
     ".mp4", true},
    {"iPOD Nano (MP3)", "msmpeg4 ", " -acodec libmp3lame -y ", ".mp3", true},
    {"iPOD Mini (MP3)", "msmpeg4 ", " -acodec libmp3lame -y ", ".mp3", true},
    {"iPOD Shuffle (MP3)", "msmpeg4 ", " -acodec libmp3lame -y ", ".mp3", true},
    {"MPEG", "msmpeg4 ", " -vcodec mpeg1video -r 29.97 -sameq -y ", ".mpg", false},
    {"QuickTime MOV", "msmpeg4 ", " -sameq -y -sameq ", ".mov", false},
    {"Sony PSP", "msmpeg4 ", " -vcodec libxvid -aspect 4:3 -sameq -s 368x208 -acodec libfaac -y -ab 64 -ar 24000 ",
     ".mp4", false},
    {"Sony PSP (AVC)", "msmpeg4 ",
     " -vcodec libx264 -b 400 -sameq -r 29.97 -s 368x208 -acodec libfaac -bufsize 128 -g 250 -qscale 25 "
     "-maxrate 1500 -y -ab 64 -ar 48000 ",
     ".mp4", false},
    {"Zune MPEG-4", "msmpeg4 ", " -y -s 320x240 -sameq -vcodec mpeg4 -acodec libfaac -ab 128 -ar 48000 ", ".mp4",
     false},
    {"Zune MPEG-4 (AVC)", "msmpeg4 ",
     " -y -s 320x240 -sameq -bufsize 128 -g 250 -qscale 25 -maxrate 1500 -vcodec libx264 -acodec libfaac -ab 64 "
     "-ar 48000 ",
     ".mp4", false},
    {"3GP (for Mobile)", "msmpeg4 ",
     " -y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec h263 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000 ", ".3gp",
     false},
    {"3G2 (for Mobile)", "msmpeg4 ",
     " -y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec mpeg4 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000 ", ".3g2",
     false},
    {"Flash SWF", "msmpeg4 ", " -b 360 -r 29.97 -s 320x240 -sameq -y -ab 48 -ar 22050 ", ".swf", false},
    {"Flash FLV", "msmpeg4 ", " -sameq -ar 44100 -y ", ".flv", false},
    {"M4A", "msmpeg4 ", " -sameq -y ", ".m4a", false},
    {"MP3 (Compatible)", "msmpeg4 ", " -y -acodec libmp3lame ", ".mp3", false},
    {"MP3 (Best Quality)", "msmpeg4 ", " -y -acodec libmp3lame -ar 48000 -ab 128 ", ".mp3", false},
    {"WAV", "msmpeg4 ", " -y ", ".wav", false},
    {"AAC", "msmpeg4 ", " -acodec libfaac -y ", ".aac", false},
    {"AC3", "msmpeg4 ", " -acodec ac3 -y ", ".ac3", false},
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it. Callers need to test for nullptr, which is what a list without a selection
// (-1) or position 29 gets.
const DvdFormatProfile* GetDvdFormatProfile(int position) {
  if (position < 0 || position >= kDvdFormatCount) return nullptr;
  return &kProfiles[position];
}

// Only a null option string counts as direct; a short one does not. Position 5 has nullptr and
// gives true, while position 26 has " -y " and gives false. A position outside the table also
// gives false, so false alone does not prove that a row exists.
bool IsDirectDvdFormat(int position) {
  const DvdFormatProfile* profile = GetDvdFormatProfile(position);
  return profile && !profile->ffmpegOptions;
}

std::vector<std::string> GetDvdFormatEntries() {
  std::vector<std::string> entries;
  // Each text is copied into a std::string, which must not be built from a null pointer. The table
  // therefore needs as many written rows as kDvdFormatCount: raising the count without adding a
  // row would still compile and leave a last row whose listEntry is null.
  for (const auto& profile : kProfiles) entries.emplace_back(profile.listEntry);
  return entries;
}
