#pragma once
// A small DVD-Video folder made at test time, once per build tree (ctest
// runs each test case as a process of its own, so the folder is kept under
// the build folder, made in a scratch folder and renamed into place):
//   title 1: 3 s, 3 chapters, subtitle "fr" (left out only where spumux is
//            not installed and CI is not set; a spumux that fails is an error)
//   title 2: 2 s, 2 chapters
//   title 3: 20 s, 4 chapters (long enough to stop a rip halfway)
// Every title carries two audio streams, "en" (a 440 Hz tone) and "de"
// (660 Hz). NTSC 352x240.
// Beside it, on demand, the same disc as an image (disc.iso), made as a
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

#include "platform/ProgramLookup.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TestSupport.h"

namespace tl::test {

class DvdFixture {
 public:
  static const DvdFixture& Get() {
    static const std::unique_ptr<DvdFixture> fixture(new DvdFixture());
    return *fixture;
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
  static constexpr const char* kVersion = "dvd-fixture-v2";

  DvdFixture() {
    const std::string parent = std::string(TESSELINK_BINARY_DIR) + "/test-data";
    const std::string ready = parent + "/" + kVersion;
    std::filesystem::create_directories(parent);
    if (!FileExists(ready + "/READY")) {
      const std::string scratch = parent + "/" + kVersion + ".tmp-" + std::to_string(getpid());
      std::filesystem::remove_all(scratch);
      std::filesystem::create_directories(scratch);
      bool subtitle = false;
      try {
        subtitle = Build(scratch);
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
  static bool Build(const std::string& work) {
    MakeClip(work + "/t1.mpg", 3);
    MakeClip(work + "/t2.mpg", 2);
    MakeClip(work + "/t3.mpg", 20);
    std::string title1 = work + "/t1.mpg";
    const bool hasSubtitle = AddSubtitle(work, title1);
    if (hasSubtitle) title1 = work + "/t1sub.mpg";
    // The disc goes to work/DVD; nothing in it names work, so the folder
    // can be renamed afterwards.
    WriteFile(work + "/dvd.xml",
              "<dvdauthor dest=\"DVD\" jumppad=\"0\">\n<vmgm/>\n<titleset>\n<titles>\n"
              "<video format=\"ntsc\"/>\n<audio lang=\"en\"/>\n<audio lang=\"de\"/>\n" +
                  std::string(hasSubtitle ? "<subpicture lang=\"fr\"/>\n" : "") + "<pgc><vob file=\"" + title1 +
                  "\" chapters=\"0,0:01,0:02\"/></pgc>\n"
                  "<pgc><vob file=\"" +
                  work +
                  "/t2.mpg\" chapters=\"0,0:01\"/></pgc>\n"
                  "<pgc><vob file=\"" +
                  work +
                  "/t3.mpg\" chapters=\"0,0:05,0:10,0:15\"/></pgc>\n"
                  "</titles>\n</titleset>\n</dvdauthor>\n");
    const CommandResult r = RunProgram({"dvdauthor", "-x", work + "/dvd.xml"}, work, {"VIDEO_FORMAT=NTSC"});
    if (r.exitCode != 0) throw std::runtime_error("dvdauthor failed: " + r.output);
    // The clips are not needed once the disc is made.
    for (const char* clip : {"t1.mpg", "t2.mpg", "t3.mpg", "t1sub.mpg"}) std::remove((work + "/" + clip).c_str());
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

  static void MakeClip(const std::string& path, int seconds) {
    const std::string d = std::to_string(seconds);
    const CommandResult r = RunProgram({"ffmpeg",
                                        "-hide_banner",
                                        "-loglevel",
                                        "error",
                                        "-y",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "testsrc=size=352x240:rate=30000/1001:duration=" + d,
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
                                        "ntsc-dvd",
                                        "-s",
                                        "352x240",
                                        "-b:v",
                                        "1500k",
                                        path});
    if (r.exitCode != 0) throw std::runtime_error("ffmpeg could not make " + path + ": " + r.output);
  }

  // One subtitle picture over the first seconds of title 1; false when
  // spumux is not installed and the disc may go without (not under CI).
  static bool AddSubtitle(const std::string& work, const std::string& clip) {
    if (LookUpProgram("spumux", LookupRule::PathOnly).empty()) {
      if (UnderCi()) throw std::runtime_error("spumux is missing (./test installs dvdauthor); CI needs the subtitle");
      return false;
    }
    const CommandResult picture =
        RunProgram({"ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                    "color=c=white@0.0:size=352x240,format=rgba,drawbox=x=40:y=180:w=260:h=30:color=white:t=fill",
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
