// The pipelines' command texts: the worked examples to the byte, and names
// from outside that must reach the tool as one argument, unchanged.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "convert/ConvertPipelines.h"
#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"
#include "platform/CommandLine.h"

namespace {

// The expected texts below show this clip as -ss 7 -t 20. It is built once, before the tests run,
// and shared by them.
const std::string kClip = BuildClipText("7", "20");

// The spaces are part of the expected text. The builder's result starts with one, so joining it to
// "codec.dll " gives two in a row. A clip goes after the profile's -y and before the output name.
TEST(PipelineArgs, PlainWorkedExamples) {
  EXPECT_EQ("codec.dll " + BuildPlainArgs("\"/in/a.avi\"", "\"/out/th_a.wmv\"", 0, ""),
            "codec.dll  -i \"/in/a.avi\" -vcodec wmv2 -acodec wmav2 -sameq -y   \"/out/th_a.wmv\"");
  EXPECT_EQ("codec.dll " + BuildPlainArgs("\"/in/a.avi\"", "\"/out/th_a.wmv\"", 0, kClip),
            "codec.dll  -i \"/in/a.avi\" -vcodec wmv2 -acodec wmav2 -sameq -y  -ss 7 -t 20   \"/out/th_a.wmv\"");
  // Format -1 has no profile, so the result is empty even though an input, an output and a clip
  // were given.
  EXPECT_EQ(BuildPlainArgs("\"/in/a.avi\"", "\"/out/th_a.\"", -1, kClip), "");
}

// A request for format 0. With part false the clip text is empty too, so the two fields agree in
// both variants.
ConvertFileRequest FlvRequest(bool part) {
  ConvertFileRequest request;
  request.inputPath = "/in/clip.flv";
  request.quotedInput = "\"/in/clip.flv\"";
  request.quotedOutput = "\"/out/th_clip.wmv\"";
  request.outputExt = ".wmv";
  request.format = 0;
  request.part = part;
  request.clipText = part ? kClip : "";
  return request;
}

TEST(PipelineArgs, FlvWorkedExamples) {
  // One expected text serves both loop rounds: asking for a clip must leave the first run's
  // command unchanged.
  const std::string first = "codec.dll  -i \"/in/clip.flv\" -vcodec wmv2 -acodec wmav2 -sameq -y -an   ./video/_v4.wmv";
  for (bool part : {false, true}) {
    SCOPED_TRACE(part ? "with a clip" : "without a clip");
    const ConvertJobValues job = PrepareFlvJob(FlvRequest(part));
    EXPECT_EQ(job.m_pipeline, ConvertPipeline::Flv);
    // The clip is cut in the second run only.
    EXPECT_EQ("codec.dll " + job.m_strArgs, first);
    // The side audio comes before the temporary video, and both names are already quoted inside
    // this one text. The second run's builder takes it whole.
    EXPECT_EQ(job.m_strJobInput, "-i \"./video/_v4.mp3\" -i \"./video/_v4.wmv\"");
    EXPECT_EQ(job.m_bJobPart, part);
    // The clip text is passed on only for a part job, so the round without a clip does not depend
    // on what m_strJobPartArgs holds then.
    const std::string clip = part ? job.m_strJobPartArgs : "";
    const std::string second =
        "codec.dll " + BuildFlvSecondArgs(job.m_strJobInput, job.m_strJobOutput, job.m_nJobFormat, clip, true);
    EXPECT_EQ(second, part ? "codec.dll   -i  \"./video/_v4.mp3\" -i \"./video/_v4.wmv\" -vcodec wmv2 -acodec wmav2 "
                             "-sameq -y  -ss 7 -t 20   \"/out/th_clip.wmv\""
                           : "codec.dll   -i  \"./video/_v4.mp3\" -i \"./video/_v4.wmv\" -vcodec wmv2 -acodec wmav2 "
                             "-sameq -y   \"/out/th_clip.wmv\"");
  }
  // The job's input text still names both files here. The last argument, false, makes the builder
  // drop the mp3 input and keep the video, so a source without side audio still gets a usable
  // command.
  const ConvertJobValues job = PrepareFlvJob(FlvRequest(false));
  EXPECT_EQ("codec.dll " + BuildFlvSecondArgs(job.m_strJobInput, job.m_strJobOutput, 0, "", false),
            "codec.dll    -i \"./video/_v4.wmv\" -vcodec wmv2 -acodec wmav2 -sameq -y   \"/out/th_clip.wmv\"");
}

TEST(PipelineArgs, FlvEdgeCases) {
  // An mp3 profile's temporary video carries the side file's own name.
  EXPECT_EQ(BuildFlvFirstArgs("\"/in/c.flv\"", ".mp3", 23),
            " -i \"/in/c.flv\" -y -an -acodec libmp3lame -ar 48000 -ab 128   ./video/_v4.mp3");
  // Only the profile's "-y" is followed by " -an", not one in the name.
  EXPECT_EQ(BuildFlvFirstArgs("\"/clips/holiday-yacht.flv\"", ".wmv", 0),
            " -i \"/clips/holiday-yacht.flv\" -vcodec wmv2 -acodec wmav2 -sameq -y -an   ./video/_v4.wmv");
  // An unknown format gives an empty text, not a lone -an with an output name.
  EXPECT_EQ(BuildFlvFirstArgs("\"/in/c.flv\"", ".", -1), "");
}

// The first command decodes the song to _tmp982203.wav and the second reads that same name, so the
// two must stay in step. Here the clip goes before -y, unlike in the other pipelines.
TEST(PipelineArgs, AacWorkedExample) {
  ConvertFileRequest request;
  request.inputPath = "/music/song.aac";
  request.quotedInput = tl::QuotePath(request.inputPath);
  request.quotedOutput = "\"/out/th_song.mp3\"";
  request.outputExt = ".mp3";
  request.format = 23;
  const ConvertJobValues job = PrepareAacJob(request);
  EXPECT_EQ(job.m_pipeline, ConvertPipeline::Aac);
  EXPECT_EQ("faad.dll -o _tmp982203.wav " + job.m_strJobInput, "faad.dll -o _tmp982203.wav \"/music/song.aac\"");
  EXPECT_EQ("codec.dll " + BuildAacArgs(job.m_strJobOutput, ""),
            "codec.dll  -i _tmp982203.wav  -y  \"/out/th_song.mp3\"");
  EXPECT_EQ("codec.dll " + BuildAacArgs(job.m_strJobOutput, kClip),
            "codec.dll  -i _tmp982203.wav  -ss 7 -t 20  -y  \"/out/th_song.mp3\"");
  // The profile's options never appear: the output's extension decides.
  EXPECT_EQ(BuildAacArgs("\"/out/th_song.mp4\"", ""), " -i _tmp982203.wav  -y  \"/out/th_song.mp4\"");
}

// Names that a shell or a careless builder would misread.
const std::vector<std::string> kAwkwardNames = {"with space",   "quo\"te", "back\\slash", "trailing\\",
                                                "-y",           "-ss 99",  "%PATH%",      "$$PART$$",
                                                "a $$PART$$ b", "\"\"",    "tab\there"};

using Argv = std::vector<std::string>;

// Each name is quoted, built into a command and split again, and the resulting arguments are
// compared whole. A name that broke apart, lost a character or had a clip put into it would change
// the list. The names sit inside a path, so "-y" is tested as /in/-y.avi.
TEST(PipelineArgs, OutsideNamesReachTheToolAsOneArgument) {
  for (const std::string& name : kAwkwardNames) {
    SCOPED_TRACE(name);
    const std::string in = "/in/" + name + ".avi", out = "/out/th_" + name + ".wmv";
    const std::string qin = tl::QuotePath(in), qout = tl::QuotePath(out);
    // The options of format 0, shared by the three expected lists below that use this profile.
    const Argv wmv = {"-vcodec", "wmv2", "-acodec", "wmav2", "-sameq", "-y"};

    Argv plain = {"codec.dll", "-i", in};
    plain.insert(plain.end(), wmv.begin(), wmv.end());
    plain.insert(plain.end(), {"-ss", "7", "-t", "20", out});
    EXPECT_EQ(tl::SplitCommandLine("codec.dll " + BuildPlainArgs(qin, qout, 0, kClip)), plain);

    Argv first = {"codec.dll", "-i", in};
    first.insert(first.end(), wmv.begin(), wmv.end());
    first.insert(first.end(), {"-an", "./video/_v4.wmv"});
    EXPECT_EQ(tl::SplitCommandLine("codec.dll " + BuildFlvFirstArgs(qin, ".wmv", 0)), first);

    // The inputs are two separate -i pairs, audio first. The outside name appears in this command
    // only as the output.
    Argv second = {"codec.dll", "-i", "./video/_v4.mp3", "-i", "./video/_v4.wmv"};
    second.insert(second.end(), wmv.begin(), wmv.end());
    second.insert(second.end(), {"-ss", "7", "-t", "20", out});
    EXPECT_EQ(tl::SplitCommandLine("codec.dll " + BuildFlvSecondArgs(BuildFlvInputText(".wmv"), qout, 0, kClip, true)),
              second);

    EXPECT_EQ(tl::SplitCommandLine("codec.dll " + BuildAacArgs(qout, kClip)),
              (Argv{"codec.dll", "-i", "_tmp982203.wav", "-ss", "7", "-t", "20", "-y", out}));
    EXPECT_EQ(tl::SplitCommandLine("faad.dll -o _tmp982203.wav " + qin),
              (Argv{"faad.dll", "-o", "_tmp982203.wav", in}));

    // This builder takes the bare path and does its own quoting, so it gets in and not qin. The
    // size is asserted first because the checks after it index up to 13.
    const Argv mov = tl::SplitCommandLine(BuildMovToAviCommand(in));
    ASSERT_EQ(mov.size(), 14u);
    EXPECT_EQ(mov[5], in);
    EXPECT_EQ(mov[12], "-o");
    EXPECT_EQ(mov[13], in + ".avi");
  }
}

// Every text builder is total: a format outside the table, empty or
// one-character texts never throw, and an unknown format gives the empty
// text (the job then has nothing to run) rather than a cut-up one.
TEST(PipelineArgs, BuildersAreTotalOnShortAndEmptyInput) {
  // INT_MIN and INT_MAX catch a range check that does arithmetic on the format before comparing
  // it.
  const std::vector<int> formats = {-1, 28, -100, INT_MIN, INT_MAX, 0, 2, 25, 27};
  // Short texts matter because std::string::substr throws when its start lies past the end. The
  // two loops try all 64 pairs for each format.
  const std::vector<std::string> texts = {"", " ", "\"", "-", "-i", "-i -i", "$$PART$$", "x"};
  for (int format : formats) {
    const bool known = format >= 0 && format < kConvertProfileCount;
    for (const std::string& a : texts) {
      for (const std::string& b : texts) {
        SCOPED_TRACE("format " + std::to_string(format) + " [" + a + "] [" + b + "]");
        for (bool side : {false, true}) {
          std::string second;
          ASSERT_NO_THROW(second = BuildFlvSecondArgs(a, b, format, b, side));
          // Only the format decides whether the text is empty. Empty inputs with a known format
          // still give a command text.
          EXPECT_EQ(second.empty(), !known);
        }
        std::string text;
        ASSERT_NO_THROW(text = BuildFlvFirstArgs(a, b, format));
        EXPECT_EQ(text.empty(), !known);
        // None of the sample texts contains " -an", so a match must come from the builder itself.
        if (known) EXPECT_NE(text.find(" -an"), std::string::npos);
        ASSERT_NO_THROW(text = BuildPlainArgs(a, b, format, a));
        EXPECT_EQ(text.empty(), !known);
        ASSERT_NO_THROW(text = BuildConvertArgs(a, b, format));
        EXPECT_EQ(text.empty(), !known);
        // These four take no format, so there is no empty-or-not rule to check, just that they
        // return.
        ASSERT_NO_THROW(text = FillClipPlaceholder(a, b, a));
        ASSERT_NO_THROW(text = BuildAacArgs(a, b));
        ASSERT_NO_THROW(text = BuildClipText(a, b));
        ASSERT_NO_THROW(text = BuildFlvInputText(a));
      }
    }
  }
  // The two-input text the job really hands over, with no format: nothing to run.
  EXPECT_EQ(BuildFlvSecondArgs(BuildFlvInputText("."), "\"/out/th_v.\"", -1, "", false), "");
  // Neither a clip nor the side audio may turn the empty result into a partial command.
  EXPECT_EQ(BuildFlvSecondArgs(BuildFlvInputText("."), "\"/out/th_v.\"", -1, kClip, true), "");
}

TEST(PipelineArgs, MovPrePassCommand) {
  EXPECT_EQ(BuildMovToAviCommand("/clips/Trip.MOV"),
            "excodec.dll -oac mp3lame -lameopts aq=7:cbr:br=64 \"/clips/Trip.MOV\" -ovc lavc -ffourcc DX50 -lavcopts "
            "vcodec=mpeg4:vhq:mbd=2:vbitrate=8000:vmax_b_frames=1:v4mv:vb_strategy=0:vlelim=0:vcelim=0:cmp=2:"
            "subcmp=2:precmp=2:predia=1:dia=1:vme=4 -o \"/clips/Trip.MOV.avi\"");
}

}  // namespace
