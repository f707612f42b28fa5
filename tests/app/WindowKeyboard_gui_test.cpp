// The three skinned windows driven from the keyboard alone, and read as a
// screen reader reads them (offscreen): the accessible name of every control
// and window, Tab and Shift+Tab through the reading order without a dead
// stop, a visible focus on every stop, the arrow keys in the ripper's radio
// group, Space on a skin button, and the hover look going when the window is
// covered, hidden or the button disabled.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/MainDlg.h"
#include "convert/widgets/ConvertDlg.h"
#include "dvd/widgets/DvdRipDlg.h"
#include "platform/MemoryControls.h"
#include "skin/DisplayMetrics.h"
#include "skin/widgets/SkinButton.h"
#include "tests/support/GuiApp.h"
#include "tests/support/TestSupport.h"

namespace {

enum class Win { Main, Converter, Ripper };

QApplication& App() {
  // A runtime and settings folder of our own, never the user's.
  static tl::test::TempDir* runtime = new tl::test::TempDir();
  qputenv("XDG_RUNTIME_DIR", runtime->path().c_str());
  qputenv("XDG_CONFIG_HOME", (runtime->path() + "/config").c_str());
  QApplication& app = tl::test::GuiApp("WindowKeyboard_gui_test");
  QApplication::setQuitOnLastWindowClosed(false);
  return app;
}

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

class WindowKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(96, 96));
    m_main = std::make_unique<CMainDlg>();
    m_main->Create(nullptr);
    ASSERT_TRUE(m_main->isVisible());
    // The tool windows' first timers set their initial state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Ripper()->IsDlgButtonChecked(1069) == 1; }, 5000));
    m_main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
  }
  void TearDown() override { m_main.reset(); }

  tl::CDialogBase* Converter() const { return m_main->m_pConvertDlg; }
  tl::CDialogBase* Ripper() const { return m_main->m_pDvdRipDlg; }
  tl::CDialogBase* Window(Win w) const {
    switch (w) {
      case Win::Converter:
        return Converter();
      case Win::Ripper:
        return Ripper();
      case Win::Main:
        break;
    }
    return m_main.get();
  }

  // Opens w as its button in the main window does, and waits until it
  // has the keyboard.
  tl::CDialogBase* Open(Win w) {
    if (w == Win::Converter) {
      m_main->OnOpenConverter(kConvertModeVideo, "Video File Converter");
    } else if (w == Win::Ripper) {
      m_main->OnDvdRipper();
    }
    tl::CDialogBase* window = Window(w);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 5000));
    return window;
  }

  int FocusedId(const tl::CDialogBase* window) const { return window->GetDlgCtrlID(QApplication::focusWidget()); }

  std::unique_ptr<CMainDlg> m_main;
};

