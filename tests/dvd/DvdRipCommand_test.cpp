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
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

using Args = std::vector<std::string>;

// Leaves the other choices at DvdRipChoices' own defaults. The whole-disc example shows what these
// give for format 0: no language option and a scale of 480:272.
DvdRipChoices Choices(int format, const std::string& folder) {
  DvdRipChoices choices;
  choices.folder = folder;
  choices.format = format;
  choices.drive = "/dev/sr0";
  return choices;
}

// The temporary's exact name is not fixed, so this checks its folder and its name pattern; the
// tests then take ripPart from the request when they build an expected command.
void ExpectRipPartOf(const DvdRipRequest& request, const std::string& ripPath) {
  const std::filesystem::path part(request.ripPart);
  EXPECT_EQ(part.parent_path(), std::filesystem::path(ripPath).parent_path()) << request.ripPart;
  EXPECT_TRUE(tl::IsPartFileOf(part.filename().string(), ripPath, nullptr)) << request.ripPart;
}

// The requests claim their names in a folder of the test's own; a relative
// folder text is taken in the application folder, which is one too.
class DvdRipCommand : public ::testing::Test {
 protected:
  // g_strAppDir is shared by the whole test program, so it is saved here and put back in TearDown;
  // otherwise later tests would go on with this test's own folder.
  void SetUp() override {
    m_savedAppDir = g_strAppDir;
    g_strAppDir = m_app.path();
  }
  void TearDown() override { g_strAppDir = m_savedAppDir; }

  // Members are built in the order they are declared, and m_folder reads m_out.path(), so m_out
  // must stay above it.
  tl::test::TempDir m_app, m_out;
  const std::string m_folder = m_out.path() + "/";
  std::string m_savedAppDir;
};

TEST_F(DvdRipCommand, WholeDiscExample) {
  const DvdRipRequest request = BuildDvdRipCommandAt(Choices(0, m_folder), false, false, "140509");
  // MEncoder writes a temporary of the rip's name, in the same folder.
  ExpectRipPartOf(request, m_folder + "140509.avi");
  // Blanks count, the double and the closing one included. The command holds the temporary
  // ripPart, while ripFile further down is the finished name and comes already in quotes.
  EXPECT_EQ(request.command, "excodec.dll dvd:// -dvd-device /dev/sr0 -o \"" + request.ripPart +
                                 "\" -oac mp3lame -ovc lavc "
                                 "-lavcopts vcodec=msmpeg4  -vf scale=480:272 -sws 6 ");
  EXPECT_EQ(request.kind, DvdJobKind::RipAndConvert);
  EXPECT_EQ(request.outDir, m_folder);
  EXPECT_EQ(request.stamp, "140509");
  EXPECT_EQ(request.baseName, "RIP140509");
  EXPECT_EQ(request.ripFile, "\"" + m_folder + "140509.avi\"");
  EXPECT_EQ(request.format, 0);
  EXPECT_NE(request.claim, nullptr) << request.claimError;
  // The arguments begin with a blank of their own, which is why two blanks follow codec.dll.
  EXPECT_EQ("codec.dll " + BuildDvdPostConvertArgs(request.format, request.ripFile, request.baseName, request.outDir),
            "codec.dll  -i \"" + m_folder + "140509.avi\" -vcodec wmv2 -acodec wmav2 -sameq -y \"" + m_folder +
                "RIP140509.wmv\"");
  EXPECT_EQ(DvdRipOutput(request), m_folder + "RIP140509.wmv");
}

