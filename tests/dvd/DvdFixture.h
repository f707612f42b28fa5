#pragma once
// DVD-Video folders made at test time the way sold discs are: full-size
// MPEG-2 pictures with detail in them (large video packets), AC-3 sound in
// 5.1 and stereo, two languages, chapters, a subtitle. Made once per build
// tree (ctest runs each test case as a process of its own, so the folder is
// kept under the build folder, made in a scratch folder and renamed into
// place). Two discs:
//   NTSC (720x480, 29.97 frames/s), the default:
//     title 1: 3 s, 3 chapters, subtitle "fr" (left out only where spumux is
//              not installed and CI is not set; a spumux that fails is an error)
//     title 2: 2 s, 2 chapters
//     title 3: 20 s, 4 chapters (long enough to stop a rip halfway)
//   PAL (720x576, 25 frames/s):
//     title 1: 3 s, 3 chapters, subtitle "fr"
//     title 2: 60.2 s, chapter 2 from 0.6 s: a last chapter of just under the
//              test minute
// Every title carries two audio tracks: "en", 5.1, a 440 Hz tone, and "de",
// stereo, 660 Hz.
// Beside each, on demand, the same disc as an image (disc.iso), made as a
// disc is mastered: UDF with the DVD-Video layout (libdvdread opens no image
// that is ISO 9660 only).
#include <stdio.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ProgramLookup.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TestSupport.h"

namespace tl::test {

enum class DvdStandard { Ntsc, Pal };

inline constexpr double kEnglishTone = 440, kGermanTone = 660;

class DvdFixture {
 public:
  static const DvdFixture& Get(DvdStandard standard = DvdStandard::Ntsc) {
    if (standard == DvdStandard::Pal) {
      static const std::unique_ptr<DvdFixture> pal(new DvdFixture(standard));
      return *pal;
    }
    static const std::unique_ptr<DvdFixture> ntsc(new DvdFixture(standard));
    return *ntsc;
  }
  DvdStandard Standard() const { return m_standard; }
  const char* Name() const { return m_standard == DvdStandard::Pal ? "PAL" : "NTSC"; }
  // The length of a title, in seconds, as authored.
  double TitleSeconds(int title) const {
    const std::vector<Title> titles = Titles(m_standard);
    return title >= 1 && title <= static_cast<int>(titles.size()) ? titles[title - 1].seconds : 0;
  }
  // The folder that holds VIDEO_TS: what -dvd-device takes.
  const std::string& Device() const { return m_device; }
  bool HasSubtitle() const { return m_hasSubtitle; }

  // The disc image, made once per build tree; empty when genisoimage is
  // missing (see RequireDvdImage).
  const std::string& Image() const {
    std::call_once(m_imageOnce, [this] { m_image = MakeImage(m_device); });
    return m_image;
  }

 private:
  // Bump when the recipe below changes, so an older folder is not reused.
  static constexpr const char* kVersion = "dvd-fixture-v3";

  struct Title {
    double seconds;
    const char* chapters;  // dvdauthor's chapter list
  };
  static std::vector<Title> Titles(DvdStandard standard) {
    if (standard == DvdStandard::Pal) return {{3, "0,0:01,0:02"}, {60.2, "0,0:00.6"}};
    return {{3, "0,0:01,0:02"}, {2, "0,0:01"}, {20, "0,0:05,0:10,0:15"}};
  }

  explicit DvdFixture(DvdStandard standard) : m_standard(standard) {
    const std::string parent = std::string(TESSELINK_BINARY_DIR) + "/test-data";
    const std::string ready = parent + "/" + kVersion + (standard == DvdStandard::Pal ? "-pal" : "-ntsc");
    std::filesystem::create_directories(parent);
    if (!FileExists(ready + "/READY")) {
      const std::string scratch = parent + "/" + kVersion + ".tmp-" + std::to_string(getpid());
      std::filesystem::remove_all(scratch);
      std::filesystem::create_directories(scratch);
      bool subtitle = false;
      try {
        subtitle = Build(scratch, standard);
      } catch (...) {
        std::filesystem::remove_all(scratch);
        throw;
      }
      WriteFile(scratch + "/READY", subtitle ? "subtitle" : "");
      // Another test process may have won the race; its folder is as good.
      if (rename(scratch.c_str(), ready.c_str()) != 0) std::filesystem::remove_all(scratch);
    }
    m_device = ready + "/DVD";
    m_hasSubtitle = ReadFile(ready + "/READY") == "subtitle";
  }

