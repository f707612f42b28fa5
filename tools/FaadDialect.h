#pragma once
// faad.dll's command line, "-o _tmp982203.wav INPUT", is what FAAD 2.10
// takes too; what the adapter adds is a safe input name and a truthful
// result, since faad exits 0 after decoding nothing.
#include <string>
#include <vector>

namespace tl {

// args: the arguments after the program name. Puts "--" before the input
// file, so that a name beginning with '-' is read as a file.
std::vector<std::string> TranslateFaadArgs(const std::vector<std::string>& args);

// The WAV file the run writes (the value of -o) when it writes one: empty
// for raw, ADTS or standard-output runs and when -o is missing.
std::string FaadWavFile(const std::vector<std::string>& args);

// The input file: the last word that is not an option or an option's value.
std::string FaadInputFile(const std::vector<std::string>& args);

// For an input that faad cannot decode (an MP4 that also holds video gives
// it an empty WAV): the program that decodes it instead ("ffmpeg") and the
// arguments of that run, which writes the same kind of WAV (16-bit PCM).
const char* FallbackDecoder();
std::vector<std::string> FfmpegWavFallbackArgs(const std::string& input, const std::string& wav);

// True when a WAV file's first bytes show a data chunk and the file holds
// at least one byte after its header. header: the file's first bytes (up to
// 64 KiB); fileSize: its whole size.
bool WavHasSamples(const std::string& header, unsigned long long fileSize);

}  // namespace tl