TEST_F(DvdRipCommand, PartModeExample) {
  DvdRipChoices choices = Choices(5, m_folder);
  choices.title = "2";
  choices.chapter = "3";
  choices.audio = "en";
  choices.subtitle = "fr";
  choices.angle = "2";
  choices.size = "(Default)";
  const DvdRipRequest request = BuildDvdRipCommandAt(choices, true, true, "140509");
  ExpectRipPartOf(request, m_folder + "140509.avi");
  EXPECT_EQ(request.command, "excodec.dll dvd://2 -dvd-device /dev/sr0  -chapter 3 -o \"" + request.ripPart +
                                 "\" -endpos 60  "
                                 "-alang en  -slang fr  -dvdangle 2  -oac mp3lame -ovc lavc -lavcopts vcodec=xvid ");
  EXPECT_EQ(request.kind, DvdJobKind::DirectRip);
  EXPECT_EQ(request.baseName, "RIP140509");
  EXPECT_EQ(DvdRipOutput(request), m_folder + "140509.avi");
}

// A folder typed without its path lands where the tools always put it: in
// the application folder.
TEST_F(DvdRipCommand, ARelativeFolderIsTakenInTheApplicationFolder) {
  const DvdRipRequest request = BuildDvdRipCommandAt(Choices(2, "rips/"), false, false, "140509");
  EXPECT_EQ(request.outDir, m_app.path() + "/rips/");
  EXPECT_EQ(DvdRipOutput(request), m_app.path() + "/rips/140509.avi");
  // The folder did not exist in the fresh application folder, so building the request is what made
  // it.
  EXPECT_TRUE(std::filesystem::is_directory(m_app.path() + "/rips"));
}

