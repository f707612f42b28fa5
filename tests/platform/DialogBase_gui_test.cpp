// The dialog base over real widgets (offscreen): controls from a template
// at their pixel places, ids, timers, Enter and Esc, modal results, the
// control kinds, binding a member button to an id, and the control
// interfaces called from a worker thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <thread>

#include "platform/widgets/ControlFactory.h"
#include "platform/widgets/DialogBase.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/QtControls.h"
#include "platform/widgets/UiThread.h"

namespace {

using namespace tl;
namespace S = tl::ControlStyle;

// QApplication keeps references to argc and argv, so both have to live as long as it does; hence
// the statics. Later calls return the same object, as a process may have just one.
QApplication& App() {
  static int argc = 1;
  static char name[] = "DialogBase_gui_test";
  static char* argv[] = {name, nullptr};
  // Has to happen before the constructor, which picks the platform plugin. A value already set in
  // the environment wins, so the tests can also run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Never destroyed: Qt's own globals may be gone by the time static
  // objects are, and the process ends right after the tests anyway.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

enum Id {
  kList = 1014,
  kFolder = 1053,
  kBrowse = 1054,
  kFormat = 1006,
  kPart = 1062,
  kLabel = 1098,
  kStart = 1063,
  kLog = 1005,
  kWhole = 1069,
  kPartRadio = 1070,
  kOtherRadio = 1080,
};

// The order of the entries matters as much as their values: the tab order and the radio groups
// both follow it. A control with kGroup opens a group that lasts until the next such control, so
// kWhole and kPartRadio are together, while kOtherRadio opens another that also takes in the list
// after it. Positions and sizes are dialog units, not pixels.
DialogTemplate TestTemplate() {
  DialogTemplate t;
  t.id = 188;
  t.cx = 285;
  t.cy = 338;
  t.controls = {
      {IDOK, ControlKind::PushButton, "Start", S::kTabStop | S::kDefault, {122, 300, 60, 12}, {}},
      {IDCANCEL, ControlKind::PushButton, "Close", S::kTabStop, {186, 300, 60, 12}, {}},
      {kFolder, ControlKind::Edit, "", S::kBorder | S::kAutoHScroll | S::kTabStop, {26, 127, 163, 12}, {}},
      {kBrowse, ControlKind::PushButton, "Browse ...", S::kTabStop, {194, 127, 43, 12}, {}},
      {kFormat, ControlKind::DropDownList, "", S::kVScroll | S::kTabStop, {97, 168, 143, 285}, {"WMV", "AVI", "MP3"}},
      {kLog, ControlKind::LogBox, "", S::kReadOnly | S::kAutoVScroll, {19, 258, 227, 36}, {}},
      {kPart, ControlKind::CheckBox, "", S::kAuto | S::kTabStop, {33, 194, 10, 10}, {}},
      {kStart, ControlKind::Edit, "", S::kNumber | S::kBorder | S::kTabStop, {79, 235, 40, 12}, {}},
      {kLabel, ControlKind::Static, "Convert a part of video (in second)", S::kNone, {47, 195, 184, 35}, {}},
      {kWhole, ControlKind::RadioButton, "", S::kAuto | S::kGroup | S::kTabStop, {32, 133, 10, 8}, {}},
      {kPartRadio, ControlKind::RadioButton, "", S::kAuto, {32, 150, 10, 8}, {}},
      {kOtherRadio, ControlKind::RadioButton, "", S::kAuto | S::kGroup, {60, 150, 10, 8}, {}},
      {kList, ControlKind::ListBox, "", S::kSorted | S::kNotify | S::kVScroll | S::kBorder, {26, 72, 211, 37}, {}},
  };
  return t;
}

// Records what reaches the overridables.
class TestDlg : public CDialogBase {
 public:
  explicit TestDlg(DialogTemplate t = TestTemplate(), QWidget* parent = nullptr) : CDialogBase(std::move(t), parent) {}

  // One shared record in order of arrival, compared whole by most tests, so an extra or missing
  // call shows as well as a wrong one.
  std::vector<std::string> events;
  // Kept apart from events, so that the number of ticks, which depends on timing, does not disturb
  // the exact comparisons.
  std::vector<int> timerTicks;
  QPushButton* bindOnInit = nullptr;  // bound to kBrowse by DoDataExchange
  int endFromTimer = 0;               // a timer tick with this id ends the dialog
  bool controlsSeenInInit = false;

 protected:
  // The member has to be set before Create, which brings about this exchange; with null the
  // template's own button stays.
  void DoDataExchange() override {
    if (bindOnInit != nullptr) {
      DdxControl(kBrowse, *bindOnInit);
    }
  }
  bool OnInitDialog() override {
    CDialogBase::OnInitDialog();
    // Evaluated inside the init call because both halves can change later: the controls must
    // already exist while the dialog is still hidden.
    controlsSeenInInit = GetDlgItem(kList) != nullptr && !isVisible();
    events.push_back("init");
    return true;
  }
  // Does not call the base, so the dialog stays open and one test can record several OKs in a row.
  void OnOK() override { events.push_back("ok"); }
  // Records first and then lets the base hide the dialog and set the result to IDCANCEL.
  void OnCancel() override {
    events.push_back("cancel");
    CDialogBase::OnCancel();
  }
  void OnCommand(int id) override { events.push_back("command " + std::to_string(id)); }
  void OnSelChange(int id) override { events.push_back("selchange " + std::to_string(id)); }
  void OnDropFiles(const std::vector<std::string>& paths) override {
    for (const std::string& path : paths) {
      events.push_back("drop " + path);
    }
  }
  void OnTimer(int id) override {
    timerTicks.push_back(id);
    if (id == 7) {
      KillTimer(7);  // a one-shot, as the windows' layout timer
    }
    // 0 means that no timer ends the dialog. The timer is killed before EndDialog so that it does
    // not go on ticking after the end.
    if (endFromTimer != 0 && id == endFromTimer) {
      KillTimer(id);
      EndDialog(42);
    }
  }
};

class DialogBaseTest : public ::testing::Test {
 protected:
  // Qt needs the application object before the first widget is constructed, and the test bodies
  // create their dialogs right after this.
  void SetUp() override { App(); }
};

// One unit is 1.5 pixels across and 1.75 down, and halves round up. The dialog's 285 x 338 units
// are 427.5 x 591.5, so 428 x 592. The check box at 33, 194 with 10 x 10 units comes to 49.5,
// 339.5, 15 and 17.5, so 50, 340, 15 and 18.
TEST_F(DialogBaseTest, ControlsStandAtThePixelRectanglesOfTheirDialogUnits) {
  TestDlg dlg;
  ASSERT_TRUE(dlg.Create(nullptr));
  EXPECT_EQ(dlg.size(), QSize(428, 592));  // 285 x 338 dialog units
  EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
  struct {
    int id;
    QRect px;
  } cases[] = {
      {IDOK, {183, 525, 90, 21}},    {IDCANCEL, {279, 525, 90, 21}},
      {kFolder, {39, 222, 245, 21}},                                  // 26 -> 39, 127 -> 222.25, 163 -> 244.5
      {kBrowse, {291, 222, 65, 21}}, {kFormat, {146, 294, 215, 21}},  // closed box one edit line high
      {kLog, {29, 452, 341, 63}},    {kPart, {50, 340, 15, 18}},
      {kLabel, {71, 341, 276, 61}},  {kWhole, {48, 233, 15, 14}},
      {kList, {39, 126, 317, 65}},
  };
  // Geometry is relative to the parent, so the rectangles hold only for direct children of the
  // dialog, which the last check in the loop confirms.
  for (const auto& c : cases) {
    QWidget* w = dlg.GetDlgItem(c.id);
    ASSERT_NE(w, nullptr) << c.id;
    EXPECT_EQ(w->geometry(), c.px) << c.id;
    EXPECT_EQ(w->parentWidget(), &dlg);
  }
  EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
  EXPECT_EQ(dlg.GetDlgCtrlID(dlg.GetDlgItem(kLog)), kLog);
  // The kinds: what each id became.
  EXPECT_NE(dlg.GetDlgItemAs<QPushButton>(IDOK), nullptr);
  EXPECT_NE(dlg.GetDlgItemAs<QCheckBox>(kPart), nullptr);
  EXPECT_NE(dlg.GetDlgItemAs<QRadioButton>(kWhole), nullptr);
  EXPECT_NE(dlg.GetDlgItemAs<QLabel>(kLabel), nullptr);
  EXPECT_NE(dlg.GetDlgItemAs<QListWidget>(kList), nullptr);
  auto* combo = dlg.GetDlgItemAs<QComboBox>(kFormat);
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());
  EXPECT_EQ(combo->count(), 3);
  // The template's three strings fill the list, but none of them is selected until the program or
  // the user picks one.
  EXPECT_EQ(combo->currentIndex(), -1);
  auto* log = dlg.GetDlgItemAs<QPlainTextEdit>(kLog);
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->isReadOnly());
  // The dialog's font is Arial 8 pt, 11 pixels at 96 DPI.
  EXPECT_EQ(dlg.font().pixelSize(), 11);
  EXPECT_EQ(dlg.GetDlgItem(kLabel)->font().pixelSize(), 11);
}

