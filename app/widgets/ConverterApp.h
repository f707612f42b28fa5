#pragma once
// CConverterApp: the windowed program's start and end. InitInstance
// measures the display, makes sure this is the only instance, records the
// application folder and runs the splash, inside whose loop the whole run
// takes place; it returns false, as there is no loop of its own to enter.
// ExitInstance gives the single-instance lock back.
//
// UI thread only; a QApplication must exist.
#include <memory>
#include <string>
#include <vector>

#include "app/InstanceLock.h"
#include "app/widgets/InstanceChannel.h"

class CConverterApp {
 public:
  CConverterApp() = default;
  virtual ~CConverterApp() = default;
  CConverterApp(const CConverterApp&) = delete;
  CConverterApp& operator=(const CConverterApp&) = delete;

  // A second instance ends here with exit code 0, showing nothing; files on
  // its command line are handed to the running instance first (exit code 1,
  // with a message, when it does not take them all: also when its window's
  // end has begun, as it then takes no more). The first instance opens its
  // own files in the converter.
  virtual bool InitInstance();
  // Returns the program's exit code.
  virtual int ExitInstance();

  // Opens url in a browser (app/BrowserLauncher.h); above 32 when one was
  // started.
  // Reads the screen's logical resolution into the display metrics
  // (g_bLargeFonts, g_dSkinScaleX, g_dSkinScaleY). UI thread only.
  static void MeasureDisplay();
  static int OpenUrl(const std::string& url, int showMode);
  // A value of the desktop's association table (app/BrowserLauncher.h).
  static int ReadRegDefaultValue(const std::string& subkey, std::string& value);

  tl::CInstanceLock m_hMutex;
  // Where later starts hand their files; listens while the lock is held.
  std::unique_ptr<tl::CInstanceChannel> m_channel;

 private:
  void AcquireInstanceOrHandOver(const std::vector<std::string>& files);
  // A second start without files: the running window comes forward; this
  // process ends.
  [[noreturn]] void BringRunningInstanceForward();
};
