// The ripper's 29 formats, written out in full: a slip in one row, or in one
// shared option text, shows here.
#include "dvd/DvdFormatProfiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvd/DvdRipCommand.h"

namespace {

// One expected row. The test uses position both as the argument to the profile lookup and as the
// index into the list of entries, so it has to be the real table position and not just a label.
struct FormatRow {
  int position;
  const char* entry;
  // Ends with a blank, and may carry further options after the codec name, as "mpeg4 -ffourcc DX50
  // " does. The blank counts in the comparison, because these texts are joined without a
  // separator.
  const char* ripCodec;
  // Begins and ends with a blank, since the test joins it straight between the closing quote of
  // the input name and the opening quote of the output name.
  const char* options;  // nullptr: ripped directly
  const char* extension;
  bool offersITunes;
};

// Entries are compared character for character, so the double blanks in names such as "AVI (MPEG4
// - DivX  V4)" matter. Option texts split over several lines are joined by the compiler, so each
// piece but the last needs its own closing blank.
const FormatRow kExpected[] = {
    {0, "Windows Media Video (WMV)", "msmpeg4 ", " -vcodec wmv2 -acodec wmav2 -sameq -y ", ".wmv", false},
    {1, "[Fast] AVI (Microsoft  MPEG4  V2)", "msmpeg4v2 ", nullptr, ".avi", false},
    {2, "[Fast] AVI (MPEG4 - DivX  V3)", "msmpeg4 ", nullptr, ".avi", false},
    {3, "[Fast] AVI (MPEG4 - DivX  V5)", "mpeg4 -ffourcc DX50 ", nullptr, ".avi", false},
    {4, "AVI (MPEG4 - DivX  V4)", "msmpeg4 ", " -vcodec msmpeg4v2 -sameq -y ", ".avi", false},
    {5, "AVI (MPEG4 - XviD)", "xvid ", nullptr, ".avi", false},
    {6, "iPOD Video (320x240) MPEG4", "msmpeg4 ",
     " -vcodec mpeg4 -b 512 -sameq -acodec libfaac -ab 64 -ar 44100 -s 320x240 -y -aspect 4:3 ", ".mp4", true},
    {7, "iPOD Video2 (640x480) MPEG4", "msmpeg4 ",
     " -vcodec mpeg4 -b 1200 -sameq -acodec libfaac -ab 80 -ar 44100 -s 640x480 -y -aspect 4:3 ", ".mp4", true},
    {8, "iPhone Video (MP4)", "msmpeg4 ",
     " -vcodec mpeg4 -sameq -acodec libfaac -y -ab 64 -ar 44100 -s 640x480 -aspect 4:3 ", ".mp4", true},
    {9, "iPad Video (MP4)", "msmpeg4 ",
     " -y -acodec libfaac -ar 48000 -ab 128k -ac 2 -vcodec libx264 -b 1200k -flags +loop+mv4 -cmp 256 -subq 7 "
     "-trellis 1 -refs 5 -coder 0 -me_range 16 -keyint_min 25 -sc_threshold 40 -i_qfactor 0.71 -bt 1200k "
     "-maxrate 1200k -bufsize 1200k -rc_eq 'blurCplx^(1-qComp)' -qcomp 0.6 -qmin 10 -qmax 51 -qdiff 4 -level 30 "
     "-aspect 16:9 -r 30 -g 90 -async 2 ",
     ".mp4", true},
    {10, "iPOD Nano (MP3)", "msmpeg4 ", " -acodec libmp3lame -y ", ".mp3", true},
    {11, "iPOD Mini (MP3)", "msmpeg4 ", " -acodec libmp3lame -y ", ".mp3", true},
    {12, "iPOD Shuffle (MP3)", "msmpeg4 ", " -acodec libmp3lame -y ", ".mp3", true},
    {13, "MPEG", "msmpeg4 ", " -vcodec mpeg1video -r 29.97 -sameq -y ", ".mpg", false},
    {14, "QuickTime MOV", "msmpeg4 ", " -sameq -y -sameq ", ".mov", false},
    {15, "Sony PSP", "msmpeg4 ", " -vcodec libxvid -aspect 4:3 -sameq -s 368x208 -acodec libfaac -y -ab 64 -ar 24000 ",
     ".mp4", false},
    {16, "Sony PSP (AVC)", "msmpeg4 ",
     " -vcodec libx264 -b 400 -sameq -r 29.97 -s 368x208 -acodec libfaac -bufsize 128 -g 250 -qscale 25 "
     "-maxrate 1500 -y -ab 64 -ar 48000 ",
     ".mp4", false},
    {17, "Zune MPEG-4", "msmpeg4 ", " -y -s 320x240 -sameq -vcodec mpeg4 -acodec libfaac -ab 128 -ar 48000 ", ".mp4",
     false},
    {18, "Zune MPEG-4 (AVC)", "msmpeg4 ",
     " -y -s 320x240 -sameq -bufsize 128 -g 250 -qscale 25 -maxrate 1500 -vcodec libx264 -acodec libfaac -ab 64 "
     "-ar 48000 ",
     ".mp4", false},
    {19, "3GP (for Mobile)", "msmpeg4 ",
     " -y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec h263 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000 ", ".3gp",
     false},
    {20, "3G2 (for Mobile)", "msmpeg4 ",
     " -y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec mpeg4 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000 ", ".3g2",
     false},
    {21, "Flash SWF", "msmpeg4 ", " -b 360 -r 29.97 -s 320x240 -sameq -y -ab 48 -ar 22050 ", ".swf", false},
    {22, "Flash FLV", "msmpeg4 ", " -sameq -ar 44100 -y ", ".flv", false},
    {23, "M4A", "msmpeg4 ", " -sameq -y ", ".m4a", false},
    {24, "MP3 (Compatible)", "msmpeg4 ", " -y -acodec libmp3lame ", ".mp3", false},
    {25, "MP3 (Best Quality)", "msmpeg4 ", " -y -acodec libmp3lame -ar 48000 -ab 128 ", ".mp3", false},
    {26, "WAV", "msmpeg4 ", " -y ", ".wav", false},
    {27, "AAC", "msmpeg4 ", " -acodec libfaac -y ", ".aac", false},
    {28, "AC3", "msmpeg4 ", " -acodec ac3 -y ", ".ac3", false},
};

// Checks each row twice: first field by field against the profile, then through the two builders
// that turn a profile into command text. A correct table used wrongly therefore fails as well.
TEST(DvdFormatProfiles, TableIsExactRowByRow) {
  // Both sizes are asserted before the loop, because entries is indexed by position there. A new
  // format needs a row here and a matching kDvdFormatCount.
  ASSERT_EQ(std::size(kExpected), std::size_t(kDvdFormatCount));
  const std::vector<std::string> entries = GetDvdFormatEntries();
  ASSERT_EQ(entries.size(), std::size_t(kDvdFormatCount));
  for (const FormatRow& row : kExpected) {
    SCOPED_TRACE("position " + std::to_string(row.position));
    const DvdFormatProfile* profile = GetDvdFormatProfile(row.position);
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->listEntry, row.entry);
    EXPECT_EQ(entries[row.position], row.entry);
    EXPECT_STREQ(profile->ripCodec, row.ripCodec);
    EXPECT_STREQ(profile->extension, row.extension);
    EXPECT_EQ(profile->offersITunes, row.offersITunes);
    // A direct format is exactly one whose options are null. An empty text would still count as a
    // conversion.
    EXPECT_EQ(IsDirectDvdFormat(row.position), row.options == nullptr);
    if (row.options) {
      EXPECT_STREQ(profile->ffmpegOptions, row.options);
    } else {
      EXPECT_EQ(profile->ffmpegOptions, nullptr);
    }

    // The post-conversion text carries the row's options between input and
    // output, and the row's extension; a direct rip has none.
    const std::string expected =
        row.options ? std::string(" -i \"/dvd/140509.avi\"") + row.options + "\"/dvd/RIP140509" + row.extension + "\""
                    : std::string();
    // Position 10, for example, gives -i "/dvd/140509.avi" -acodec libmp3lame -y
    // "/dvd/RIP140509.mp3" after a leading blank. The input name is passed with its quotes on,
    // while the base name and folder are passed bare and quoted by the builder.
    EXPECT_EQ(BuildDvdPostConvertArgs(row.position, "\"/dvd/140509.avi\"", "RIP140509", "/dvd/"), expected);

    // The rip command ends with the row's codec.
    DvdRipChoices choices;
    choices.folder = "/dvd/";
    choices.drive = "/dev/sr0";
    choices.format = row.position;
    // "(Default)" adds no scale filter. With another size the command would end in the filter's
    // options, and the comparison of its end with the codec would fail.
    choices.size = "(Default)";
    const std::string command = ComposeDvdRipCommand(choices, false, false, "140509");
    const std::string tail = std::string("-lavcopts vcodec=") + row.ripCodec;
    // Has to stop the test on a short command: the unsigned subtraction below would wrap around
    // and substr would throw.
    ASSERT_GE(command.size(), tail.size());
    EXPECT_EQ(command.substr(command.size() - tail.size()), tail);
  }
}

TEST(DvdFormatProfiles, OutsideTheTableThereIsNothing) {
  // -1 and 29 are the nearest positions on either side of the valid range 0 to 28; the other two
  // lie well outside it.
  for (int position : {-1, 29, -100, 1000}) {
    SCOPED_TRACE(position);
    EXPECT_EQ(GetDvdFormatProfile(position), nullptr);
    EXPECT_FALSE(IsDirectDvdFormat(position));
  }
}

}  // namespace
