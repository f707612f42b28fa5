#pragma once
// What the converter window's tests share.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "convert/widgets/ConvertDlg.h"

namespace tl::test {

// Creates the window, waits past its first-format tick (timer 0), opens it
// for video as the main window does (with its title, when given) and shows
// it; call it under ASSERT_NO_FATAL_FAILURE, with the program's folders set.
inline void ShowConverter(CConvertDlg& dlg, const std::string& title = "") {
  dlg.Create(nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dlg.HasTimer(0); }, 10000));
  g_nConvertMode = kConvertModeVideo;
  dlg.OnConverterMode();
  if (!title.empty()) dlg.SetWindowText(title);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
}

}  // namespace tl::test
