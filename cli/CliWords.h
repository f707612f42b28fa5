#pragma once
// How tesselink-cli reads the words of its command line, for every command.
#include <set>
#include <string>
#include <vector>

namespace tl {

// "--name=value" becomes "--name" and "value" for each option named in
// valued, as getopt_long reads it; "--clip=10 5" reads as "--clip 10 5".
// Words after "--" are files and stay as they are, as does any other word.
std::vector<std::string> SplitOptionValues(const std::vector<std::string>& words, const std::set<std::string>& valued);

// Whether "--help" or "-h" comes before any "--".
bool AsksForHelp(const std::vector<std::string>& words);

}  // namespace tl