TEST_F(WindowKeyboard, EveryControlAndWindowHasItsAccessibleName) {
  struct Case {
    Win window;
    int id;
    const char* name;
  };
  const Case cases[] = {
      // The main window's buttons: the captions of their pictures.
      {Win::Main, 1102, "Tesselink"},
      {Win::Main, 1104, "DVD Ripper"},
      {Win::Main, 1106, "Convert unplayable files"},
      {Win::Main, 1109, "Extract audio from video"},
      {Win::Main, 2, "Exit"},
      // The converter: button and static texts, the painted labels.
      {Win::Converter, 1, "Start"},
      {Win::Converter, 2, "Close"},
      {Win::Converter, 1053, "Specify output folder"},
      {Win::Converter, 1054, "Browse ..."},
      {Win::Converter, 1006, "Video Format"},
      {Win::Converter, 1005, "Log"},
      {Win::Converter, 1062, "Convert a part of video (in second)"},
      {Win::Converter, 1063, "Start Time"},
      {Win::Converter, 1064, "Duration"},
      {Win::Converter, 1098, "Convert a part of video (in second)"},
      {Win::Converter, 1065, "Add to music library"},
      {Win::Converter, 1066, "Add to music library"},
      {Win::Converter, 1014, "Input files"},
      // The ripper.
      {Win::Ripper, 1, "Rip"},
      {Win::Ripper, 2, "Close"},
      {Win::Ripper, 1071, "Specify output folder"},
      {Win::Ripper, 1072, "Browse ..."},
      {Win::Ripper, 1056, "Insert a DVD disc and click me"},
      {Win::Ripper, 1069, "Rip whole DVD"},
      {Win::Ripper, 1070, "Rip a part of DVD"},
      {Win::Ripper, 1006, "Title"},
      {Win::Ripper, 1076, "Title :"},
      {Win::Ripper, 1008, "Angle"},
      {Win::Ripper, 1009, "Audio"},
      {Win::Ripper, 1010, "Video Format"},
      {Win::Ripper, 1074, "Add to music library"},
      {Win::Ripper, 1075, "Add to music library"},
      {Win::Ripper, 1011, "Chapter"},
      {Win::Ripper, 1077, "Chapter :"},
      {Win::Ripper, 1012, "Subtitle"},
      {Win::Ripper, 1073, "Log"},
      {Win::Ripper, 1007, "DVD Drive"},
      {Win::Ripper, 1013, "Size"},
  };
  std::vector<std::pair<Win, int>> seen;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    QWidget* control = Window(c.window)->GetDlgItem(c.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(AccessibleName(control).toStdString(), c.name);
    seen.emplace_back(c.window, c.id);
  }
  // The table holds every control of the three templates.
  for (Win w : {Win::Main, Win::Converter, Win::Ripper}) {
    for (const tl::ControlTemplate& control : Window(w)->Template().controls) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), std::pair{w, control.id}), seen.end()) << control.id;
    }
  }

  EXPECT_EQ(AccessibleName(m_main.get()), "Tesselink v2.1");
  EXPECT_EQ(AccessibleName(Ripper()), "DVD Ripper");
  EXPECT_EQ(AccessibleName(Converter()), "Video & Audio Converter");
  Open(Win::Converter);
  EXPECT_EQ(AccessibleName(Converter()), "Video File Converter");
  m_main->OnOpenConverter(kConvertModeAudio, "Extract Audio from Video");
  EXPECT_EQ(AccessibleName(Converter()), "Extract Audio from Video");
}

TEST_F(WindowKeyboard, TabVisitsTheReadingOrderWithAVisibleFocusAndWraps) {
  struct Case {
    const char* what;
    Win window;
    bool partMode;
    std::vector<int> order;  // from the first control; Tab after the last wraps to the first
  };
  // Rows from top to bottom, each from left to right, as the windows look.
  const Case cases[] = {
      {"main window", Win::Main, false, {1106, 1104, 1109, 2, 1102}},
      // The log (1005), the static 1098 and the hidden library box take no
      // stop; Start Time and Duration none while their part is unticked.
      {"converter, whole files", Win::Converter, false, {1014, 1053, 1054, 1006, 1062, 1, 2}},
      {"converter, a part", Win::Converter, true, {1014, 1053, 1054, 1006, 1062, 1063, 1064, 1, 2}},
      // Whole disc: the ticked radio 1069 is the group's stop; title,
      // chapter and the library box are hidden; the log takes no stop.
      {"ripper, whole disc", Win::Ripper, false, {1007, 1056, 1071, 1072, 1010, 1069, 1009, 1012, 1013, 1008, 1, 2}},
      // A part: 1070 is the stop now, and title and chapter are shown.
      {"ripper, a part",
       Win::Ripper,
       true,
       {1007, 1056, 1071, 1072, 1010, 1070, 1006, 1011, 1009, 1012, 1013, 1008, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tl::CDialogBase* window = Open(c.window);
    if (c.partMode && c.window == Win::Ripper) {
      window->GetDlgItem(1069)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(window->GetDlgItem(1069), Qt::Key_Down);
      ASSERT_EQ(window->IsDlgButtonChecked(1070), 1);
    }
    if (c.partMode && c.window == Win::Converter) {
      window->GetDlgItem(1062)->setFocus(Qt::TabFocusReason);
      QTest::keyClick(window->GetDlgItem(1062), Qt::Key_Space);
      ASSERT_EQ(window->IsDlgButtonChecked(1062), 1);
    }
    // Into the first stop by the keyboard, which is when a drop-down list
    // shows its focus.
    window->GetDlgItem(c.order.back())->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FocusedId(window) == c.order.back(); }, 5000));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusedId(window), c.order.front());

    // Each stop, focused, looks different from itself a stop later.
    std::vector<int> visited{FocusedId(window)};
    QImage focused = window->GetDlgItem(visited.back())->grab().toImage();
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      QWidget* before = QApplication::focusWidget();
      QTest::keyClick(before, Qt::Key_Tab);
      EXPECT_NE(before->grab().toImage(), focused) << "no visible focus on " << visited.back();
      visited.push_back(FocusedId(window));
      focused = QApplication::focusWidget()->grab().toImage();
    }
    std::vector<int> expected = c.order;
    expected.push_back(c.order.front());
    EXPECT_EQ(visited, expected);

    // Shift+Tab goes back the same way.
    std::vector<int> back{FocusedId(window)};
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
      back.push_back(FocusedId(window));
    }
    std::vector<int> reversed{c.order.front()};
    reversed.insert(reversed.end(), c.order.rbegin(), c.order.rend());
    EXPECT_EQ(back, reversed);

    if (c.partMode && c.window == Win::Ripper) {
      QTest::keyClick(window->GetDlgItem(1070), Qt::Key_Up);
    }
    if (c.partMode && c.window == Win::Converter) {
      QTest::keyClick(window->GetDlgItem(1062), Qt::Key_Space);
    }
    if (window != m_main.get()) {
      // Closing hands the keyboard back to the main window.
      window->hide();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == m_main.get(); }, 5000));
    }
  }
}

