/*
 * Prepares and scans the words of a command line before a command parses them, keeping their
 * order.
 */
#include "cli/CliWords.h"

namespace tl {

std::vector<std::string> SplitOptionValues(const std::vector<std::string>& words, const std::set<std::string>& valued) {
  std::vector<std::string> split;
  bool optionsEnded = false;
  for (const std::string& word : words) {
    const size_t equals = word.find('=');
    optionsEnded = optionsEnded || word == "--";
    if (optionsEnded || word.rfind("--", 0) != 0 || equals == std::string::npos ||
        valued.count(word.substr(0, equals)) == 0) {
      split.push_back(word);
      continue;
    }
    // Only the first "=" splits: "--out=a=b" gives "--out" and "a=b", and "--out=" gives "--out"
    // and an empty value.
    split.push_back(word.substr(0, equals));
    split.push_back(word.substr(equals + 1));
  }
  return split;
}

bool AsksForHelp(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (word == "--") return false;
    if (word == "--help" || word == "-h") return true;
  }
  return false;
}

}  // namespace tl
