#pragma once
// The extensions of the video and audio types the converter takes: those of
// the media types its desktop entry names, the same list the command line's
// completion offers. Lower case; compared without regard to case.
#include <string>
#include <vector>

const std::vector<std::string>& ConvertInputExtensions();