  // Makes the clips and the DVD-Video folder in work; returns whether the
  // subtitle could be added.
  static bool Build(const std::string& work, DvdStandard standard) {
    const std::vector<Title> titles = Titles(standard);
    std::vector<std::string> clips;
    for (std::size_t i = 0; i < titles.size(); ++i) {
      clips.push_back(work + "/t" + std::to_string(i + 1) + ".mpg");
      MakeClip(clips.back(), titles[i].seconds, standard);
    }
    const bool hasSubtitle = AddSubtitle(work, clips[0], standard);
    if (hasSubtitle) clips[0] = work + "/t1sub.mpg";
    const char* format = standard == DvdStandard::Pal ? "pal" : "ntsc";
    // The disc goes to work/DVD; nothing in it names work, so the folder
    // can be renamed afterwards.
    std::string xml = std::string("<dvdauthor dest=\"DVD\" jumppad=\"0\">\n<vmgm/>\n<titleset>\n<titles>\n") +
                      "<video format=\"" + format + "\"/>\n<audio lang=\"en\"/>\n<audio lang=\"de\"/>\n" +
                      (hasSubtitle ? "<subpicture lang=\"fr\"/>\n" : "");
    for (std::size_t i = 0; i < titles.size(); ++i)
      xml += "<pgc><vob file=\"" + clips[i] + "\" chapters=\"" + titles[i].chapters + "\"/></pgc>\n";
    WriteFile(work + "/dvd.xml", xml + "</titles>\n</titleset>\n</dvdauthor>\n");
    const CommandResult r =
        RunProgram({"dvdauthor", "-x", work + "/dvd.xml"}, work,
                   {std::string("VIDEO_FORMAT=") + (standard == DvdStandard::Pal ? "PAL" : "NTSC")});
    if (r.exitCode != 0) throw std::runtime_error("dvdauthor failed: " + r.output);
    // The clips are not needed once the disc is made.
    for (const std::string& clip : clips) std::remove(clip.c_str());
    std::remove((work + "/t1.mpg").c_str());
    return hasSubtitle;
  }

  // The image of the disc folder, beside it; made under a scratch name and
  // renamed into place, as the folder is.
  static std::string MakeImage(const std::string& device) {
    if (LookUpProgram("genisoimage", LookupRule::PathOnly).empty()) return {};
    const std::string image = std::filesystem::path(device).parent_path().string() + "/disc.iso";
    if (FileExists(image)) return image;
    const std::string scratch = image + ".tmp-" + std::to_string(getpid());
    const CommandResult r =
        RunProgram({"genisoimage", "-quiet", "-dvd-video", "-udf", "-V", "TESSELINK", "-o", scratch, device});
    if (r.exitCode != 0) throw std::runtime_error("genisoimage failed: " + r.output);
    if (rename(scratch.c_str(), image.c_str()) != 0) std::remove(scratch.c_str());
    return image;
  }

  // testsrc2 has the detail of a real picture: its packets are as large as
  // a film's, which is what upsets MEncoder's default AC-3 decoder. The
  // video bit rate is kept low enough for small discs.
  static void MakeClip(const std::string& path, double seconds, DvdStandard standard) {
    const bool pal = standard == DvdStandard::Pal;
    const std::string d = std::to_string(seconds);
    const std::string picture = std::string("testsrc2=size=") + (pal ? "720x576:rate=25" : "720x480:rate=30000/1001");
    const CommandResult r = RunProgram({"ffmpeg",
                                        "-hide_banner",
                                        "-loglevel",
                                        "error",
                                        "-y",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        picture + ":duration=" + d,
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "sine=frequency=440:sample_rate=48000:duration=" + d,
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "sine=frequency=660:sample_rate=48000:duration=" + d,
                                        "-map",
                                        "0:v",
                                        "-map",
                                        "1:a",
                                        "-map",
                                        "2:a",
                                        "-target",
                                        pal ? "pal-dvd" : "ntsc-dvd",
                                        "-b:v",
                                        "3000k",
                                        "-c:a",
                                        "ac3",
                                        "-ac:a:0",
                                        "6",
                                        "-ac:a:1",
                                        "2",
                                        path});
    if (r.exitCode != 0) throw std::runtime_error("ffmpeg could not make " + path + ": " + r.output);
  }

  // One subtitle picture over the first seconds of title 1; false when
  // spumux is not installed and the disc may go without (not under CI).
  static bool AddSubtitle(const std::string& work, const std::string& clip, DvdStandard standard) {
    const std::string size = standard == DvdStandard::Pal ? "720x576" : "720x480";
    if (LookUpProgram("spumux", LookupRule::PathOnly).empty()) {
      if (UnderCi()) throw std::runtime_error("spumux is missing (./test installs dvdauthor); CI needs the subtitle");
      return false;
    }
    const CommandResult picture =
        RunProgram({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    "color=c=white@0.0:size=" + size + ",format=rgba,drawbox=x=80:y=380:w=520:h=40:color=white:t=fill",
                    "-frames:v", "1", "-pix_fmt", "pal8", work + "/sub.png"});
    if (picture.exitCode != 0)
      throw std::runtime_error("ffmpeg could not make the subtitle picture: " + picture.output);
    WriteFile(work + "/sub.xml", "<subpictures><stream><spu start=\"00:00:00.00\" end=\"00:00:02.50\" image=\"" + work +
                                     "/sub.png\"/></stream></subpictures>\n");
    const CommandResult r = RunProgram(
        {"sh", "-c", "spumux -s 0 \"$1\" < \"$2\" > \"$3\"", "sh", work + "/sub.xml", clip, work + "/t1sub.mpg"});
    if (r.exitCode != 0 || !FileExists(work + "/t1sub.mpg"))
      throw std::runtime_error("spumux could not add the subtitle: " + r.output);
    return true;
  }

  DvdStandard m_standard;
  std::string m_device;
  bool m_hasSubtitle = false;
  mutable std::once_flag m_imageOnce;
  mutable std::string m_image;
};

// The fixture's disc image. Without genisoimage a test fails under CI,
// where every tool must be there, and is skipped with its reason elsewhere.
#define TL_REQUIRE_DVD_IMAGE(imagePath)                                                                     \
  do {                                                                                                      \
    if ((imagePath).empty()) TL_MISSING_TOOL("genisoimage is missing (./test installs it): no disc image"); \
  } while (false)

}  // namespace tl::test