TEST_F(DialogBaseTest, InitRunsOnceBeforeTheFirstShowAndCreateKeepsATemplateWithoutVisibleHidden) {
  // Declared before the dialog so that it is destroyed after it. The other way round, the owner
  // would delete its child, which lives on the stack.
  QWidget owner;
  TestDlg dlg;
  EXPECT_EQ(dlg.GetDlgItem(kList), nullptr);  // no controls before creation
  ASSERT_TRUE(dlg.Create(&owner));
  // A second Create is refused and does not run the init again, as the single "init" below shows.
  EXPECT_FALSE(dlg.Create(&owner));
  EXPECT_TRUE(dlg.controlsSeenInInit);
  EXPECT_EQ(dlg.events, std::vector<std::string>{"init"});
  EXPECT_FALSE(dlg.isVisible());  // the template is not visible
  EXPECT_TRUE(dlg.isWindow());    // owned, not embedded
  EXPECT_EQ(dlg.parentWidget(), &owner);

  DialogTemplate visible = TestTemplate();
  visible.style = DialogStyle::kVisible;
  TestDlg shown(visible);
  shown.Create(nullptr);
  EXPECT_TRUE(shown.isVisible());
}

TEST_F(DialogBaseTest, TextsByIdForEveryKind) {
  TestDlg dlg;
  dlg.Create(nullptr);
  // The casts give the braced list one element type, which the loop needs to deduce it.
  for (int id : {int(kFolder), int(kLabel), int(kLog), int(IDOK)}) {
    dlg.SetDlgItemText(id, "/media/Clips/\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(dlg.GetDlgItemText(id), "/media/Clips/\xc3\xa9t\xc3\xa9") << id;
  }
  // The log shows only the latest text, whole.
  dlg.SetDlgItemText(kLog, "frame=  10\nframe=  20");
  dlg.SetDlgItemText(kLog, "====================\nDone !\n====================");
  EXPECT_EQ(dlg.GetDlgItemText(kLog), "====================\nDone !\n====================");
  // A drop-down list's text is its selected entry.
  dlg.SetDlgItemText(kFormat, "mp3");
  EXPECT_EQ(dlg.GetDlgItemText(kFormat), "MP3");
  dlg.SetDlgItemText(4711, "nothing");  // an unknown id is ignored
  EXPECT_EQ(dlg.GetDlgItemText(4711), "");
}

TEST_F(DialogBaseTest, TimersByIdReachOnTimer) {
  TestDlg dlg;
  dlg.Create(nullptr);
  dlg.SetTimer(7, 10);
  dlg.SetTimer(3, 20);
  dlg.SetTimer(5, 20);
  // No events have been served since the timer was set, so it cannot have ticked and its count
  // must be exactly 0.
  dlg.KillTimer(5);
  // Three ticks of timer 3 take about 60 ms. In that time timer 7, at 10 ms, would have ticked
  // several times if it had not been killed, so the counts below mean something.
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::count(dlg.timerTicks.begin(), dlg.timerTicks.end(), 3) >= 3; }, 5000));
  EXPECT_EQ(std::count(dlg.timerTicks.begin(), dlg.timerTicks.end(), 7), 1);  // killed in its first tick
  EXPECT_EQ(std::count(dlg.timerTicks.begin(), dlg.timerTicks.end(), 5), 0);
  EXPECT_TRUE(dlg.HasTimer(3));
  EXPECT_FALSE(dlg.HasTimer(7));
  // Setting a running id again restarts it: one timer, not two.
  dlg.SetTimer(3, 1000);
  dlg.timerTicks.clear();
  // Had the old 20 ms interval survived, this wait would collect about seven ticks; the new one is
  // not due for a second.
  QTest::qWait(150);
  EXPECT_TRUE(dlg.timerTicks.empty());
  dlg.KillTimer(3);
}

