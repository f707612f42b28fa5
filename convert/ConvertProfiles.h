#pragma once
// The converter's 28 target formats: display name, output extension and the
// FFmpeg option text placed between input and output.
#include <string>
#include <vector>

struct ConvertProfile {
  const char* displayName;
  const char* extension;  // three characters, no dot
  const char* options;
};

inline constexpr int kConvertProfileCount = 28;

// The profile at index, or nullptr outside 0..27.
const ConvertProfile* GetConvertProfile(int index);

// " -i " + input + " " + options + " $$PART$$" + "  " + output; the empty
// text for an index outside 0..27. Input and output are inserted unchanged.
std::string BuildConvertArgs(const std::string& input, const std::string& output, int index);

// The profile's extension without the dot, or the empty text outside 0..27.
std::string GetConvertExtension(int index);

// Display names in index order, as the format list shows them.
std::vector<std::string> GetConvertProfileNames();
