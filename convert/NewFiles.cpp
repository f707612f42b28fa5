/*
 * Puts the listed paths in a set first, so one insert per path drops listed ones and repeats
 * alike.
 */
#include "convert/NewFiles.h"

#include <set>

std::vector<std::string> NewFilesOnly(const std::vector<std::string>& paths, const std::vector<std::string>& listed) {
  std::set<std::string> seen(listed.begin(), listed.end());
  std::vector<std::string> fresh;
  for (const std::string& path : paths) {
    if (seen.insert(path).second) fresh.push_back(path);
  }
  return fresh;
}