TEST_F(DialogBaseTest, EnterIsOkAndEscIsCancelWhereverTheFocusIs) {
  TestDlg dlg;
  dlg.Create(nullptr);
  dlg.show();
  QWidget* start = dlg.GetDlgItem(kStart);
  start->setFocus();
  QTest::keyClick(start, Qt::Key_Return);
  // The keypad's Enter has a key code of its own, so it is tried apart from Return.
  QTest::keyClick(dlg.GetDlgItem(kFolder), Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(dlg.GetDlgItem(kList), Qt::Key_Return);
  QTest::keyClick(start, Qt::Key_Escape);
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"init", "ok", "ok", "ok", "cancel"}));
  EXPECT_FALSE(dlg.isVisible());  // the base cancel hides a modeless dialog
  EXPECT_EQ(dlg.Result(), IDCANCEL);
}

// The OK button and closing the window take their own routes, OnOK and OnCancel, and leave no
// "command" entry. The other clicks arrive at OnCommand with the control's id.
TEST_F(DialogBaseTest, ClicksAreCommandsAndClosingIsCancel) {
  TestDlg dlg;
  dlg.Create(nullptr);
  dlg.show();
  QTest::mouseClick(dlg.GetDlgItem(kBrowse), Qt::LeftButton);
  QTest::mouseClick(dlg.GetDlgItem(IDOK), Qt::LeftButton);
  // One click does two things here: the check box ticks itself, being automatic, and the dialog
  // hears a command.
  QTest::mouseClick(dlg.GetDlgItem(kPart), Qt::LeftButton);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kPart), 1);
  dlg.close();
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"init", "command 1054", "ok", "command 1062", "cancel"}));
}

