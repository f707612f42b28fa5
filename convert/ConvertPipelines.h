#pragma once
// The three conversion pipelines. A job prepares its values (pure text
// building, and the FLV walk into its own folder), then runs the tools on
// its thread with its own context.
#include <atomic>
#include <string>

#include "convert/ConversionCheck.h"
#include "convert/ConvertJobContext.h"
#include "platform/DeliveryCheck.h"
#include "platform/ToolRelay.h"

enum class ConvertPipeline { Plain, Flv, Aac };

// What the worker hands over for one file.
struct ConvertFileRequest {
  std::string inputPath;           // unquoted
  std::string quotedInput;         // tl::QuotePath(inputPath)
  std::string quotedOutput;        // tl::QuotePath(the temporary that the tool writes)
  std::string outputPath;          // the final name, output folder + "th_" + base + ext
  std::string outputExt;           // "." + the profile's extension, or "."
  int format = -1;                 // profile index
  bool part = false;               // clip wanted
  std::string clipText;            // " -ss S -t D " when part, else empty
  tl::DeliveryExpectation expect;  // what the output must hold, when known before the run
  // Without a clip nothing can be refused before the run: the source is
  // looked at only once its output is there, so that no tool waits for it.
  bool lookAtSourceLater = false;
  std::string sourcePath;  // the file as the user gave it
  ConversionAsk ask;
};

// A job's values, copied into its thread when it starts.
struct ConvertJobValues {
  ConvertPipeline m_pipeline = ConvertPipeline::Plain;
  std::string m_strArgs;         // argument text of the first FFmpeg run
  std::string m_strJobOutput;    // quoted output the tool writes: a temporary of the final name
  std::string m_strFinalOutput;  // unquoted final name, taken by the temporary on a clean end
  std::string m_strJobInput;     // FLV: the two-input text; AAC: the quoted input
  int m_nJobFormat = -1;
  std::string m_strJobExt;
  bool m_bJobPart = false;
  std::string m_strJobPartArgs;
  tl::DeliveryExpectation m_expect;   // what the output must hold to be delivered
  bool m_bLookAtSourceLater = false;  // m_expect comes from a look at m_strSourcePath at delivery
  std::string m_strSourcePath;
  ConversionAsk m_ask;
};

// --- Command texts (pure) ---------------------------------------------------

// " -ss " + start + " -t " + duration + " ".
std::string BuildClipText(const std::string& start, const std::string& duration);

// Replaces the clip placeholder that BuildConvertArgs put before output (and
// only that one: a "$$PART$$" inside a file name stays as it is).
std::string FillClipPlaceholder(const std::string& args, const std::string& output, const std::string& clip);

// Plain: BuildConvertArgs(quoted input, quoted output, format), clip filled.
std::string BuildPlainArgs(const std::string& quotedInput, const std::string& quotedOutput, int format,
                           const std::string& clip);

// The FLV pipeline's temporary video, relative to the application folder.
std::string FlvTempVideo(const std::string& outputExt);  // "./video/_v4" + ext
// First FLV run: the whole file, video only (" -an" after the profile's
// "-y"), into the temporary video.
std::string BuildFlvFirstArgs(const std::string& quotedInput, const std::string& outputExt, int format);
// "-i \"./video/_v4.mp3\" -i \"./video/_v4" + ext + "\"".
std::string BuildFlvInputText(const std::string& outputExt);
// Second FLV run: side audio and temporary video into the output, clip
// (or empty) filled; without side audio its input is left out.
std::string BuildFlvSecondArgs(const std::string& jobInput, const std::string& jobOutput, int format,
                               const std::string& clip, bool sideAudio);

// AAC: " -i _tmp982203.wav " + clip + " -y" + "  " + output.
std::string BuildAacArgs(const std::string& jobOutput, const std::string& clip);

// True for an output extension whose container holds sound only (".mp3",
// ".wav", ".aac", ".ac3", ".m4a", any case). Such a target needs no video run.
bool IsAudioOnlyExtension(const std::string& outputExt);

// --- Preparation and jobs (the job's thread) ------------------------------

ConvertJobValues PreparePlainJob(const ConvertFileRequest& request);
ConvertJobValues PrepareFlvJob(const ConvertFileRequest& request);
ConvertJobValues PrepareAacJob(const ConvertFileRequest& request);

// True when the side audio file in workDir can be read and holds at least
// 512 bytes.
bool HasSideAudio(const std::string& workDir);

// How a file's runs ended: one failed run fails the file; a stopped last
// run stops it. failedRuns counts the failed tool runs.
struct ConvertFileOutcome {
  enum Kind { Converted, Failed, Stopped };
  Kind kind = Converted;
  int failedRuns = 0;
  std::string why;  // a failure's reason, the failing run's last line
};

// Run a prepared job in context; the output appears under its final name
// only after a clean last run, and the job's working files are gone when it
// returns.
ConvertFileOutcome ConvertFileJob(const ConvertJobValues& job, ConvertJobContext& context);
ConvertFileOutcome ConvertFlvJob(const ConvertJobValues& job, ConvertJobContext& context);
ConvertFileOutcome ConvertAacJob(const ConvertJobValues& job, ConvertJobContext& context);
ConvertFileOutcome RunConvertJob(const ConvertJobValues& job, ConvertJobContext& context);  // by m_pipeline