TEST_F(DvdRipCommand, ChoicesBecomeOptionsOnlyWhereTheyApply) {
  struct Case {
    const char* name;
    bool partMode, test;
    DvdRipChoices choices;
    std::string expected;
  };
  DvdRipChoices picked = Choices(0, "/Tools/dvd/");
  picked.title = "3";
  picked.chapter = "4";
  DvdRipChoices special = Choices(13, "/Tools/dvd/");
  special.title = "2";
  special.size = "(Default)";
  DvdRipChoices scaled = Choices(24, "/Tools/dvd/");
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
TEST_F(DvdRipCommand, OutsideTextsStayOneArgument) {
  const std::string folder = m_out / "My \"DVD\" rips/";
  DvdRipChoices choices = Choices(0, folder);
  choices.drive = "/media/me/My Disc";
  // Blanks and an option look-alike are put in on purpose: unquoted, this text would split and
  // give MEncoder a second -o.
  choices.audio = "en -o /tmp/x";
  choices.subtitle = "-y";
  // Compared after splitting, as separate arguments, so the way quotes are written in the command
  // text does not matter.
  const Args args = tl::SplitCommandLine(ComposeDvdRipCommand(choices, false, false, "140509"));
  const Args expected = {"excodec.dll", "dvd://",
                         "-dvd-device", "/media/me/My Disc",
                         "-o",          folder + "140509.avi",
                         "-alang",      "en -o /tmp/x",
                         "-slang",      "-y",
                         "-oac",        "mp3lame",
                         "-ovc",        "lavc",
                         "-lavcopts",   "vcodec=msmpeg4",
                         "-vf",         "scale=480:272",
                         "-sws",        "6"};
  EXPECT_EQ(args, expected);

  choices.drive = "";  // no drive selected: an empty device, not a swallowed "-o"
  EXPECT_EQ(tl::SplitCommandLine(ComposeDvdRipCommand(choices, false, false, "1"))[3], "");

  const DvdRipRequest request = BuildDvdRipCommandAt(choices, false, false, "140509");
  EXPECT_EQ(tl::SplitCommandLine(request.command)[5], request.ripPart);
  const Args post = tl::SplitCommandLine("codec.dll " +
                                         BuildDvdPostConvertArgs(0, request.ripFile, request.baseName, request.outDir));
  EXPECT_EQ(post[2], folder + "140509.avi");
  EXPECT_EQ(post.back(), folder + "RIP140509.wmv");
}

TEST_F(DvdRipCommand, JobKindAndLibraryPathFollowTheFormat) {
  for (int position = 0; position < kDvdFormatCount; ++position) {
    SCOPED_TRACE(position);
    DvdRipChoices choices = Choices(position, m_folder);
    // Asked for at every position, so the request alone decides whether to keep it. It keeps the
    // flag for all formats that convert, a wider set than the profiles that offer iTunes: position
    // 0 keeps it, though offersITunes is true for 6 to 12 only.
    choices.toITunes = 1;
    const DvdRipRequest request = BuildDvdRipCommandAt(choices, false, false, "101010");
    const bool direct = position == 1 || position == 2 || position == 3 || position == 5;
    EXPECT_EQ(request.kind, direct ? DvdJobKind::DirectRip : DvdJobKind::RipAndConvert);
    EXPECT_EQ(request.toITunes, !direct);
    EXPECT_EQ(BuildDvdPostConvertArgs(position, "\"/in.avi\"", "RIP1", "/o/").empty(), direct);
    EXPECT_EQ(GetDvdFormatProfile(position)->offersITunes, position >= 6 && position <= 12);
    // The path function answers for each position, also those without an iTunes offer: 6 to 9 give
    // .mp4 and the rest .mp3.
    const std::string library = DvdITunesPath("/o/", "RIP1", position);
    EXPECT_EQ(library, position >= 6 && position <= 9 ? "/o/RIP1.mp4" : "/o/RIP1.mp3");
  }
  EXPECT_EQ(GetDvdFormatProfile(29), nullptr);
  EXPECT_TRUE(BuildDvdRipCommandAt(Choices(-1, m_folder), false, false, "101010").command.empty());
}

// No builder throws on short or empty choices or positions outside the
// table; an unknown position gives no command and no post-conversion.
TEST_F(DvdRipCommand, BuildersAreTotalOnShortAndEmptyInput) {
  // The two neighbours of the table, the extremes of int, and three known positions, of which 0
  // and 28 convert and 1 rips directly.
  const std::vector<int> positions = {-1, 29, INT_MIN, INT_MAX, 0, 1, 28};
  const std::vector<std::string> texts = {"", " ", "\"", "-", "x"};
  for (int position : positions) {
    const bool known = position >= 0 && position < kDvdFormatCount;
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
      // This call works on the disk too. Each text is a relative folder, so what it makes there
      // stays in the fixture's application folder.
      ASSERT_NO_THROW(request = BuildDvdRipCommandAt(choices, false, false, t));
      EXPECT_EQ(request.command.empty(), !known);
      ASSERT_NO_THROW(text = BuildDvdPostConvertArgs(position, t, t, t));
      EXPECT_EQ(text.empty(), !converted);
      ASSERT_NO_THROW(text = DvdITunesPath(t, t, position));
      // These texts are shorter than the six digits of a time and come back whole; from twelve
      // digits the last six are taken, so 121326140509 gives 140509.
      ASSERT_NO_THROW(text = TimeOfDayOf(t));
      EXPECT_EQ(text, t);
    }
  }
  EXPECT_EQ(TimeOfDayOf("121326140509"), "140509");
  EXPECT_EQ(TimeOfDayOf("140509"), "140509");
  EXPECT_EQ(TimeOfDayOf(MakeTimeStamp()).size(), 6u);
}

