/*
 * Fills in-memory controls once, in the constructor, and swaps them in and out of the global
 * pointers through which the worker finds its controls. Since those pointers refer to members,
 * this object must live until Unpublish has run.
 */
#include "convert/BatchControls.h"

#include <utility>

#include "convert/ConvertProfiles.h"
#include "convert/ConvertWorker.h"

namespace {

// Compare and store are one atomic step, so a pointer that someone else has published meanwhile
// stays. A mismatch overwrites expected, hence the local copy.
template <class Interface, class Ours>
void HandBack(std::atomic<Interface*>& target, Ours* ours, Interface* theirs) {
  Interface* expected = ours;
  target.compare_exchange_strong(expected, theirs);
}

}  // namespace

CBatchControls::CBatchControls(std::vector<std::string> files, int format, bool part, tl::IListControl* shownList)
    : m_files(std::move(files), shownList), m_part(part ? 1 : 0), m_bPart(part) {
  for (const std::string& name : GetConvertProfileNames()) m_format.AddString(name);
  m_format.SetCurSel(format);
}

void CBatchControls::Publish() {
  g_pFileList = &m_files;
  g_pFormatCombo = &m_format;
  g_pPartCheck = &m_part;
}

void CBatchControls::Unpublish(tl::IListControl* files, tl::IListControl* format, tl::ICheckControl* part) {
  HandBack(g_pFileList, static_cast<tl::IListControl*>(&m_files), files);
  HandBack(g_pFormatCombo, static_cast<tl::IListControl*>(&m_format), format);
  HandBack(g_pPartCheck, static_cast<tl::ICheckControl*>(&m_part), part);
}
