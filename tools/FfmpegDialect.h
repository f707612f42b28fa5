#pragma once
// The program writes its FFmpeg command lines in the dialect of the FFmpeg of
// around 2009 (-sameq, bare kbit/s numbers, libfaac, libamr_nb). codec.dll
// turns one such argument list into one that the installed FFmpeg accepts
// with the same meaning. Pure: argument list in, argument list out.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tl {

// Whether the installed ffmpeg has an encoder of that name. Asked only when
// the answer changes the translation, since asking costs an ffmpeg run.
using EncoderQuery = std::function<bool(const std::string& encoder)>;

// args: the arguments after the program name. The last one is the output
// file. A list without "-i" is no conversion (-version, -encoders) and is
// returned unchanged.
std::vector<std::string> TranslateFfmpegArgs(const std::vector<std::string>& args, const EncoderQuery& hasEncoder);

// The name under which ffmpeg opens exactly the file called name: "file:" is
// put before a name that ffmpeg would otherwise read as an option ("-x.mp4")
// or as a protocol ("pipe:1", "a:b.avi").
std::string FfmpegFileName(const std::string& name);

// Whether an input, named as ffmpeg opens it, has a sound track; nullopt
// when that cannot be told.
using SoundQuery = std::function<std::optional<bool>(const std::string& input)>;

// For a run of args that failed: the reason to give as its last line when
// the target holds sound only and no input has sound; else the empty text.
// Asks hasSound about each input only for such a target.
std::string ExplainFfmpegFailure(const std::vector<std::string>& args, const SoundQuery& hasSound);

// True for an option that is followed by a value.
bool FfmpegOptionTakesValue(const std::string& option);

}  // namespace tl
