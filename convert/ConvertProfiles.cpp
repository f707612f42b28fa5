/*
 * Turns a position in the converter's format list into an FFmpeg option text, and builds the
 * argument text around it. The index is the table's row number, so a row inserted in the middle
 * shifts each format after it. GetConvertProfile does the range check and the argument and
 * extension builders go through it, so a bad index gives them empty text. The table is constant:
 * calls share no changing state and need no order.
 */
#include "convert/ConvertProfiles.h"

namespace {

// The option texts are written in the FFmpeg dialect of their day; codec.dll
// translates them for the installed FFmpeg, so they stay exactly as written.
// Several formats share one text: each such pair names one constant.
constexpr const char* kWmv = "-vcodec wmv2 -acodec wmav2 -sameq -y";
constexpr const char* kMsMpeg4Avi = "-vcodec msmpeg4v2 -b 360 -r 29.97 -ar 44100 -sameq -y";
// Names no codec. The FLV and MOV rows share this text and differ in extension alone.
constexpr const char* kFlv = "-b 360 -r 29.97 -ar 44100 -sameq -y";
constexpr const char* kXvid43 = "-vcodec libxvid -b 360 -r 29.97 -aspect 4:3 -ar 44100 -sameq -y";
constexpr const char* kXvid169 = "-vcodec libxvid -b 360 -r 29.97 -aspect 16:9 -ar 44100 -sameq -y";
constexpr const char* kMpeg = "-vcodec mpeg1video -r 29.97 -ar 44100 -sameq -y";
constexpr const char* kIpod320 = "-vcodec mpeg4 -sameq -acodec libfaac -y -ab 64 -ar 44100 -s 320x240 -aspect 4:3";
// The iPod 640x480 and iPhone rows both use this, so an edit changes both.
constexpr const char* kIpod640 = "-vcodec mpeg4 -sameq -acodec libfaac -y -ab 64 -ar 44100 -s 640x480 -aspect 4:3";
// The literals join without a separator, so each piece but the last needs its trailing space;
// otherwise "-cmp 256" would run into "-subq 7".
constexpr const char* kIpad =
    "-y -acodec libfaac -ar 48000 -ab 128k -ac 2 -vcodec libx264 -b 1200k -flags +loop+mv4 -cmp 256 "
    "-subq 7 -trellis 1 -refs 5 -coder 0 -me_range 16 -keyint_min 25 -sc_threshold 40 -i_qfactor 0.71 "
    "-bt 1200k -maxrate 1200k -bufsize 1200k -rc_eq 'blurCplx^(1-qComp)' -qcomp 0.6 -qmin 10 -qmax 51 "
    "-qdiff 4 -level 30 -aspect 16:9 -r 30 -g 90 -async 2";
constexpr const char* kMp3 = "-y -acodec libmp3lame";
constexpr const char* kPsp = "-vcodec libxvid -sameq -aspect 4:3 -s 368x208 -acodec libfaac -y -ab 64 -ar 24000";
constexpr const char* kPspAvc =
    "-vcodec libx264 -sameq -b 400 -r 29.97 -s 368x208 -acodec libfaac -bufsize 128 -g 250 -qscale 25 "
    "-maxrate 1500 -y -ab 64 -ar 48000";
constexpr const char* kZune = "-y -s 320x240 -sameq -vcodec mpeg4 -acodec libfaac -ab 128 -ar 48000";
constexpr const char* kZuneAvc =
    "-y -s 320x240 -sameq -bufsize 128 -g 250 -qscale 25 -maxrate 1500 -vcodec libx264 -acodec libfaac "
    "-ab 64 -ar 48000";
// AMR narrowband takes mono sound at 8000 Hz, so -ac 1 and -ar 8000 must stay with libamr_nb. k3g2
// differs just in its video codec.
constexpr const char* k3gp =
    "-y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec h263 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000";
constexpr const char* k3g2 =
    "-y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec mpeg4 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000";
constexpr const char* kSwf = "-b 360 -r 29.97 -s 320x240 -sameq -y -ab 48 -ar 22050";
constexpr const char* kMp3Best = "-y -acodec libmp3lame -ar 48000 -ab 128";
constexpr const char* kMp4 = "-vcodec mpeg4 -sameq -acodec libfaac -y";
constexpr const char* kWav = "-y";
constexpr const char* kAac = "-acodec libfaac -y";
constexpr const char* kAc3 = "-acodec ac3 -y";

// Index = position in the converter's format list.
constexpr ConvertProfile kProfiles[kConvertProfileCount] = {
    {"Windows Media Video (WMV)", "wmv", kWmv},
    {"Microsoft MPEG-4 (AVI)", "avi", kMsMpeg4Avi},
    {"FLV (for YouTube-like websites)", "flv", kFlv},
    {"Xvid 4:3 (AVI)", "avi", kXvid43},
    {"Xvid 16:9 (AVI)", "avi", kXvid169},
    {"MPEG (MPG)", "mpg", kMpeg},
    {"iPod Video (320x240) (MP4)", "mp4", kIpod320},
    {"iPod Video (640x480) (MP4)", "mp4", kIpod640},
    {"iPhone Video (MP4)", "mp4", kIpod640},
    {"iPad Video (MP4)", "mp4", kIpad},
    {"iPod Nano (MP3)", "mp3", kMp3},
    {"iPod Mini (MP3)", "mp3", kMp3},
    {"iPod Shuffle (MP3)", "mp3", kMp3},
    {"Apple QuickTime (MOV)", "mov", kFlv},
    {"Sony PSP", "mp4", kPsp},
    {"Sony PSP (AVC)", "mp4", kPspAvc},
    {"Zune MPEG-4", "mp4", kZune},
    {"Zune MPEG-4 (AVC)", "mp4", kZuneAvc},
    {"3GP (for Mobile)", "3gp", k3gp},
    {"3G2 (for Mobile)", "3g2", k3g2},
    {"Flash SWF", "swf", kSwf},
    {"M4A", "m4a", kSwf},
    {"MP3 (Compatible)", "mp3", kMp3},
    {"MP3 (Best Quality)", "mp3", kMp3Best},
    {"MP4", "mp4", kMp4},
    {"WAV", "wav", kWav},
    {"AAC", "aac", kAac},
    {"AC3", "ac3", kAc3},
};

}  // namespace

