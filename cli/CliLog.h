#pragma once
// The log window of the command-line front end: each text the workers show
// is written to a stream as it comes, nothing is kept (a batch may print a
// lot). Tool output passes through byte for byte; the program's own texts
// (the end banners and the texts named at construction) stand on lines of
// their own. Any thread may call SetText.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Controls.h"

namespace tl {

class CCliLog : public ILogWindow {
 public:
  // ownTexts: beginnings of the program's own texts, besides the banners.
  CCliLog(std::FILE* stream, std::vector<std::string> ownTexts);
  void SetText(const std::string& text) override;
  // A line of the program's own, on a line of its own.
  void WriteOwnLine(const std::string& line);

 private:
  bool IsOwnText(const std::string& text) const;

  std::FILE* m_stream;
  std::vector<std::string> m_ownTexts;
  std::mutex m_mutex;
  bool m_atLineStart = true;  // guarded by m_mutex
};

}  // namespace tl