TEST_F(WindowKeyboard, ArrowKeysTickTheRipperRadiosAndShowThePartControls) {
  tl::CDialogBase* ripper = Open(Win::Ripper);
  const auto partShown = [&] { return ripper->GetDlgItem(1006)->isVisible() && ripper->GetDlgItem(1011)->isVisible(); };
  ripper->GetDlgItem(1069)->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return FocusedId(ripper) == 1069; }, 5000));
  ASSERT_FALSE(partShown());

  struct Step {
    Qt::Key key;
    int focused;
    bool partMode;
  };
  // Down and Right go ahead, Up and Left back, round the group's end.
  const Step steps[] = {{Qt::Key_Down, 1070, true},
                        {Qt::Key_Down, 1069, false},
                        {Qt::Key_Left, 1070, true},
                        {Qt::Key_Up, 1069, false},
                        {Qt::Key_Right, 1070, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.focused);
    QTest::keyClick(QApplication::focusWidget(), s.key);
    EXPECT_EQ(FocusedId(ripper), s.focused);
    EXPECT_EQ(ripper->IsDlgButtonChecked(s.focused), 1);
    EXPECT_EQ(ripper->IsDlgButtonChecked(s.focused == 1069 ? 1070 : 1069), 0);
    EXPECT_EQ(partShown(), s.partMode);
  }
}

TEST_F(WindowKeyboard, SpacePressesAFocusedSkinButtonOnceAndEnterKeepsItsDialogMeaning) {
  auto* dvdButton = qobject_cast<CSkinButton*>(m_main->GetDlgItem(1104));
  ASSERT_NE(dvdButton, nullptr);
  dvdButton->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return dvdButton->hasFocus(); }, 5000));
  QSignalSpy clicks(dvdButton, &QAbstractButton::clicked);

  // Enter is the window's OK, which does nothing in the main window.
  QTest::keyClick(dvdButton, Qt::Key_Return);
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(Ripper()->isVisible());

  // A held space bar: the command runs once, on release.
  for (bool repeat : {false, true, true}) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", repeat);
    QCoreApplication::sendEvent(dvdButton, &down);
  }
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_FALSE(Ripper()->isVisible());
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(dvdButton, &up);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_TRUE(Ripper()->isVisible());

  // The ripper took the keyboard; Space on its Close hides it again.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Ripper()));
  QWidget* close = Ripper()->GetDlgItem(2);
  close->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return close->hasFocus(); }, 5000));
  QTest::keyClick(close, Qt::Key_Space);
  EXPECT_FALSE(Ripper()->isVisible());
  // The keyboard is back with the main window.
  EXPECT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
}

