/*
 * Sends a desktop notice about finished work unless its window is both visible and active.
 */
#include "platform/widgets/WorkEndNotice.h"

#include <QCoreApplication>
#include <QWidget>

#include "platform/widgets/DesktopNotice.h"
#include "platform/widgets/UiThread.h"

namespace tl {

bool NoticeWorkEnd(const QWidget& window, const char* summary, int converted, int failed, const std::string& folder) {
  Q_ASSERT(IsUiThread());
  if (window.isVisible() && window.isActiveWindow()) {
    return false;
  }
  // A summary without a catalogue entry under "Messages" goes out as it stands.
  SendDesktopNotice(QCoreApplication::translate("Messages", summary).toStdString(),
                    WorkEndNoticeBody(converted, failed, folder));
  return true;
}

}  // namespace tl
