#pragma once
// One file's log as its job's tools and imports see it: every call is told
// to the batch's events under the file's index.
#include "convert/BatchEvents.h"
#include "platform/Controls.h"

class CFileLog : public tl::ILogWindow {
 public:
  CFileLog(IConvertBatchEvents& events, int index) : m_events(events), m_index(index) {}
  void SetText(const std::string& text) override { m_events.FileText(m_index, text); }
  void ToolOutput(std::string_view chunk) override { m_events.FileToolOutput(m_index, chunk); }
  void RunBegan(tl::RunKind kind, const std::string& file) override { m_events.FileRunBegan(m_index, kind, file); }
  void RunEnded(tl::RunKind kind, tl::RunEnd end, const std::string& why) override {
    m_events.FileRunEnded(m_index, kind, end, why);
  }
  void ImportBegan(const std::string& file) override { m_events.FileImportBegan(m_index, file); }
  void ImportEnded(const std::string& file, bool ok, const std::string& why) override {
    m_events.FileImportEnded(m_index, file, ok, why);
  }

 private:
  IConvertBatchEvents& m_events;
  const int m_index;
};
