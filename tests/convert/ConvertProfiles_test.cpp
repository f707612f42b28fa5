/*
 * Checks the table of output formats and the command-line text built from it. A full copy of the
 * table is compared row by row with what the lookups return by index, and the same index then
 * drives the argument builder. The built text holds a placeholder for the clip, which a second
 * builder replaces with clip options or with nothing. Further tests cover indexes outside the
 * table, rows that share one option text, and file names passed through as given. All of it is
 * plain string work: no tool runs and no file is touched.
 */
#include "convert/ConvertProfiles.h"
#include "convert/ConvertPipelines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct ProfileRow {
  // Written out in each row, because the lookups go by this number and the format combo's position
  // is the same number.
  int index;
  const char* name;
  const char* extension;
  const char* options;
};

// The whole format table as the converter must offer it, written out in full
// (shared texts repeated on purpose, so a slip in one shared constant shows).
const ProfileRow kExpected[] = {
    {0, "Windows Media Video (WMV)", "wmv", "-vcodec wmv2 -acodec wmav2 -sameq -y"},
    {1, "Microsoft MPEG-4 (AVI)", "avi", "-vcodec msmpeg4v2 -b 360 -r 29.97 -ar 44100 -sameq -y"},
    {2, "FLV (for YouTube-like websites)", "flv", "-b 360 -r 29.97 -ar 44100 -sameq -y"},
    {3, "Xvid 4:3 (AVI)", "avi", "-vcodec libxvid -b 360 -r 29.97 -aspect 4:3 -ar 44100 -sameq -y"},
    {4, "Xvid 16:9 (AVI)", "avi", "-vcodec libxvid -b 360 -r 29.97 -aspect 16:9 -ar 44100 -sameq -y"},
    {5, "MPEG (MPG)", "mpg", "-vcodec mpeg1video -r 29.97 -ar 44100 -sameq -y"},
    {6, "iPod Video (320x240) (MP4)", "mp4",
     "-vcodec mpeg4 -sameq -acodec libfaac -y -ab 64 -ar 44100 -s 320x240 -aspect 4:3"},
    {7, "iPod Video (640x480) (MP4)", "mp4",
     "-vcodec mpeg4 -sameq -acodec libfaac -y -ab 64 -ar 44100 -s 640x480 -aspect 4:3"},
    {8, "iPhone Video (MP4)", "mp4", "-vcodec mpeg4 -sameq -acodec libfaac -y -ab 64 -ar 44100 -s 640x480 -aspect 4:3"},
    {9, "iPad Video (MP4)", "mp4",
     "-y -acodec libfaac -ar 48000 -ab 128k -ac 2 -vcodec libx264 -b 1200k -flags +loop+mv4 -cmp 256 -subq 7 "
     "-trellis 1 -refs 5 -coder 0 -me_range 16 -keyint_min 25 -sc_threshold 40 -i_qfactor 0.71 -bt 1200k "
     "-maxrate 1200k -bufsize 1200k -rc_eq 'blurCplx^(1-qComp)' -qcomp 0.6 -qmin 10 -qmax 51 -qdiff 4 "
     "-level 30 -aspect 16:9 -r 30 -g 90 -async 2"},
    {10, "iPod Nano (MP3)", "mp3", "-y -acodec libmp3lame"},
    {11, "iPod Mini (MP3)", "mp3", "-y -acodec libmp3lame"},
    {12, "iPod Shuffle (MP3)", "mp3", "-y -acodec libmp3lame"},
    {13, "Apple QuickTime (MOV)", "mov", "-b 360 -r 29.97 -ar 44100 -sameq -y"},
    {14, "Sony PSP", "mp4", "-vcodec libxvid -sameq -aspect 4:3 -s 368x208 -acodec libfaac -y -ab 64 -ar 24000"},
    {15, "Sony PSP (AVC)", "mp4",
     "-vcodec libx264 -sameq -b 400 -r 29.97 -s 368x208 -acodec libfaac -bufsize 128 -g 250 -qscale 25 "
     "-maxrate 1500 -y -ab 64 -ar 48000"},
    {16, "Zune MPEG-4", "mp4", "-y -s 320x240 -sameq -vcodec mpeg4 -acodec libfaac -ab 128 -ar 48000"},
    {17, "Zune MPEG-4 (AVC)", "mp4",
     "-y -s 320x240 -sameq -bufsize 128 -g 250 -qscale 25 -maxrate 1500 -vcodec libx264 -acodec libfaac "
     "-ab 64 -ar 48000"},
    {18, "3GP (for Mobile)", "3gp",
     "-y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec h263 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000"},
    {19, "3G2 (for Mobile)", "3g2",
     "-y -b 120 -sameq -r 11 -bt 60 -s 176x144 -vcodec mpeg4 -acodec libamr_nb -ab 12.2k -ac 1 -ar 8000"},
    {20, "Flash SWF", "swf", "-b 360 -r 29.97 -s 320x240 -sameq -y -ab 48 -ar 22050"},
    {21, "M4A", "m4a", "-b 360 -r 29.97 -s 320x240 -sameq -y -ab 48 -ar 22050"},
    {22, "MP3 (Compatible)", "mp3", "-y -acodec libmp3lame"},
    {23, "MP3 (Best Quality)", "mp3", "-y -acodec libmp3lame -ar 48000 -ab 128"},
    {24, "MP4", "mp4", "-vcodec mpeg4 -sameq -acodec libfaac -y"},
    {25, "WAV", "wav", "-y"},
    {26, "AAC", "aac", "-acodec libfaac -y"},
    {27, "AC3", "ac3", "-acodec ac3 -y"},
};

