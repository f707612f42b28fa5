/*
 * Feeds the output of failed tool runs to tl::CToolReason and compares the single line it gives as
 * the cause with the expected one. Each way of cutting a text into reads gets a fresh object, so
 * nothing carries over from one cut to the next. The other tests cover LastLine, which may return
 * a progress line where Reason passes over it, the length limit on a line that never ends, and the
 * wording for a killing signal.
 */
#include "platform/ToolReason.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

namespace {

// The tails of real failed runs, as the tools print them (progress lines
// end in a lone "\r"), and the line that says why each failed.
struct Tail {
  const char* what;
  // Goes to the CToolReason constructor. Where an adapter's verdict wins, the winning line starts
  // with this name and a colon; the last row leaves it empty.
  std::string program;
  std::string output;
  // What Reason() must return, without the line end; empty when the output holds nothing but
  // progress.
  std::string reason;
};

// Position alone does not settle the choice: in the encoder row two "[aac" lines and "Conversion
// failed!" come after the expected "Error initializing output stream" line, and in the first three
// MEncoder rows "Exiting..." comes after the expected one.
const Tail kTails[] = {
    {"MEncoder: a file it cannot read", "excodec.dll",
     "libavformat file format detected.\n[mov,mp4,m4a,3gp,3g2,mj2 @ 0x7ff4]moov atom not found\n"
     "LAVF_header: av_open_input_stream() failed\n"
     "============ Sorry, this file format is not recognized/supported =============\n"
     "Cannot open demuxer.\n\nExiting...\n",
     "Cannot open demuxer."},
    {"MEncoder: a file without picture", "excodec.dll",
     "[lavf] stream 0: audio (pcm_s16le), -aid 0\nVideo stream is mandatory!\n\nExiting...\n",
     "Video stream is mandatory!"},
    {"MEncoder: progress, then the failure", "excodec.dll",
     "Pos:   1.2s     30f ( 5%) 0.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\r"
     "Pos:   1.3s     31f ( 5%) 0.00fps Trem:   0min   0mb  A-V:0.000 [0:0]\n"
     "Failed to open out.avi.\nExiting... (error)\n",
     "Failed to open out.avi."},
    {"FFmpeg: an encoder that will not open, then its statistics", "codec.dll",
     "[libx264 @ 0x555c] width not divisible by 2 (3x3)\r\n"
     "Error initializing output stream 0:0 -- Error while opening encoder for output stream #0:0\r\n"
     "[aac @ 0x555c] Qavg: 103.835\r\n[aac @ 0x555c] 2 frames left in the queue on closing\r\nConversion failed!\r\n",
     "Error initializing output stream 0:0 -- Error while opening encoder for output stream #0:0"},
    {"FFmpeg: a write that failed after a progress line", "codec.dll",
     "size=       0kB time=00:00:00.00 bitrate=N/A speed=N/A    \rError writing trailer of /dev/full: No space left "
     "on device\nsize=      16kB time=00:00:02.03 bitrate=  65.8kbits/s speed= 249x    \n"
     "video:0kB audio:16kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 1.580956%\n",
     "Error writing trailer of /dev/full: No space left on device"},
    {"the adapter's verdict after the tool's own error", "codec.dll",
     "Output file #0 does not contain any stream\n"
     "codec.dll: the input has no sound track, and a .mp3 file holds sound only\n",
     "codec.dll: the input has no sound track, and a .mp3 file holds sound only"},
    {"the adapter names the tool a signal killed", "codec.dll",
     "frame=  500 fps=250 q=28.0 size=  1024kB time=00:00:20.00 bitrate= 419.4kbits/s speed=10x    \r"
     "codec.dll: ffmpeg was killed by signal 9 (SIGKILL)\n",
     "codec.dll: ffmpeg was killed by signal 9 (SIGKILL)"},
    {"an adapter's note before the tool is no verdict", "excodec.dll",
     "excodec.dll: the title has 1 angle(s); ripping without -dvdangle 2\nCannot open file/device.\n\nExiting...\n",
     "Cannot open file/device."},
    {"no line reads as an error: the last that is not progress", "codec.dll", "first\nlast words\nframe=1 time=1\r",
     "last words"},
    {"a killed tool's progress, with nothing else", "codec.dll",
     "frame= 1622 fps=1066 q=14.0 size=    2816kB time=00:00:54.65 bitrate= 422.1kbits/s speed=35.9x    \r", ""},
    {"a last line without a line end", "", "one\npartial line", "partial line"},
};

// The chunks are views into the caller's text, which must stay alive during the call. Reason() is
// asked only after the last chunk is in.
std::string ReasonOf(const std::string& program, const std::vector<std::string_view>& chunks) {
  tl::CToolReason reason(program);
  for (std::string_view chunk : chunks) reason.Feed(chunk);
  return reason.Reason();
}

TEST(ToolReason, PicksTheLineThatSaysWhyWhereverTheReadsCut) {
  for (const Tail& tail : kTails) {
    SCOPED_TRACE(tail.what);
    const std::string_view all = tail.output;
    EXPECT_EQ(ReasonOf(tail.program, {all}), tail.reason);
    // Cut in two at every byte: inside a line, and between "\r" and "\n".
    for (size_t cut = 0; cut <= all.size(); ++cut) {
      // Cuts at 0 and at all.size() make one half empty, so an empty Feed must change nothing. The
      // 16 bytes of "one\npartial line" give 17 cuts. ASSERT ends the whole test at the first bad
      // cut, which spares a message for each further one.
      ASSERT_EQ(ReasonOf(tail.program, {all.substr(0, cut), all.substr(cut)}), tail.reason) << "cut at " << cut;
    }
    tl::CToolReason byteByByte(tail.program);
    // The view points at the loop's own copy of the character, which is gone after this pass, so
    // the result is right only if Feed copies what it keeps.
    for (char c : all) byteByByte.Feed(std::string_view(&c, 1));
    EXPECT_EQ(byteByByte.Reason(), tail.reason);
  }
}

TEST(ToolReason, TheLastLineStillCountsProgressForACleanRun) {
  tl::CToolReason reason("codec.dll");
  // The lone "\r" at the end closes the progress line and must not show up in LastLine().
  reason.Feed("Stream mapping:\nframe=  25 fps=0.0 q=2.0 size=  12kB time=00:00:01.00 speed=5x\r");
  EXPECT_EQ(reason.LastLine(), "frame=  25 fps=0.0 q=2.0 size=  12kB time=00:00:01.00 speed=5x");
}

TEST(ToolReason, ALineWithoutEndIsBounded) {
  tl::CToolReason reason;
  const std::string flood(1 << 20, 'x');
  reason.Feed(flood);
  // 1,048,576 bytes go in and 1,024 come out. All bytes are alike, so this pins the length but not
  // which part of the line is kept.
  EXPECT_EQ(reason.Reason().size(), 1024u);
}

TEST(ToolReason, SignalsAreNamed) {
  EXPECT_EQ(tl::KilledBySignalText(SIGKILL), "killed by signal 9 (SIGKILL)");
  EXPECT_EQ(tl::KilledBySignalText(SIGTERM), "killed by signal 15 (SIGTERM)");
  // The number is worked out at run time, as SIGRTMIN need not be a constant. rfind with position
  // 0 is a prefix test, so any text after the number is accepted: with SIGRTMIN at 34 the prefix
  // is "killed by signal 37".
  EXPECT_EQ(tl::KilledBySignalText(SIGRTMIN + 3).rfind("killed by signal " + std::to_string(SIGRTMIN + 3), 0), 0u);
}

}  // namespace
