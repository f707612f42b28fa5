// A German desktop (LANG=de_DE.UTF-8) read as a screen reader reads it:
// every control of the three windows the user meets has a German name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QWidget>
#include <memory>
#include <set>

#include "app/widgets/MainTemplate.h"
#include "convert/widgets/ConvertDlg.h"
#include "convert/widgets/ConvertTemplate.h"
#include "dvd/widgets/DvdRipDlg.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/Paths.h"
#include "platform/widgets/DialogBase.h"
#include "tests/support/GermanDesktop.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

// German uses these English words as they are.
const std::set<QString> kSameInGerman{QStringLiteral("Audio"), QStringLiteral("Start"), QStringLiteral("Tesselink")};

// What a screen reader says for the control: its accessible name, else
// its own text.
QString SpokenName(const QWidget& control) {
  if (!control.accessibleName().isEmpty()) return control.accessibleName();
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  return {};
}

// Every control the template names or gives a text, read from the window,
// against its English source text.
int ExpectGerman(const tl::CDialogBase& window, const tl::DialogTemplate& english) {
  int read = 0;
  for (const tl::ControlTemplate& control : english.controls) {
    std::string source = control.text;
    for (const tl::ControlName& name : english.names) {
      if (name.id == control.id) source = name.name;
    }
    if (source.empty()) continue;
    const QWidget* widget = window.GetDlgItem(control.id);
    EXPECT_NE(widget, nullptr) << control.id;
    if (widget == nullptr) continue;
    const QString spoken = SpokenName(*widget);
    EXPECT_FALSE(spoken.isEmpty()) << source;
    if (!kSameInGerman.contains(spoken)) {
      EXPECT_NE(spoken.toStdString(), source) << "left in English in " << english.context;
    }
    ++read;
  }
  return read;
}

class GermanNames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tl::test::SetGermanDesktopLanguage();
    tl::test::GuiApp("GermanNames_gui_test");
    ASSERT_EQ(tl::test::InstallDesktopLanguage(), QStringLiteral("de"));
  }
  tl::test::TempDir m_app;
};

TEST_F(GermanNames, EveryControlOfEveryWindowSpeaksGerman) {
  g_strAppDir = m_app.path();
  int read = 0;
  tl::CDialogBase main(MainDialogTemplate());
  main.Create(nullptr);
  read += ExpectGerman(main, MainDialogTemplate());
  auto converter = std::make_unique<CConvertDlg>();
  converter->Create(nullptr);
  read += ExpectGerman(*converter, ConvertDialogTemplate());
  EXPECT_EQ(converter->windowTitle(), QStringLiteral("Video- & Audio-Konverter"));
  auto ripper = std::make_unique<CDvdRipDlg>();
  ripper->Create(nullptr);
  read += ExpectGerman(*ripper, DvdRipDialogTemplate());
  EXPECT_EQ(ripper->windowTitle(), QStringLiteral("DVD-Ripper"));
  // The main window's 5 buttons, the converter's 11 named controls and
  // the ripper's 17.
  EXPECT_GE(read, 30);
}

// Qt's own texts of the standard dialogs follow too, where Debian ships them.
TEST_F(GermanNames, StandardDialogsSpeakGermanToo) {
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
}

}  // namespace