TEST_F(DvdRipCommand, ExistingFilesGiveTheStampACounter) {
  struct Case {
    const char* name;
    std::vector<std::string> existing;
    int format;
    std::string stamp;
  };
  // A stamp is free only if both the AVI and the converted file of that format are free. In the
  // fourth case 140509.avi takes the plain stamp, RIP140509-2.wmv takes -2 and 140509-3.avi takes
  // -3, so -4 is given. A direct rip looks at the AVI alone.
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
    // Empties the folder first, or a file from an earlier case would push the counter up.
    for (const std::string& name : tl::test::ListDir(m_out.path())) std::remove((m_folder + name).c_str());
    for (const std::string& name : c.existing) tl::test::WriteFile(m_folder + name, "x");
    const DvdRipRequest request = BuildDvdRipCommandAt(Choices(c.format, m_folder), false, false, "140509");
    ExpectRipPartOf(request, m_folder + c.stamp + ".avi");
    EXPECT_NE(request.command.find("-o \"" + request.ripPart + "\""), std::string::npos) << request.command;
    EXPECT_EQ(request.stamp, c.stamp);
    EXPECT_EQ(request.baseName, "RIP" + c.stamp);
    EXPECT_EQ(request.ripFile, "\"" + m_folder + c.stamp + ".avi\"");
    // Position 7 is passed for its .mp4 ending; the check is that the counter carries over into
    // the library name.
    if (c.format == 0)
      EXPECT_EQ(DvdITunesPath(request.outDir, request.baseName, 7), m_folder + "RIP" + c.stamp + ".mp4");
  }
}

TEST_F(DvdRipCommand, TimeStampIsLocalMonthDayYearAndTime) {
  const char* oldTz = std::getenv("TZ");
  // Copied at once, because setenv may make the pointer from getenv invalid. oldTz itself is later
  // only tested for null, which tells an unset TZ from an empty one.
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC0", 1);
  auto utcNow = [] {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%m%d%y%H%M%S", &utc);
    return std::string(text);
  };
  // The clock may move to the next second during the call, so the stamp is taken between two
  // readings and may equal either.
  const std::string before = utcNow();
  const std::string stamp = MakeTimeStamp();
  const std::string after = utcNow();
  EXPECT_EQ(stamp.size(), 12u);
  EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_TRUE(stamp == before || stamp == after) << stamp;
  // Another zone moves the hours: the stamp follows TZ, read afresh.
  setenv("TZ", "XYZ-5", 1);
  // In a POSIX TZ text the sign runs the other way, so XYZ-5 is five hours ahead of UTC. The hour
  // stands after the six date digits: 121326220509 has 22, and (22 + 5) % 24 gives 3.
  const std::string shifted = MakeTimeStamp();
  const int hoursUtc = std::stoi(stamp.substr(6, 2)), hoursShifted = std::stoi(shifted.substr(6, 2));
  EXPECT_EQ((hoursUtc + 5) % 24, hoursShifted);
  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // Makes the C library take up the restored zone now, for later code that does not read TZ again
  // by itself.
  tzset();
}

// The folder as the window's field or --out gives it, with or without its
// closing "/": the rip and its conversion land inside it, never beside it
// under a name that begins with the folder's.
TEST_F(DvdRipCommand, AFolderTypedWithoutItsSeparatorTakesTheRipInside) {
  const struct {
    std::string typed;
    std::string outDir;
  } cases[] = {
      {m_out / "rips", m_out / "rips/"},
      {m_out / "rips/", m_out / "rips/"},
      {"rips", m_app / "rips/"},
      {"", m_app.path() + "/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.typed + "]");
    // One format that converts and one that rips directly, since their outputs differ. Later
    // rounds reuse a folder and still expect the plain stamp, so a request that has gone out of
    // scope must leave its names free.
    for (int format : {0, 2}) {
      const DvdRipRequest request = BuildDvdRipCommandAt(Choices(format, c.typed), false, false, "140509");
      EXPECT_EQ(request.outDir, c.outDir);
      EXPECT_EQ(DvdRipOutput(request), c.outDir + (format == 0 ? "RIP140509.wmv" : "140509.avi"));
      // parent_path drops the closing slash, so it is added back before comparing.
      EXPECT_EQ(std::filesystem::path(request.ripPart).parent_path().string() + "/", c.outDir);
      EXPECT_NE(request.command.find("-o \"" + request.ripPart + "\""), std::string::npos) << request.command;
      EXPECT_NE(request.claim, nullptr) << request.claimError;
    }
  }
}

}  // namespace