TEST_F(DialogBaseTest, ModalRunReturnsTheResultGivenFromATimer) {
  TestDlg dlg;
  dlg.endFromTimer = 9;
  // DoModal does not return until the dialog has ended, so the timer is set from a call queued
  // beforehand, which runs once events are served inside it. The dialog then ends about 30 ms
  // later.
  QTimer::singleShot(0, &dlg, [&dlg] { dlg.SetTimer(9, 30); });
  EXPECT_EQ(dlg.DoModal(), 42);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.events, std::vector<std::string>{"init"});  // ending is no cancel
}

// A new text goes in behind the ones equal to it. Of b.avi, B.avi and the second b.avi, which
// compare equal, the first to arrive stays first; the same holds for a.avi and A.avi.
TEST_F(DialogBaseTest, SortedListBoxIgnoresCaseAndKeepsEqualTextsInArrivalOrder) {
  TestDlg dlg;
  dlg.Create(nullptr);
  auto* list = dlg.GetDlgItemAs<CListBox>(kList);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->IsSorted());
  for (const char* name : {"b.avi", "C.avi", "a.avi", "B.avi", "_x.avi", "A.avi", "b.avi"}) {
    list->AddString(name);
  }
  std::vector<std::string> texts;
  for (int i = 0; i < list->count(); ++i) {
    texts.push_back(list->item(i)->text().toStdString());
  }
  // Upper-case letters fold to lower case, so '_' sorts before them all
  // (without folding 'A'..'C' would come before '_').
  EXPECT_EQ(texts, (std::vector<std::string>{"_x.avi", "a.avi", "A.avi", "b.avi", "B.avi", "b.avi", "C.avi"}));
}