// Counts whole words between blanks, so "-y" is not found inside a longer option.
int CountWord(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  int count = 0;
  for (std::string w; words >> w;) count += w == word;
  return count;
}

// Finds the part anywhere, even inside a word. The search resumes one character further on, so
// overlapping matches count as well.
int CountOccurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ConvertProfiles, TableIsExactAndEveryTextIsRunnableOnce) {
  // Fatal, like the size check on the names, because the loop uses row.index to reach into names.
  ASSERT_EQ(std::size(kExpected), size_t(kConvertProfileCount));
  const std::vector<std::string> names = GetConvertProfileNames();
  ASSERT_EQ(names.size(), size_t(kConvertProfileCount));
  for (const ProfileRow& row : kExpected) {
    SCOPED_TRACE("index " + std::to_string(row.index));
    const ConvertProfile* profile = GetConvertProfile(row.index);
    // Stops before the fields are read through a null pointer.
    ASSERT_NE(profile, nullptr);
    EXPECT_STREQ(profile->displayName, row.name);
    // The list of names and the single lookup are separate ways to the same text and must agree on
    // the order, since a chosen name is later looked up by its position.
    EXPECT_EQ(names[row.index], row.name);
    EXPECT_STREQ(profile->extension, row.extension);
    EXPECT_EQ(GetConvertExtension(row.index), row.extension);
    EXPECT_STREQ(profile->options, row.options);

    const std::string args = BuildConvertArgs("\"/in/a.avi\"", "\"/out/th_a.x\"", row.index);
    // The blanks are part of the contract: one in front of -i, one on each side of the options,
    // and two between the placeholder and the output.
    EXPECT_EQ(args, std::string(" -i \"/in/a.avi\" ") + row.options + " $$PART$$  \"/out/th_a.x\"");
    EXPECT_EQ(CountOccurrences(args, "$$PART$$"), 1);
    // The FLV pipeline puts " -an" after the one "-y" of the options.
    EXPECT_EQ(CountWord(row.options, "-y"), 1);
  }
}

TEST(ConvertProfiles, WorkedExamplesWithAndWithoutClip) {
  std::string args = BuildConvertArgs("\"/in/a.avi\"", "\"/out/th_a.wmv\"", 0);
  EXPECT_EQ(args, " -i \"/in/a.avi\" -vcodec wmv2 -acodec wmav2 -sameq -y $$PART$$  \"/out/th_a.wmv\"");

  // What runs: the placeholder filled with nothing, or with the clip.
  EXPECT_EQ(BuildPlainArgs("\"/in/a.avi\"", "\"/out/th_a.wmv\"", 0, ""),
            " -i \"/in/a.avi\" -vcodec wmv2 -acodec wmav2 -sameq -y   \"/out/th_a.wmv\"");
  // The clip text brings a blank at each end. Put in place of the placeholder, it leaves two
  // blanks before -ss and three before the output; an empty clip leaves three in all.
  EXPECT_EQ(BuildPlainArgs("\"/in/a.avi\"", "\"/out/th_a.wmv\"", 0, BuildClipText("7", "20")),
            " -i \"/in/a.avi\" -vcodec wmv2 -acodec wmav2 -sameq -y  -ss 7 -t 20   \"/out/th_a.wmv\"");
}

TEST(ConvertProfiles, OutsideTheTableThereIsNothing) {
  // -1 is what a combo box reports with nothing selected, and 28 is the first index past the last
  // row, 27.
  for (int index : {-1, 28, -100, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(GetConvertProfile(index), nullptr);
    // The result is empty, not a command without options, so a caller can tell that there is
    // nothing to run.
    EXPECT_EQ(BuildConvertArgs("\"/in/a.avi\"", "\"/out/th_a.wmv\"", index), "");
    EXPECT_EQ(GetConvertExtension(index), "");
  }
}

TEST(ConvertProfiles, SharedTextsGiveIdenticalArguments) {
  // The groups share option texts, not extensions: 20 writes swf and 21 writes m4a, yet their
  // arguments match because the output name is given by the caller.
  const std::vector<std::vector<int>> groups = {{7, 8}, {10, 11, 12, 22}, {2, 13}, {20, 21}};
  for (const auto& group : groups) {
    const std::string first = BuildConvertArgs("in", "out", group[0]);
    for (int index : group) EXPECT_EQ(BuildConvertArgs("in", "out", index), first) << "index " << index;
  }
}

TEST(ConvertProfiles, InputAndOutputAreInsertedUnchanged) {
  // Neither quoted nor escaped here: that is the caller's business.
  const std::string in = "/my files/-y \"odd\" $$PART$$.avi";
  const std::string out = "/out dir/th_x.mp3";
  // Row 25 has "-y" as its whole option text, which keeps the expected line short. The input
  // carries a placeholder of its own, and the builder leaves that alone too.
  EXPECT_EQ(BuildConvertArgs(in, out, 25), " -i " + in + " -y $$PART$$  " + out);
}

}  // namespace
