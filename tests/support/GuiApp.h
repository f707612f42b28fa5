#pragma once
// The one QApplication of a widget test program, made on first use; it runs
// offscreen unless QT_QPA_PLATFORM says otherwise. Header-only.
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

namespace tl::test {

// Each test program keeps its settings and saved state in folders of its
// own, so tests that CTest runs side by side never read each other's
// choices (a jobs setting written by one test changed another's batch).
class PrivateSettingsHome {
 public:
  PrivateSettingsHome() {
    char pattern[] = "/tmp/tesselink-gui-test-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    m_root = pattern;
    setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (m_root + "/state").c_str(), 1);
  }
  ~PrivateSettingsHome() {
    std::error_code ec;
    if (!m_root.empty()) std::filesystem::remove_all(m_root, ec);
  }

 private:
  std::string m_root;
};

// programName becomes argv[0] of the application; only the first call's
// name counts.
inline QApplication& GuiApp(const char* programName) {
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  static PrivateSettingsHome home;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace tl::test