TEST_F(DialogBaseTest, DigitsOnlyEditTakesDigitsFromTheKeyboardOnly) {
  TestDlg dlg;
  dlg.Create(nullptr);
  dlg.show();
  auto* edit = dlg.GetDlgItemAs<QLineEdit>(kStart);
  auto* folder = dlg.GetDlgItemAs<QLineEdit>(kFolder);
  // The letters, the space, the minus sign and the point are dropped one by one while the digits
  // around them stay, so 1234 is left. The folder edit has no kNumber and takes similar keys
  // whole.
  QTest::keyClicks(edit, "1a2 -3.x4");
  QTest::keyClicks(folder, "a1 -");
  EXPECT_EQ(edit->text(), "1234");
  EXPECT_EQ(folder->text(), "a1 -");
}

TEST_F(DialogBaseTest, AutomaticRadioButtonsClearTheOthersOfTheirGroupOnly) {
  TestDlg dlg;
  dlg.Create(nullptr);
  dlg.show();
  // Ticked before the clicks, so that a click clearing more than its own group would show.
  dlg.CheckDlgButton(kOtherRadio, 1);
  QTest::mouseClick(dlg.GetDlgItem(kWhole), Qt::LeftButton);
  QTest::mouseClick(dlg.GetDlgItem(kPartRadio), Qt::LeftButton);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kWhole), 0);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kPartRadio), 1);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kOtherRadio), 1);  // another group
  // A click on the ticked one keeps it ticked.
  QTest::mouseClick(dlg.GetDlgItem(kPartRadio), Qt::LeftButton);
  EXPECT_EQ(dlg.IsDlgButtonChecked(kPartRadio), 1);
  // Asked from the second member, the group still starts with the control that opened it, in
  // template order.
  const auto group = dlg.GroupOf(dlg.GetDlgItem(kPartRadio));
  EXPECT_EQ(group, (std::vector<QWidget*>{dlg.GetDlgItem(kWhole), dlg.GetDlgItem(kPartRadio)}));
  EXPECT_EQ(dlg.GroupOf(dlg.GetDlgItem(kList)).size(), 2u);  // 1080 starts the last group
  // The dialog is not one of its own controls, so it belongs to no group.
  EXPECT_TRUE(dlg.GroupOf(&dlg).empty());
}

TEST_F(DialogBaseTest, ComboSelectionByTheUserIsASelChange) {
  TestDlg dlg;
  dlg.Create(nullptr);
  dlg.show();
  auto* combo = dlg.GetDlgItemAs<QComboBox>(kFormat);
  combo->setCurrentIndex(0);  // set by the program: no notification
  combo->setFocus();
  // Moves the selection from entry 0 to entry 1, which has to give exactly one notification, with
  // the id of the combo box.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"init", "selchange 1006"}));
}