// The worker passes -1 when there is no format list, and takes nullptr as its sign to stop. A
// returned pointer stays valid for the whole run, since it points into the constant table.
const ConvertProfile* GetConvertProfile(int index) {
  if (index < 0 || index >= kConvertProfileCount) return nullptr;
  return &kProfiles[index];
}

// Paths with spaces must arrive already quoted. For "a.wav", "b.mp3" and index 22 the result is "
// -i a.wav -y -acodec libmp3lame $$PART$$  b.mp3".
std::string BuildConvertArgs(const std::string& input, const std::string& output, int index) {
  const ConvertProfile* profile = GetConvertProfile(index);
  if (!profile) return {};
  // The marker stands after the input and before the output, where FFmpeg expects output options.
  return " -i " + input + " " + profile->options + " $$PART$$" + "  " + output;
}

std::string GetConvertExtension(int index) {
  const ConvertProfile* profile = GetConvertProfile(index);
  // The explicit std::string() makes the result a string in both cases; a null pointer must not be
  // turned into one.
  return profile ? profile->extension : std::string();
}

// Row order is kept, so a selection in a list filled from this works as the profile index.
std::vector<std::string> GetConvertProfileNames() {
  std::vector<std::string> names;
  names.reserve(kConvertProfileCount);
  for (const ConvertProfile& profile : kProfiles) names.emplace_back(profile.displayName);
  return names;
}
