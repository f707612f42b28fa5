/*
 * Checks how old MEncoder command lines are rewritten, and how a DVD's title layout is read and
 * used to judge a rip. The command tests split text into words with W, hand them to the tl
 * functions and compare the result, without running MEncoder or opening a disc. What the disc
 * would tell comes in as plain values: MencoderFacts for the rewriting, and for the rest a
 * DvdTitleLayout, either filled in by hand or parsed from sample probe output. In most of these
 * results -1 stands for "not known".
 */
#include "tools/MencoderDialect.h"

#include "tools/DvdTitleLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Splits at white space only and gives quotes no meaning. A case whose argument holds a space,
// such as "-y out.avi", therefore has to be written as a list.
Args W(const std::string& text) {
  Args words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// One command before and after translation, along with the facts about the disc that the
// translation may use. The defaults stand for a disc that told nothing.
struct Case {
  const char* what;
  Args before;
  Args after;
  int titleAngles = -1;
  // Seconds from the start of the chosen chapter to the end of the title. In the cases below,
  // "-endpos 60" is dropped at 60.4 s but kept at 61.5 s, where more of the title follows.
  double chapterToEnd = -1;
};

const char* kMovLavc =
    "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:vlelim=0:vcelim=0:cmp=2:subcmp=2:"
    "precmp=2:predia=1:dia=1:vme=4";
// The same list without vlelim=0, vcelim=0 and vme=4. The other entries must keep their order,
// because the whole argument is compared as one string.
const char* kMovLavcNow =
    "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:cmp=2:subcmp=2:precmp=2:predia=1:dia=1";

// Argument order counts, since whole lists are compared. Many DVD cases gain "-ac a52," at the
// very end: those that encode sound and name no decoder. Commands that read only files do not get
// it.
const Case kCases[] = {
    {"MOV pre-pass: the three retired -lavcopts entries go, the rest stays",
     {"-oac", "mp3lame", "-lameopts", "aq=7:cbr:br=64", "/in/Trip.MOV", "-ovc", "lavc", "-ffourcc", "DX50", "-lavcopts",
      kMovLavc, "-o", "/in/Trip.MOV.avi"},
     {"-oac", "mp3lame", "-lameopts", "aq=7:cbr:br=64", "/in/Trip.MOV", "-ovc", "lavc", "-ffourcc", "DX50", "-lavcopts",
      kMovLavcNow, "-o", "/in/Trip.MOV.avi"}},
    {"DVD probe: as written",
     W("dvd://1 -dvd-device /dev/sr0 -o _ertinfo.avi -msglevel identify=6 -endpos 1 -oac pcm -ovc lavc "
       "-lavcopts vcodec=msmpeg4"),
     W("dvd://1 -dvd-device /dev/sr0 -o _ertinfo.avi -msglevel identify=6 -endpos 1 -oac pcm -ovc lavc "
       "-lavcopts vcodec=msmpeg4 -ac a52,")},
    {"DVD rip to XviD: libavcodec's libxvid with the XVID FourCC",
     W("dvd://2 -dvd-device /media/dvd/ -chapter 3 -o /out/140509.avi -endpos 60 -alang en -slang fr "
       "-oac mp3lame -ovc lavc -lavcopts vcodec=xvid -vf scale=480:272 -sws 6"),
     W("dvd://2 -dvd-device /media/dvd/ -chapter 3 -o /out/140509.avi -endpos 60 -alang en -slang fr "
       "-oac mp3lame -ovc lavc -lavcopts vcodec=libxvid -ffourcc XVID -vf scale=480:272 -sws 6 -ac a52,")},
    {"DVD rip to DivX 5: its own FourCC stays",
     W("dvd:// -dvd-device /dev/sr0 -o /out/1.avi -oac mp3lame -ovc lavc -lavcopts vcodec=mpeg4 -ffourcc DX50"),
     W("dvd:// -dvd-device /dev/sr0 -o /out/1.avi -oac mp3lame -ovc lavc -lavcopts vcodec=mpeg4 -ffourcc DX50 "
       "-ac a52,")},
    {"XviD with a FourCC of its own gets no second one",
     W("in.avi -ffourcc XVID -ovc lavc -lavcopts vcodec=xvid -o o.avi"),
     W("in.avi -ffourcc XVID -ovc lavc -lavcopts vcodec=libxvid -o o.avi")},
    {"an angle the title lacks is left out",
     W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame -ovc lavc -lavcopts vcodec=msmpeg4"),
     W("dvd://1 -dvd-device /d -o /o.avi -oac mp3lame -ovc lavc -lavcopts vcodec=msmpeg4 -ac a52,"), 1},
    {"an angle the title has stays", W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame"),
     W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame -ac a52,"), 3},
    {"an angle stays when the disc could not tell", W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame"),
     W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame -ac a52,"), -1},
    {"DVD sound: a decoder the command names stays; no sound, no decoder",
     W("dvd://1 -ac ffac3 -oac mp3lame -o o.avi dvd://2 -nosound -oac pcm -o o.avi in.vob -oac mp3lame -o o.avi"),
     W("dvd://1 -ac ffac3 -oac mp3lame -o o.avi dvd://2 -nosound -oac pcm -o o.avi in.vob -oac mp3lame -o o.avi")},
    {"a test minute of a chapter that ends the title within it: to the end",
     W("dvd://1 -chapter 3 -o o.avi -endpos 60 -oac mp3lame"), W("dvd://1 -chapter 3 -o o.avi -oac mp3lame -ac a52,"),
     -1, 60.4},
    {"a test minute of a chapter with more after it stays", W("dvd://1 -chapter 3 -o o.avi -endpos 60 -oac mp3lame"),
     W("dvd://1 -chapter 3 -o o.avi -endpos 60 -oac mp3lame -ac a52,"), -1, 61.5},
    {"an end position stays when the disc could not tell, or is not in seconds",
     W("dvd://1 -o o.avi -endpos 60 -endpos 1:00 -oac mp3lame"),
     W("dvd://1 -o o.avi -endpos 60 -endpos 1:00 -oac mp3lame -ac a52,"), -1, -1},
    {"names: an existing file called '-...' is made a path; the values of -o and -lameopts are left alone",
     {"-oac", "mp3lame", "-lameopts", "-clip.mov", "-y 50% \"q\".MOV", "-ovc", "lavc", "-o", "-y out.avi"},
     {"-oac", "mp3lame", "-lameopts", "-clip.mov", "./-y 50% \"q\".MOV", "-ovc", "lavc", "-o", "-y out.avi"}},
    {"names: an unknown option that is no file stays an option", W("-noodml in.avi -o out.avi"),
     W("-noodml in.avi -o out.avi")},
};

TEST(MencoderDialect, TranslatesTheOldDialect) {
  // Stands in for the disk. "-clip.mov" is listed although its case expects no change: it is the
  // value of -lameopts there, so being an existing file must not turn it into a path.
  const std::set<std::string> files = {"-y 50% \"q\".MOV", "-clip.mov"};
  for (const Case& c : kCases) {
    // New facts for each case, so that nothing carries over from the one before.
    tl::MencoderFacts facts;
    facts.titleAngles = c.titleAngles;
    facts.chapterToEnd = c.chapterToEnd;
    facts.isFile = [&](const std::string& name) { return files.count(name) > 0; };
    EXPECT_EQ(tl::TranslateMencoderArgs(c.before, facts), c.after) << c.what;
  }
}

// Covers the functions that read a command without rewriting it: its output, its angle, the probe
// made from it, and whether the disc has to be asked.
TEST(MencoderDialect, FindsTheOutputAndTheTitleProbe) {
  // The output's own name contains "-o", and the title has no number. Neither may confuse the
  // search for the option's value.
  const Args rip = W("dvd:// -dvd-device /media/My -o /out/-o.avi -dvdangle 3 -oac mp3lame");
  EXPECT_EQ(tl::MencoderOutputFile(rip), "/out/-o.avi");
  EXPECT_EQ(tl::MencoderOutputFile(W("-oac pcm in.avi")), "");
  EXPECT_EQ(tl::RequestedDvdAngle(rip), 3);
  // 0 means that the command asks for no angle, which differs from the -1 used for an unknown
  // number of angles.
  EXPECT_EQ(tl::RequestedDvdAngle(W("dvd://1 -o x.avi")), 0);
  // The probe keeps the title and the device but drops the angle, the sound and the real output.
  // With no frames and /dev/null as its target, it cannot overwrite the file that the rip is to
  // write.
  EXPECT_EQ(tl::DvdTitleProbeArgs(rip), W("dvd:// -dvd-device /media/My -msglevel all=-1:identify=6 -frames 0 "
                                          "-nosound -ovc copy -o /dev/null"));
  EXPECT_TRUE(tl::DvdTitleProbeArgs(W("in.mov -o x.avi")).empty());
  // Every rip asks the disc (its length is what the rip is checked
  // against); the probe, which identifies the disc itself, and files do not.
  EXPECT_TRUE(tl::NeedsDvdTitleLayout(rip));
  EXPECT_TRUE(tl::NeedsDvdTitleLayout(W("dvd://1 -chapter 2 -o x.avi -endpos 60")));
  EXPECT_TRUE(tl::NeedsDvdTitleLayout(W("dvd://1 -chapter 2 -o x.avi")));
  // It is "identify" in -msglevel that tells this command from a rip; the DVD source and the
  // output alone would make it one.
  EXPECT_FALSE(tl::NeedsDvdTitleLayout(W("dvd://1 -dvd-device d -o probe.avi -msglevel identify=6 -endpos 1")));
  EXPECT_FALSE(tl::NeedsDvdTitleLayout(W("in.mov -o x.avi")));
}

TEST(MencoderDialect, TheRipsLengthIsFromItsChapterToTheEndOrItsEndPosition) {
  tl::DvdTitleLayout layout;
  layout.length = 90;
  layout.chapterStarts = {0, 30, 60};
  // With a length of 90 and chapters at 0, 30 and 60, chapter 2 leaves 90 - 30 = 60 s. Chapter 3
  // leaves 30 s, and a later end position of 60 does not lengthen that. A size such as 10mb, a
  // range of chapters or a chapter that does not exist gives -1, as no length can be told.
  const std::pair<const char*, double> cases[] = {
      {"dvd://1 -o x.avi", 90},
      {"dvd://1 -chapter 2 -o x.avi", 60},
      {"dvd://1 -chapter 3 -o x.avi -endpos 60", 30},
      {"dvd://1 -o x.avi -endpos 60", 60},
      {"dvd://1 -o x.avi -endpos 00:00:45.5", 45.5},
      {"dvd://1 -o x.avi -endpos 10mb", -1},
      {"dvd://1 -chapter 2-3 -o x.avi", -1},
      {"dvd://1 -chapter 9 -o x.avi", -1},
  };
  for (const auto& [command, seconds] : cases)
    EXPECT_DOUBLE_EQ(tl::DvdRipSeconds(layout, W(command)), seconds) << command;
  // An empty layout has no known length, so the rip's length is unknown rather than 0.
  EXPECT_DOUBLE_EQ(tl::DvdRipSeconds(tl::DvdTitleLayout{}, W("dvd://1 -o x.avi")), -1);
  EXPECT_TRUE(tl::DvdRipEncodesSound(W("dvd://1 -oac mp3lame -ovc lavc -o x.avi")));
  // -nosound outweighs the sound encoder named beside it; the next line shows that without -oac no
  // sound is expected either.
  EXPECT_FALSE(tl::DvdRipEncodesSound(W("dvd://1 -oac mp3lame -nosound -ovc lavc -o x.avi")));
  EXPECT_FALSE(tl::DvdRipEncodesSound(W("dvd://1 -ovc lavc -o x.avi")));
  EXPECT_TRUE(tl::ParseDvdTitleLayout("ID_DVD_CURRENT_TITLE=1\nID_AUDIO_ID=128\n").hasAudio);
  EXPECT_FALSE(tl::ParseDvdTitleLayout("ID_DVD_CURRENT_TITLE=1\nID_VIDEO_ID=0\n").hasAudio);
}

// Feeds the parser probe output, both well formed and damaged. A value that is absent or malformed
// has to stay unknown without spoiling the others.
TEST(MencoderDialect, ReadsTheLayoutOfThePlayedTitle) {
  // Title 1 comes first with another angle count, so the parser has to pick the values by the
  // current title, which is named only after them.
  const char* kTitle2 =
      "ID_DVD_TITLE_1_ANGLES=1\nID_DVD_TITLE_2_ANGLES=3\nID_DVD_TITLE_2_LENGTH=90.090\nID_DVD_CURRENT_TITLE=2\n"
      "CHAPTERS: 00:00:00.000,00:00:30.030,00:01:00.060,\n";
  // The second row ends its lines with CR LF and includes title 12, whose 9 angles must not be
  // taken for title 1's. In the row with the malformed second chapter only the 0 before it is
  // kept: skipping just the bad entry would shift the numbers of those that follow.
  const struct {
    const char* output;
    int angles;
    double length;
    std::vector<double> chapters;
  } cases[] = {
      {kTitle2, 3, 90.09, {0, 30.03, 60.06}},
      {"ID_DVD_TITLE_1_ANGLES=2\r\nID_DVD_TITLE_12_ANGLES=9\r\nID_DVD_CURRENT_TITLE=1\r\n", 2, -1, {}},
      {"ID_DVD_TITLE_1_ANGLES=1\n", -1, -1, {}},                           // no current title
      {"ID_DVD_CURRENT_TITLE=4\nID_DVD_TITLE_1_ANGLES=1\n", -1, -1, {}},   // its values missing
      {"xID_DVD_CURRENT_TITLE=1\nID_DVD_TITLE_1_ANGLES=1\n", -1, -1, {}},  // only at a line start
      {"ID_DVD_CURRENT_TITLE=1\nID_DVD_TITLE_1_ANGLES=x\nID_DVD_TITLE_1_LENGTH=-5\n", -1, -1, {}},
      {"ID_DVD_CURRENT_TITLE=1\nCHAPTERS: 00:00:00.000,00:x0:01.000,00:00:02.000,\n", -1, -1, {0}},
      {"", -1, -1, {}},
  };
  for (const auto& c : cases) {
    const tl::DvdTitleLayout layout = tl::ParseDvdTitleLayout(c.output);
    EXPECT_EQ(layout.angles, c.angles) << c.output;
    EXPECT_DOUBLE_EQ(layout.length, c.length) << c.output;
    EXPECT_EQ(layout.chapterStarts, c.chapters) << c.output;
  }
  // A flood of chapters is cut at the bound.
  std::string many = "ID_DVD_CURRENT_TITLE=1\nCHAPTERS: ";
  // 5000 entries have to exceed kMaxDvdChapters for the cut to show; if the bound is raised beyond
  // that, this count must grow with it.
  for (int i = 0; i < 5000; ++i) many += "00:00:01.000,";
  EXPECT_EQ(tl::ParseDvdTitleLayout(many).chapterStarts.size(), tl::kMaxDvdChapters);

  const tl::DvdTitleLayout layout = tl::ParseDvdTitleLayout(kTitle2);
  // Chapter 2 starts at 30.03, so 90.09 - 30.03 = 60.06 s remain. The small tolerance allows for
  // rounding in the subtraction.
  EXPECT_NEAR(tl::DvdChapterToEnd(layout, W("dvd://2 -chapter 2")), 60.06, 1e-9);
  EXPECT_NEAR(tl::DvdChapterToEnd(layout, W("dvd://2")), 90.09, 1e-9);
  // The title has three chapters, counted from 1, so 4 and 0 are both outside it and have no
  // length.
  EXPECT_EQ(tl::DvdChapterToEnd(layout, W("dvd://2 -chapter 4")), -1);
  EXPECT_EQ(tl::DvdChapterToEnd(layout, W("dvd://2 -chapter 0")), -1);
  EXPECT_EQ(tl::DvdChapterToEnd(layout, W("dvd://2 -chapter 2-3")), -1);
}

// MEncoder rips the whole title for a chapter beyond its last: such a
// chapter is named, so the adapter can refuse it.
TEST(MencoderDialect, AChapterBeyondTheTitlesLastIsNamed) {
  const tl::DvdTitleLayout layout =
      tl::ParseDvdTitleLayout("ID_DVD_CURRENT_TITLE=2\nCHAPTERS: 00:00:00.000,00:00:30.030,00:01:00.060,\n");
  EXPECT_EQ(layout.title, 2);
  // An empty string means that there is nothing to refuse. A range is judged by its first chapter:
  // 9-12 is refused for chapter 9, while 2-9 passes because chapter 2 exists. A chapter that is no
  // number is not judged here.
  const std::pair<const char*, const char*> cases[] = {
      {"dvd://2 -chapter 3 -o x.avi", ""},
      {"dvd://2 -chapter 4 -o x.avi", "title 2 has 3 chapters; there is no chapter 4"},
      {"dvd://2 -chapter 9-12 -o x.avi", "title 2 has 3 chapters; there is no chapter 9"},
      {"dvd://2 -chapter 2-9 -o x.avi", ""},
      {"dvd://2 -o x.avi", ""},
      {"dvd://2 -chapter x -o x.avi", ""},
  };
  for (const auto& [command, why] : cases) EXPECT_EQ(tl::DvdMissingChapter(layout, W(command)), why) << command;
  // Without the chapters' list there is nothing to judge by.
  EXPECT_EQ(tl::DvdMissingChapter(tl::DvdTitleLayout{}, W("dvd://2 -chapter 4 -o x.avi")), "");
  // Only the chapter list is filled in, so the message has no title number to give and says "the
  // title". One entry also checks the singular "1 chapter".
  tl::DvdTitleLayout one;
  one.chapterStarts = {0};
  EXPECT_EQ(tl::DvdMissingChapter(one, W("dvd://1 -chapter 2 -o x.avi")),
            "the title has 1 chapter; there is no chapter 2");
}

}  // namespace