TEST_F(DialogBaseTest, BoundMemberButtonTakesTheControlsPlaceAndId) {
  TestDlg dlg;
  QPushButton member;
  dlg.bindOnInit = &member;
  dlg.Create(nullptr);
  dlg.show();
  EXPECT_EQ(dlg.GetDlgItem(kBrowse), &member);
  EXPECT_EQ(member.parentWidget(), &dlg);
  EXPECT_EQ(member.geometry(), QRect(291, 222, 65, 21));
  EXPECT_EQ(member.text(), "Browse ...");
  EXPECT_EQ(member.property(kPropControlId).toInt(), kBrowse);
  EXPECT_EQ(member.property(kPropButtonStyle).toUInt(), kBsPushButton);
  EXPECT_TRUE(member.isVisible());
  EXPECT_EQ(dlg.findChildren<QPushButton*>().size(), 3);  // Start, Close and the member
  QTest::mouseClick(&member, Qt::LeftButton);
  EXPECT_EQ(dlg.events.back(), "command 1054");
  // Binding again is a no-op.
  dlg.DdxControl(kBrowse, member);
  EXPECT_EQ(dlg.GetDlgItem(kBrowse), &member);
  // Tab goes from the folder edit to the member beside it.
  QWidget* next = dlg.GetDlgItem(kFolder)->nextInFocusChain();
  while (next != nullptr && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  EXPECT_EQ(next, &member);
}

TEST_F(DialogBaseTest, FilesDroppedAnywhereReachTheDialogThatAcceptsThem) {
  DialogTemplate accepting = TestTemplate();
  accepting.style = DialogStyle::kAcceptFiles;
  TestDlg dlg(accepting);
  dlg.Create(nullptr);
  dlg.show();
  EXPECT_TRUE(dlg.acceptDrops());
  // A drop goes to the innermost widget under the pointer that takes
  // drops: from the list, the edit and the log that is the dialog itself.
  for (int id : {int(kList), int(kFolder), int(kLog)}) {
    QWidget* control = dlg.GetDlgItem(id);
    QWidget* target = dlg.childAt(control->geometry().center());
    // Climbs from the innermost child to the first widget that takes drops. A control that
    // accepted drops itself would stop the climb early and keep the files from the dialog.
    while (target != nullptr && !target->acceptDrops()) {
      target = target->parentWidget();
    }
    EXPECT_EQ(target, &dlg) << id << " " << (target ? target->metaObject()->className() : "none");
  }
  // Has to outlive both events, which hold just a pointer to it.
  QMimeData data;
  // The web address between the two files is not a local file, so no path is passed on for it; the
  // others keep their order.
  data.setUrls(
      {QUrl::fromLocalFile("/in/My Clips/b.avi"), QUrl("https://example.org/x.avi"), QUrl::fromLocalFile("/in/a.mov")});
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&dlg, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&dlg, &drop);
  EXPECT_EQ(dlg.events, (std::vector<std::string>{"init", "drop /in/My Clips/b.avi", "drop /in/a.mov"}));

  // A dialog whose template does not accept files refuses them.
  TestDlg plain;
  plain.Create(nullptr);
  QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&plain, &refused);
  EXPECT_FALSE(plain.acceptDrops());
}

