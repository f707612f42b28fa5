#include "tools/MencoderDialect.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

Args W(const std::string& text) {
  Args words;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

struct Case {
  const char* what;
  Args before;
  Args after;
  int titleAngles = -1;
};

const char* kMovLavc =
    "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:vlelim=0:vcelim=0:cmp=2:subcmp=2:"
    "precmp=2:predia=1:dia=1:vme=4";
const char* kMovLavcNow =
    "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:cmp=2:subcmp=2:precmp=2:predia=1:dia=1";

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
       "-lavcopts vcodec=msmpeg4")},
    {"DVD rip to XviD: libavcodec's libxvid with the XVID FourCC",
     W("dvd://2 -dvd-device /media/dvd/ -chapter 3 -o /out/140509.avi -endpos 60 -alang en -slang fr "
       "-oac mp3lame -ovc lavc -lavcopts vcodec=xvid -vf scale=480:272 -sws 6"),
     W("dvd://2 -dvd-device /media/dvd/ -chapter 3 -o /out/140509.avi -endpos 60 -alang en -slang fr "
       "-oac mp3lame -ovc lavc -lavcopts vcodec=libxvid -ffourcc XVID -vf scale=480:272 -sws 6")},
    {"DVD rip to DivX 5: its own FourCC stays",
     W("dvd:// -dvd-device /dev/sr0 -o /out/1.avi -oac mp3lame -ovc lavc -lavcopts vcodec=mpeg4 -ffourcc DX50"),
     W("dvd:// -dvd-device /dev/sr0 -o /out/1.avi -oac mp3lame -ovc lavc -lavcopts vcodec=mpeg4 -ffourcc DX50")},
    {"XviD with a FourCC of its own gets no second one",
     W("in.avi -ffourcc XVID -ovc lavc -lavcopts vcodec=xvid -o o.avi"),
     W("in.avi -ffourcc XVID -ovc lavc -lavcopts vcodec=libxvid -o o.avi")},
    {"an angle the title lacks is left out",
     W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame -ovc lavc -lavcopts vcodec=msmpeg4"),
     W("dvd://1 -dvd-device /d -o /o.avi -oac mp3lame -ovc lavc -lavcopts vcodec=msmpeg4"), 1},
    {"an angle the title has stays", W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame"),
     W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame"), 3},
    {"an angle stays when the disc could not tell", W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame"),
     W("dvd://1 -dvd-device /d -o /o.avi -dvdangle 2 -oac mp3lame"), -1},
    {"names: an existing file called '-...' is made a path; the values of -o and -lameopts are left alone",
     {"-oac", "mp3lame", "-lameopts", "-clip.mov", "-y 50% \"q\".MOV", "-ovc", "lavc", "-o", "-y out.avi"},
     {"-oac", "mp3lame", "-lameopts", "-clip.mov", "./-y 50% \"q\".MOV", "-ovc", "lavc", "-o", "-y out.avi"}},
    {"names: an unknown option that is no file stays an option", W("-noodml in.avi -o out.avi"),
     W("-noodml in.avi -o out.avi")},
};

TEST(MencoderDialect, TranslatesTheOldDialect) {
  const std::set<std::string> files = {"-y 50% \"q\".MOV", "-clip.mov"};
  for (const Case& c : kCases) {
    tl::MencoderFacts facts;
    facts.titleAngles = c.titleAngles;
    facts.isFile = [&](const std::string& name) { return files.count(name) > 0; };
    EXPECT_EQ(tl::TranslateMencoderArgs(c.before, facts), c.after) << c.what;
  }
}

TEST(MencoderDialect, FindsTheOutputAndTheAngle) {
  const Args rip = W("dvd:// -dvd-device /media/My -o /out/-o.avi -dvdangle 3 -oac mp3lame");
  EXPECT_EQ(tl::MencoderOutputFile(rip), "/out/-o.avi");
  EXPECT_EQ(tl::MencoderOutputFile(W("-oac pcm in.avi")), "");
  EXPECT_EQ(tl::RequestedDvdAngle(rip), 3);
  EXPECT_EQ(tl::RequestedDvdAngle(W("dvd://1 -o x.avi")), 0);
  EXPECT_EQ(tl::DvdAngleProbeArgs(rip), W("dvd:// -dvd-device /media/My -msglevel all=-1:identify=6 -frames 0 "
                                          "-nosound -ovc copy -o /dev/null"));
  EXPECT_TRUE(tl::DvdAngleProbeArgs(W("in.mov -o x.avi")).empty());
}

TEST(MencoderDialect, ReadsTheAngleCountOfThePlayedTitle) {
  const struct {
    const char* output;
    int angles;
  } cases[] = {
      {"ID_DVD_TITLE_1_ANGLES=1\nID_DVD_TITLE_2_ANGLES=3\nID_DVD_CURRENT_TITLE=2\n", 3},
      {"ID_DVD_TITLE_1_ANGLES=2\r\nID_DVD_TITLE_12_ANGLES=9\r\nID_DVD_CURRENT_TITLE=1\r\n", 2},
      {"ID_DVD_TITLE_1_ANGLES=1\n", -1},                           // no current title
      {"ID_DVD_CURRENT_TITLE=4\nID_DVD_TITLE_1_ANGLES=1\n", -1},   // its count missing
      {"xID_DVD_CURRENT_TITLE=1\nID_DVD_TITLE_1_ANGLES=1\n", -1},  // only at a line start
      {"ID_DVD_CURRENT_TITLE=1\nID_DVD_TITLE_1_ANGLES=x\n", -1},
      {"", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(tl::ParseDvdAngleCount(c.output), c.angles) << c.output;
}

}  // namespace
