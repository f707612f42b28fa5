#pragma once
// The one QApplication of a widget test program, made on first use; it runs
// offscreen unless QT_QPA_PLATFORM says otherwise. Header-only.
#include <QApplication>
#include <string>

namespace tl::test {

// programName becomes argv[0] of the application; only the first call's
// name counts.
inline QApplication& GuiApp(const char* programName) {
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace tl::test