TEST_F(WindowKeyboard, TheHoverLookGoesWhenThePointerLeavesWithoutALeaveEvent) {
  struct Case {
    const char* what;
    std::function<void()> leave;
    std::function<void()> restore;
  };
  auto* button = qobject_cast<CSkinButton*>(m_main->GetDlgItem(1106));
  ASSERT_NE(button, nullptr);
  const Case cases[] = {
      {"another window covers it and takes the keyboard", [&] { m_main->OnDvdRipper(); },
       [&] {
         Ripper()->hide();
         m_main->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
       }},
      {"the window is hidden", [&] { m_main->hide(); },
       [&] {
         m_main->show();
         m_main->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(m_main.get()));
       }},
      {"the button is disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
  };
  // Nothing of the focus mark in the pictures compared.
  m_main->GetDlgItem(1102)->setFocus(Qt::TabFocusReason);
  const auto look = [&] { return button->grab().toImage(); };
  const QImage normal = look();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(button, &enter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->m_nFadeLevel == tl::kFadeLevelMax; }, 5000));
    ASSERT_NE(look(), normal);

    c.leave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->m_nFadeLevel == tl::kFadeLevelMin; }, 5000));
    EXPECT_FALSE(button->m_bHover);
    EXPECT_FALSE(button->m_bPointerInside);
    c.restore();
    EXPECT_EQ(look(), normal);
  }
}

// The main window starts on its first button, not on the home-page link
// (Space right after the start would open the browser).
TEST_F(WindowKeyboard, TheMainWindowStartsOnItsFirstButton) {
  EXPECT_EQ(FocusedId(m_main.get()), 1106);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(FocusedId(m_main.get()), 1102);
}

TEST_F(WindowKeyboard, StartTimeAndDurationTakeNothingWhileTheirPartIsUnticked) {
  tl::CDialogBase* converter = Open(Win::Converter);
  QWidget* start = converter->GetDlgItem(1063);
  QWidget* duration = converter->GetDlgItem(1064);
  EXPECT_FALSE(start->isEnabled());
  EXPECT_FALSE(duration->isEnabled());
  QTest::keyClicks(start, "12");
  EXPECT_EQ(converter->GetDlgItemText(1063), "");

  converter->GetDlgItem(1062)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(converter->GetDlgItem(1062), Qt::Key_Space);
  ASSERT_EQ(converter->IsDlgButtonChecked(1062), 1);
  EXPECT_TRUE(start->isEnabled());
  EXPECT_TRUE(duration->isEnabled());
  QTest::keyClick(start, Qt::Key_Backspace);
  QTest::keyClicks(start, "12");
  EXPECT_EQ(converter->GetDlgItemText(1063), "12");

  QTest::keyClick(converter->GetDlgItem(1062), Qt::Key_Space);
  EXPECT_FALSE(start->isEnabled());
  // A new opening of the converter unticks the part, and its fields go too.
  converter->GetDlgItem(1062)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(converter->GetDlgItem(1062), Qt::Key_Space);
  m_main->OnOpenConverter(kConvertModeAudio, "Extract Audio from Video");
  EXPECT_FALSE(duration->isEnabled());
}

// Enter in the file list, or in the open format list, never starts a batch:
// the open list takes its entry and closes; Enter in a field still starts.
TEST_F(WindowKeyboard, EnterInAListChoosesThereAndInAFieldStarts) {
  auto* converter = static_cast<CConvertDlg*>(Open(Win::Converter));
  std::vector<std::string> told;
  tl::CallbackMessageBox box([&](const std::string& text) { told.push_back(text); });
  tl::IMessageBox* before = converter->SetMessageBox(&box);
  auto* format = converter->GetDlgItemAs<QComboBox>(1006);
  ASSERT_TRUE(QTest::qWaitFor([&] { return format->currentIndex() == 0; }, 5000));

  QWidget* list = converter->GetDlgItem(1014);
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_TRUE(told.empty()) << told.front();

  format->setFocus(Qt::TabFocusReason);
  format->showPopup();
  ASSERT_TRUE(QTest::qWaitFor([&] { return format->view()->isVisible(); }, 5000));
  format->view()->setCurrentIndex(format->model()->index(3, 0));
  // Where the window system lets Enter through to the window rather than
  // to the open list.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(converter, &enter);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !format->view()->isVisible(); }, 5000));
  EXPECT_EQ(format->currentIndex(), 3);
  EXPECT_TRUE(told.empty()) << told.front();
  EXPECT_FALSE(converter->IsBatchWorking());

  // The folder field: Enter is Start, which has no file to convert.
  QWidget* folder = converter->GetDlgItem(1053);
  folder->setFocus(Qt::TabFocusReason);
  QTest::keyClick(folder, Qt::Key_Return);
  EXPECT_EQ(told.size(), 1u);
  converter->SetMessageBox(before);
}

}  // namespace
