// The rip command, the names it gives the files and the post-conversion
// arguments, as texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdRipCommand.h"
#include "platform/CommandLine.h"
#include "platform/OutputLedger.h"
#include "tests/support/TestSupport.h"

namespace {

using Args = std::vector<std::string>;

// Sets only the folder, format and drive; the other fields keep the defaults of DvdRipChoices. A
// size left at its default scales the picture to 480:272, so tests that expect no scaling set
// "(Default)" themselves.
DvdRipChoices Choices(int format, const std::string& folder = "/Tools/dvd/") {
  DvdRipChoices choices;
  choices.folder = folder;
  choices.format = format;
  choices.drive = "/dev/sr0";
  return choices;
}

// Checks the temporary name that BuildDvdRipCommandAt leaves in g_strDvdRipPart. The name isn't
// known beforehand, so the checks are that it lies in the folder of the rip and is recognised as a
// part file of it.
void ExpectRipPartOf(const std::string& ripPath) {
  const std::filesystem::path part(g_strDvdRipPart);
  EXPECT_EQ(part.parent_path(), std::filesystem::path(ripPath).parent_path()) << g_strDvdRipPart;
  EXPECT_TRUE(tl::IsPartFileOf(part.filename().string(), ripPath, nullptr)) << g_strDvdRipPart;
}

// Follows one converting format from the choices to both command lines. The first build leaves the
// file names in globals, and the second command is made from them, so the order matters.
TEST(DvdRipCommand, WholeDiscExample) {
  const DvdRipRequest request = BuildDvdRipCommandAt(Choices(0), false, false, "140509");
  // MEncoder writes a temporary of the rip's name, in the same folder.
  ExpectRipPartOf("/Tools/dvd/140509.avi");
  // The two blanks after msmpeg4 come from the codec text, which ends in one, and the scale
  // option, which begins with one.
  EXPECT_EQ(request.command, "excodec.dll dvd:// -dvd-device /dev/sr0 -o \"" + g_strDvdRipPart +
                                 "\" -oac mp3lame -ovc lavc "
                                 "-lavcopts vcodec=msmpeg4  -vf scale=480:272 -sws 6 ");
  EXPECT_EQ(request.kind, DvdJobKind::RipAndConvert);
  EXPECT_EQ(g_strDvdOutDir, "/Tools/dvd/");
  EXPECT_EQ(g_strDvdBaseName, "RIP140509");
  // Kept with its quotes on, because BuildDvdPostConvertArgs inserts it as it stands. The folder
  // and base name above are kept bare and are quoted once they are joined.
  EXPECT_EQ(g_strDvdRipFile, "\"/Tools/dvd/140509.avi\"");
  EXPECT_EQ(g_nDvdFormat, 0);
  EXPECT_EQ("codec.dll " + BuildDvdPostConvertArgs(g_nDvdFormat, g_strDvdRipFile, g_strDvdBaseName, g_strDvdOutDir),
            "codec.dll  -i \"/Tools/dvd/140509.avi\" -vcodec wmv2 -acodec wmav2 -sameq -y "
            "\"/Tools/dvd/RIP140509.wmv\"");
}

TEST(DvdRipCommand, PartModeExample) {
  // Format 5 is ripped directly, so this also covers a build that prepares no conversion.
  DvdRipChoices choices = Choices(5);
  choices.title = "2";
  choices.chapter = "3";
  choices.audio = "en";
  choices.subtitle = "fr";
  choices.angle = "2";
  choices.size = "(Default)";
  // A value other than the format being built, set beforehand so that an unwanted write to this
  // global would show.
  g_nDvdFormat = 17;
  // The first flag turns on part mode, which puts title 2 in the address and adds the chapter. The
  // second adds -endpos 60, for a test rip of one minute.
  const DvdRipRequest request = BuildDvdRipCommandAt(choices, true, true, "140509");
  ExpectRipPartOf("/Tools/dvd/140509.avi");
  EXPECT_EQ(request.command, "excodec.dll dvd://2 -dvd-device /dev/sr0  -chapter 3 -o \"" + g_strDvdRipPart +
                                 "\" -endpos 60  "
                                 "-alang en  -slang fr  -dvdangle 2  -oac mp3lame -ovc lavc -lavcopts vcodec=xvid ");
  EXPECT_EQ(request.kind, DvdJobKind::DirectRip);
  EXPECT_EQ(g_nDvdFormat, 17);  // a direct rip leaves the post-conversion state alone
  EXPECT_EQ(g_strDvdBaseName, "RIP140509");
}

// Uses ComposeDvdRipCommand, which takes the stamp as given and names the final AVI rather than a
// temporary, so the expected texts can be written out in full.
TEST(DvdRipCommand, ChoicesBecomeOptionsOnlyWhereTheyApply) {
  struct Case {
    const char* name;
    bool partMode, test;
    DvdRipChoices choices;
    std::string expected;
  };
  // Has a title and a chapter but is composed with part mode off, so neither may appear in the
  // command.
  DvdRipChoices picked = Choices(0);
  picked.title = "3";
  picked.chapter = "4";
  // Only the title is picked. Chapter, languages and angle stay at their defaults and add no
  // option, and "(Default)" adds no scaling.
  DvdRipChoices special = Choices(13);
  special.title = "2";
  special.size = "(Default)";
  // Format 24 produces an MP3 in the end, yet the size still applies, because an AVI is ripped
  // first.
  DvdRipChoices scaled = Choices(24);
  scaled.size = "176:144";
  const std::vector<Case> cases = {
      {"whole disc ignores title and chapter", false, false, picked,
       "excodec.dll dvd:// -dvd-device /dev/sr0 -o \"/Tools/dvd/140509.avi\" -oac mp3lame -ovc lavc "
       "-lavcopts vcodec=msmpeg4  -vf scale=480:272 -sws 6 "},
      {"part mode with every special entry", true, false, special,
       "excodec.dll dvd://2 -dvd-device /dev/sr0 -o \"/Tools/dvd/140509.avi\" -oac mp3lame -ovc lavc "
       "-lavcopts vcodec=msmpeg4 "},
      {"the test minute follows the output path; the size scales the intermediate rip", false, true, scaled,
       "excodec.dll dvd:// -dvd-device /dev/sr0 -o \"/Tools/dvd/140509.avi\" -endpos 60  -oac mp3lame -ovc lavc "
       "-lavcopts vcodec=msmpeg4  -vf scale=176:144 -sws 6 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ComposeDvdRipCommand(c.choices, c.partMode, c.test, "140509"), c.expected) << c.name;
}

// Names and codes from outside reach MEncoder as one argument each.
TEST(DvdRipCommand, OutsideTextsStayOneArgument) {
  // The command is split back into arguments and compared as a list, which tests the quoting by
  // its effect and not by its exact form.
  DvdRipChoices choices = Choices(0, "/home/me/My \"DVD\" rips/");
  choices.drive = "/media/me/My Disc";
  // Without quoting, this would bring in a second -o and send the output elsewhere. It has to
  // arrive as the one value of -alang.
  choices.audio = "en -o /tmp/x";
  choices.subtitle = "-y";
  const Args args = tl::SplitCommandLine(ComposeDvdRipCommand(choices, false, false, "140509"));
  const Args expected = {"excodec.dll", "dvd://",
                         "-dvd-device", "/media/me/My Disc",
                         "-o",          "/home/me/My \"DVD\" rips/140509.avi",
                         "-alang",      "en -o /tmp/x",
                         "-slang",      "-y",
                         "-oac",        "mp3lame",
                         "-ovc",        "lavc",
                         "-lavcopts",   "vcodec=msmpeg4",
                         "-vf",         "scale=480:272",
                         "-sws",        "6"};
  EXPECT_EQ(args, expected);

  choices.drive = "";  // no drive selected: an empty device, not a swallowed "-o"
  // Index 3 is the value after -dvd-device. If the empty text were left out, "-o" would take its
  // place and be used as the device.
  EXPECT_EQ(tl::SplitCommandLine(ComposeDvdRipCommand(choices, false, false, "1"))[3], "");

  BuildDvdRipCommandAt(choices, false, false, "140509");
  const Args post = tl::SplitCommandLine("codec.dll " +
                                         BuildDvdPostConvertArgs(0, g_strDvdRipFile, g_strDvdBaseName, g_strDvdOutDir));
  // Index 2 follows codec.dll and -i. The folder's quotes and blanks must also survive the second
  // command, which is built from the stored names.
  EXPECT_EQ(post[2], "/home/me/My \"DVD\" rips/140509.avi");
  EXPECT_EQ(post.back(), "/home/me/My \"DVD\" rips/RIP140509.wmv");
}

// Goes through all the formats and checks that the job kind, the iTunes flag and the conversion
// arguments agree on which ones are ripped directly.
TEST(DvdRipCommand, JobKindAndLibraryPathFollowTheFormat) {
  for (int position = 0; position < kDvdFormatCount; ++position) {
    SCOPED_TRACE(position);
    DvdRipChoices choices = Choices(position);
    choices.toITunes = 1;
    // Cleared in each round because a direct rip leaves the flag alone. A true left by the
    // converting format before it would otherwise make positions 1 to 3 and 5 fail.
    g_bDvdToITunes = false;
    const DvdRipRequest request = BuildDvdRipCommandAt(choices, false, false, "101010");
    const bool direct = position == 1 || position == 2 || position == 3 || position == 5;
    EXPECT_EQ(request.kind, direct ? DvdJobKind::DirectRip : DvdJobKind::RipAndConvert);
    // The flag follows the choice for each converting format, including those whose profile
    // doesn't offer iTunes.
    EXPECT_EQ(g_bDvdToITunes, !direct);
    EXPECT_EQ(BuildDvdPostConvertArgs(position, "\"/in.avi\"", "RIP1", "/o/").empty(), direct);
    EXPECT_EQ(GetDvdFormatProfile(position)->offersITunes, position >= 6 && position <= 12);
    const std::string library = DvdITunesPath("/o/", "RIP1", position);
    // The path ends in .mp4 for positions 6 to 9 and in .mp3 for the others, whatever the
    // extension in the profile.
    EXPECT_EQ(library, position >= 6 && position <= 9 ? "/o/RIP1.mp4" : "/o/RIP1.mp3");
  }
  EXPECT_EQ(GetDvdFormatProfile(29), nullptr);
  EXPECT_TRUE(BuildDvdRipCommandAt(Choices(-1), false, false, "101010").command.empty());
}

// No builder throws on short or empty choices or positions outside the
// table; an unknown position gives no command and no post-conversion.
TEST(DvdRipCommand, BuildersAreTotalOnShortAndEmptyInput) {
  // Two positions just outside the table, the ends of int, then a converting format, a direct one
  // and the last one.
  const std::vector<int> positions = {-1, 29, INT_MIN, INT_MAX, 0, 1, 28};
  // A lone quote and a lone "-" are included because both mean something on a command line; the
  // empty text and the blank test the shortest input.
  const std::vector<std::string> texts = {"", " ", "\"", "-", "x"};
  for (int position : positions) {
    const bool known = position >= 0 && position < kDvdFormatCount;
    // Three outcomes follow from these two flags: an unknown position gives no text at all, a
    // direct one a rip command only, and a converting one both texts.
    const bool converted = known && !IsDirectDvdFormat(position);
    for (const std::string& t : texts) {
      SCOPED_TRACE("position " + std::to_string(position) + " [" + t + "]");
      DvdRipChoices choices;
      choices.folder = choices.drive = choices.title = choices.chapter = t;
      choices.audio = choices.subtitle = choices.angle = choices.size = t;
      choices.format = position;
      std::string text;
      ASSERT_NO_THROW(text = ComposeDvdRipCommand(choices, true, true, t));
      EXPECT_EQ(text.empty(), !known);
      DvdRipRequest request;
      ASSERT_NO_THROW(request = BuildDvdRipCommandAt(choices, false, false, t));
      EXPECT_EQ(request.command.empty(), !known);
      ASSERT_NO_THROW(text = BuildDvdPostConvertArgs(position, t, t, t));
      EXPECT_EQ(text.empty(), !converted);
      ASSERT_NO_THROW(text = DvdITunesPath(t, t, position));
      ASSERT_NO_THROW(text = TimeOfDayOf(t));
      // These texts are shorter than a time of day and come back unchanged.
      EXPECT_EQ(text, t);
    }
  }
  // The last six of twelve digits are hours, minutes and seconds. A text of just six digits is
  // already the time.
  EXPECT_EQ(TimeOfDayOf("121326140509"), "140509");
  EXPECT_EQ(TimeOfDayOf("140509"), "140509");
  EXPECT_EQ(TimeOfDayOf(MakeTimeStamp()).size(), 6u);
}

// A stamp is free only if neither the rip nor the final file of this format exists under it.
// Otherwise -2, -3 and so on are tried.
TEST(DvdRipCommand, ExistingFilesGiveTheStampACounter) {
  tl::test::TempDir dir;
  const std::string folder = dir.path() + "/";
  struct Case {
    const char* name;
    std::vector<std::string> existing;
    int format;
    std::string stamp;
  };
  const std::vector<Case> cases = {
      {"nothing there", {}, 0, "140509"},
      {"an earlier rip of another day", {"140509.avi"}, 0, "140509-2"},
      {"an earlier final file", {"RIP140509.wmv"}, 0, "140509-2"},
      {"counters that are taken too", {"140509.avi", "RIP140509-2.wmv", "140509-3.avi"}, 0, "140509-4"},
      {"another format's final file is no clash", {"RIP140509.mp3"}, 0, "140509"},
      {"a direct rip's only file is its AVI", {"RIP140509.wmv"}, 2, "140509"},
      {"a direct rip over an earlier AVI", {"140509.avi"}, 2, "140509-2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is shared by all cases, so files from the case before are removed first; they
    // would push the counter up.
    for (const std::string& name : tl::test::ListDir(dir.path())) std::remove((folder + name).c_str());
    for (const std::string& name : c.existing) tl::test::WriteFile(folder + name, "x");
    DvdRipChoices choices = Choices(c.format, folder);
    const DvdRipRequest request = BuildDvdRipCommandAt(choices, false, false, "140509");
    ExpectRipPartOf(folder + c.stamp + ".avi");
    EXPECT_NE(request.command.find("-o \"" + g_strDvdRipPart + "\""), std::string::npos) << request.command;
    EXPECT_EQ(g_strDvdBaseName, "RIP" + c.stamp);
    // The direct cases stop here, since a direct rip doesn't set the name of the file to convert.
    // The counter must reach the library path too, so that it names the same file.
    if (c.format == 0) {
      EXPECT_EQ(g_strDvdRipFile, "\"" + folder + c.stamp + ".avi\"");
      EXPECT_EQ(DvdITunesPath(g_strDvdOutDir, g_strDvdBaseName, 7), folder + "RIP" + c.stamp + ".mp4");
    }
  }
}

TEST(DvdRipCommand, TimeStampIsLocalMonthDayYearAndTime) {
  const char* oldTz = std::getenv("TZ");
  // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC0", 1);
  // Works out the expected stamp separately from MakeTimeStamp. With TZ at UTC0, local time and
  // UTC are the same.
  auto utcNow = [] {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%m%d%y%H%M%S", &utc);
    return std::string(text);
  };
  const std::string before = utcNow();
  const std::string stamp = MakeTimeStamp();
  const std::string after = utcNow();
  EXPECT_EQ(stamp.size(), 12u);
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
  // The clock may pass to the next second between the calls, so the stamp may equal the reading
  // before it or the one after.
  EXPECT_TRUE(stamp == before || stamp == after) << stamp;
  // Another zone moves the hours: the stamp follows TZ, read afresh.
  setenv("TZ", "XYZ-5", 1);
  const std::string shifted = MakeTimeStamp();
  // The hours are characters 6 and 7, after month, day and year. The remainder covers midnight: 23
  // in UTC is 4 in the other zone.
  const int hoursUtc = std::stoi(stamp.substr(6, 2)), hoursShifted = std::stoi(shifted.substr(6, 2));
  EXPECT_EQ((hoursUtc + 5) % 24, hoursShifted);
  // An unset TZ is not the same as an empty one, so the pointer, used here only as a null test,
  // decides which is restored.
  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // Makes the C library take up the restored zone, so that later tests in this process don't run
  // in the shifted one.
  tzset();
}

}  // namespace