TEST_F(DialogBaseTest, MovingAControlOnTopShowsItAndTabFollowsWhereItStands) {
  TestDlg dlg;
  dlg.Create(nullptr);
  // As the template stands: rows top to bottom, each left to right, the
  // check box beside its lower label in one row.
  EXPECT_EQ(dlg.TabOrder(), (std::vector<int>{kList, kFolder, kBrowse, kWhole, kPartRadio, kOtherRadio, kFormat, kPart,
                                              kLabel, kStart, kLog, IDOK, IDCANCEL}));
  dlg.ShowDlgItem(kLabel, false);
  dlg.SetDlgItemPosTop(kLabel, 10, 20, 30, 40);
  dlg.SetDlgItemPosTop(kFolder, 1, 2, 3, 4);
  EXPECT_EQ(dlg.GetDlgItem(kLabel)->geometry(), QRect(10, 20, 30, 40));
  EXPECT_FALSE(dlg.GetDlgItem(kLabel)->isHidden());
  const auto order = dlg.TabOrder();
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], kFolder);
  EXPECT_EQ(order[1], kLabel);
  EXPECT_EQ(order[2], kList);
  // The focus chain skips the static, which takes no focus.
  EXPECT_EQ(dlg.GetDlgItem(kFolder)->nextInFocusChain(), dlg.GetDlgItem(kList));
  EXPECT_EQ(dlg.GetDlgItem(IDOK)->nextInFocusChain(), dlg.GetDlgItem(IDCANCEL));
  // On top of its siblings: the last child painted.
  EXPECT_EQ(dlg.children().last(), dlg.GetDlgItem(kFolder));
}

// The results are numbers for the kinds of button, not flags that can be combined: an automatic
// radio button is 0x9, which does not contain the 0x4 of a plain one. Compare the whole value
// instead of testing single bits.
TEST_F(DialogBaseTest, ButtonStyleBitsTellPushCheckAndRadioApart) {
  ControlTemplate c;
  struct {
    ControlKind kind;
    std::uint32_t style;
    std::uint32_t bits;
  } cases[] = {
      {ControlKind::PushButton, S::kNone, 0x0},  {ControlKind::PushButton, S::kDefault, 0x1},
      {ControlKind::CheckBox, S::kNone, 0x2},    {ControlKind::CheckBox, S::kAuto, 0x3},
      {ControlKind::RadioButton, S::kNone, 0x4}, {ControlKind::RadioButton, S::kAuto, 0x9},
  };
  for (const auto& k : cases) {
    c.kind = k.kind;
    c.style = k.style;
    EXPECT_EQ(ClassicButtonStyle(c), k.bits);
  }
}

// Runs fn on a worker thread while the UI thread keeps serving events.
template <class Fn>
void OnWorker(Fn fn) {
  // Atomic because the worker sets it while the UI thread keeps reading it.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    fn();
    done = true;
  });
  // Waiting here serves events, which the worker's calls into the widgets depend on. A plain join
  // would block the UI thread while the worker waits for it, and neither would go on.
  const bool finished = QTest::qWaitFor([&] { return done.load(); }, 10000);
  // Joined before the assertion, which can return early: destroying a thread that is still
  // joinable ends the process.
  worker.join();
  ASSERT_TRUE(finished);
}

