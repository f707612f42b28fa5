#pragma once
// What a probe learns of a disc, as one comparable value, and the parse of a
// tool's output delivered in given reads.
#include <string>
#include <string_view>
#include <vector>

#include "dvd/DvdDiscInfo.h"
#include "dvd/DvdIdentifyParser.h"

namespace tl::test {

struct DiscTables {
  DvdDiscInfo disc;
  bool sawTitles = false;
  bool operator==(const DiscTables&) const = default;
};

inline DiscTables ParseInReads(const std::vector<std::string_view>& reads) {
  CDvdIdentifyReader reader;
  for (std::string_view read : reads) reader.Feed(read);
  reader.Finish();
  return {reader.Disc(), reader.SawTitles()};
}

// Every split of output into two reads at a byte up to lastCut (all of them
// by default), then reads of several fixed sizes over the whole (so that
// every line is cut somewhere, many at once): the first read pattern whose
// tables differ from whole's, or "" when none does.
inline std::string FirstCutThatDiffers(std::string_view output, const DiscTables& whole,
                                       std::size_t lastCut = std::string_view::npos) {
  for (std::size_t cut = 0; cut <= output.size() && cut <= lastCut; ++cut)
    if (!(ParseInReads({output.substr(0, cut), output.substr(cut)}) == whole))
      return "reads cut at byte " + std::to_string(cut);
  for (std::size_t size : {1, 2, 3, 5, 7, 11, 13, 64, 4095}) {
    std::vector<std::string_view> reads;
    for (std::size_t at = 0; at < output.size(); at += size) reads.push_back(output.substr(at, size));
    if (!(ParseInReads(reads) == whole)) return "reads of " + std::to_string(size) + " bytes";
  }
  return "";
}

}  // namespace tl::test