TEST_F(DialogBaseTest, ControlInterfacesFromAWorkerRunOnTheUiThread) {
  TestDlg dlg;
  dlg.Create(nullptr);
  auto* list = dlg.GetDlgItemAs<QListWidget>(kList);
  auto* log = dlg.GetDlgItemAs<QPlainTextEdit>(kLog);
  // Any change of the widgets is seen on the thread that made it.
  std::vector<bool> onUiThread;
  auto record = [&] { onUiThread.push_back(QThread::currentThread() == App().thread()); };
  // Connected without a context object, so the function runs directly on the thread that emits the
  // signal. With a receiver on the UI thread the call would be queued there, and record would see
  // the UI thread whoever made the change.
  QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, record);
  QObject::connect(log, &QPlainTextEdit::textChanged, record);

  QtListControl files(list);
  QtListControl formats(dlg.GetDlgItemAs<QComboBox>(kFormat));
  QtLogWindow logWindow(log);
  dlg.CheckDlgButton(kPart, 1);
  QtCheckControl part(dlg.GetDlgItemAs<QAbstractButton>(kPart));

  // Values that the calls below should not give, so a result that was never stored stands out. The
  // selections start at -2 because -1 is itself an answer: nothing selected.
  int count = 0, checked = -1, formatSel = -2, listSel = -2, formatCount = 0;
  std::string first, format;
  // The list sorts as it fills: b.avi, then A.avi before it, then c.avi last. Deleting index 2
  // therefore removes c.avi, which leaves two entries with A.avi at 0.
  OnWorker([&] {
    files.AddString("/in/b.avi");
    files.AddString("/in/A.avi");
    files.AddString("/in/c.avi");
    files.DeleteString(2);
    count = files.GetCount();
    first = files.GetText(0);
    listSel = files.GetCurSel();
    formats.SetCurSel(2);
    formatSel = formats.GetCurSel();
    format = formats.GetText(formatSel);
    formatCount = formats.GetCount();
    checked = part.GetCheck();
    logWindow.SetText("Done !");
    bool ranOnUi = false;
    // Returns after the function has run, so the local it sets by reference can be read on the
    // next line.
    RunOnUiThread([&] { ranOnUi = IsUiThread(); });
    EXPECT_TRUE(ranOnUi);
    EXPECT_FALSE(IsUiThread());
  });
  EXPECT_EQ(count, 2);
  EXPECT_EQ(first, "/in/A.avi");
  EXPECT_EQ(listSel, -1);
  EXPECT_EQ(formatSel, 2);
  EXPECT_EQ(format, "MP3");
  EXPECT_EQ(formatCount, 3);
  EXPECT_EQ(checked, 1);
  EXPECT_EQ(dlg.GetDlgItemText(kLog), "Done !");
  ASSERT_EQ(onUiThread.size(), 4u);  // three insertions and the log text
  EXPECT_EQ(std::count(onUiThread.begin(), onUiThread.end(), true), 4);
  // Out of range asks read as nothing and change nothing.
  files.DeleteString(7);
  EXPECT_EQ(files.GetText(-1), "");
  EXPECT_EQ(files.GetCount(), 2);
  // Called on the UI thread itself, the calls run at once.
  files.SetCurSel(1);
  EXPECT_EQ(files.GetCurSel(), 1);
}

TEST_F(DialogBaseTest, ControlsThatAreGoneReadAsEmpty) {
  // On the heap so that it can be deleted while the control objects made from its widgets live on.
  auto* dlg = new TestDlg;
  dlg->Create(nullptr);
  QtListControl files(dlg->GetDlgItemAs<QListWidget>(kList));
  QtLogWindow log(dlg->GetDlgItemAs<QPlainTextEdit>(kLog));
  delete dlg;
  // A worker may still report after its window has closed. The two writes have no effect, and the
  // reads answer as an empty list does: a count of 0 and no selection.
  OnWorker([&] {
    files.AddString("x");
    log.SetText("late");
    EXPECT_EQ(files.GetCount(), 0);
    EXPECT_EQ(files.GetCurSel(), -1);
  });
}

TEST_F(DialogBaseTest, MessageBoxFromAWorkerIsModalOnTheUiThreadAndTheWorkerWaits) {
  QtMessageBox box;
  // Written by the worker after Show returns and read by the timer's function on the UI thread.
  std::atomic<bool> returned{false};
  QString seenText;
  bool seenOnUi = false;
  // Close the box once it shows; the worker must still be waiting then.
  QTimer poll;
  bool workerWaited = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Null until the box is up, and the poll simply tries again 10 ms later. The timer keeps
    // firing while the box is open because a modal box serves events too.
    if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seenText = shown->text();
      // The box belongs to the thread that made it.
      seenOnUi = shown->thread() == App().thread();
      // Taken before accept, which closes the box and so releases the worker; afterwards the flag
      // could already be true.
      workerWaited = !returned.load();
      shown->accept();
    }
  });
  poll.start(10);
  OnWorker([&] {
    box.Show("Output folder is missing");
    returned = true;
  });
  EXPECT_EQ(seenText, "Output folder is missing");
  EXPECT_TRUE(seenOnUi);
  EXPECT_TRUE(workerWaited);
}

}  // namespace
