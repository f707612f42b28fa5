// The folder picker over Qt's folder dialog, driven from a timer while it
// runs: its options, the check of each selection, cancelling, and the
// output folder the Browse buttons write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/Paths.h"
#include "skin/widgets/FolderPicker.h"
#include "tests/support/FolderDialogScript.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::OpenFolderDialog;
using tl::test::WhenShown;

using namespace tl;

// Qt keeps a reference to argc and the argv pointers for the application's whole life, so all
// three are static. Every later call returns the object the first one made.
QApplication& App() {
  static int argc = 1;
  static char name[] = "FolderPicker_gui_test";
  static char* argv[] = {name, nullptr};
  // A platform set in the environment wins. The variable has to be in place before the
  // QApplication is constructed, because that is when the platform plugin is chosen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Never destroyed: Qt's own globals may be gone by the time static
  // objects are, and the process ends right after the tests anyway.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// What Enter or the choose button asks of the dialog.
void Accept(QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); }

// Looks for the button by role, so its label and language don't matter. It searches child widgets,
// which needs Qt's own dialog and not a native one. Callers use the result without testing for
// null.
QAbstractButton* ChooseButton(QFileDialog& dialog) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  for (QAbstractButton* b : box->buttons()) {
    if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) {
      return b;
    }
  }
  return nullptr;
}

// Lets only folders named Clips be chosen and says so on the status line.
class ClipsOnlyPicker : public CFolderPicker {
 public:
  // The paths in call order, repeats included, so a test can compare the exact sequence of checks.
  std::vector<std::string> checked;
  bool CheckSelection(const std::string& path, std::string& status) override {
    checked.push_back(path);
    // fileName() is what follows the last separator: "/x/Clips" gives "Clips" and passes, while
    // "/x/Clips/" gives an empty name and is refused.
    const bool ok = QFileInfo(QString::fromStdString(path)).fileName() == "Clips";
    status = ok ? "ok" : "not here: " + path;
    return ok;
  }
};

class FolderPickerTest : public ::testing::Test {
 protected:
  // The application has to exist before a test creates a picker or a widget. Clips passes the
  // check of ClipsOnlyPicker and Other fails it.
  void SetUp() override {
    App();
    QDir(QString::fromStdString(tmp.path())).mkpath("Clips");
    QDir(QString::fromStdString(tmp.path())).mkpath("Other");
    clips = QString::fromStdString(tmp / "Clips");
    other = QString::fromStdString(tmp / "Other");
  }
  tl::test::TempDir tmp;
  QString clips, other;
};

TEST_F(FolderPickerTest, OptionsReachTheDialogAndEachSelectionIsChecked) {
  ClipsOnlyPicker picker;
  picker.m_strCaption = "Output folder";
  picker.m_strPrompt = "Where shall the files go?";
  picker.m_strInitial = clips.toStdString() + "/  \t";
  picker.m_bStatusText = true;
  QString title, prompt, statusAtOpen, statusOther, directoryAtOpen;
  // Each flag starts as the opposite of what is expected below, so a script that never ran would
  // fail the test.
  bool choiceAtOpen = false, choiceOther = true, refused = false;
  // The script is set up before DoModal, which doesn't return until the dialog has closed. The
  // captured locals are filled in during that call.
  WhenShown script1([&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    prompt = dialog.findChild<QLabel*>("prompt")->text();
    auto* status = dialog.findChild<QLabel*>("status");
    statusAtOpen = status->text();
    directoryAtOpen = dialog.directory().absolutePath();
    choiceAtOpen = ChooseButton(dialog)->isEnabled();
    // The user walks into another folder: the check says no.
    emit dialog.directoryEntered(other);
    // The signal reaches the picker directly, so label and button can be read at once, without
    // running the event loop.
    statusOther = status->text();
    choiceOther = ChooseButton(dialog)->isEnabled();
    Accept(dialog);
    refused = dialog.isVisible();
    // ... and back to the allowed one, and chooses it.
    dialog.setDirectory(clips);
    emit dialog.currentChanged(clips);
    Accept(dialog);
  });
  ASSERT_TRUE(picker.DoModal(nullptr));
  EXPECT_EQ(picker.m_strPath, clips.toStdString());
  EXPECT_EQ(picker.m_strInitial, clips.toStdString());  // blanks and the one "/" removed
  EXPECT_EQ(title, "Output folder");
  EXPECT_EQ(prompt, "Where shall the files go?");
  EXPECT_EQ(directoryAtOpen, clips);
  EXPECT_EQ(statusAtOpen, "ok");
  EXPECT_TRUE(choiceAtOpen);
  EXPECT_EQ(statusOther, "not here: " + other);
  EXPECT_FALSE(choiceOther);
  EXPECT_TRUE(refused);
  // Opening, entering Other and returning to Clips give one check each. Neither call of Accept
  // adds another, so the list has three entries.
  EXPECT_EQ(picker.checked, (std::vector<std::string>{clips.toStdString(), other.toStdString(), clips.toStdString()}));
}

TEST_F(FolderPickerTest, WithoutAStatusLineTheCheckStillDecides) {
  ClipsOnlyPicker picker;
  // Starting in the forbidden folder makes the very first check refuse, so the button is already
  // disabled when the script looks.
  picker.m_strInitial = other.toStdString();
  bool choice = true, hasStatus = true;
  WhenShown script2([&](QFileDialog& dialog) {
    hasStatus = dialog.findChild<QLabel*>("status") != nullptr;
    choice = ChooseButton(dialog)->isEnabled();
    Accept(dialog);  // refused, then cancelled by WhenShown
  });
  picker.m_strPath = "/old/choice";
  EXPECT_FALSE(picker.DoModal(nullptr));
  EXPECT_FALSE(hasStatus);
  EXPECT_FALSE(choice);
  EXPECT_EQ(picker.m_strPath, "/old/choice");  // a cancel keeps the old text
}

TEST_F(FolderPickerTest, RootBoundsTheBrowseAndAnUnusableRootShowsNothing) {
  CFolderPicker picker;
  // With no initial folder set, the dialog is expected to open at the root itself.
  picker.m_strRoot = tmp.path();
  QString afterStepAbove, opened;
  WhenShown script3([&](QFileDialog& dialog) {
    opened = dialog.directory().absolutePath();
    // "/" lies above the root. The picker has to put the dialog back before emit returns, as the
    // directory is read on the next line.
    emit dialog.directoryEntered("/");
    afterStepAbove = dialog.directory().absolutePath();
  });
  EXPECT_FALSE(picker.DoModal(nullptr));
  EXPECT_EQ(opened, QString::fromStdString(tmp.path()));
  EXPECT_EQ(afterStepAbove, QString::fromStdString(tmp.path()));

  CFolderPicker unusable;
  unusable.m_strRoot = tmp / "missing";
  bool shown = false;
  WhenShown script4([&](QFileDialog&) { shown = true; });
  EXPECT_FALSE(unusable.DoModal(nullptr));
  // The script runs from a timer, so the event loop gets 50 ms; without the wait, shown could be
  // false merely because the timer had no chance to fire.
  QTest::qWait(50);
  EXPECT_FALSE(shown);
}

TEST_F(FolderPickerTest, WithoutAParentTheWindowsBehindStayUsable) {
  QWidget owner;
  owner.show();
  CFolderPicker free, owned;
  // Both pointers start at the value the test must not end with: non-null where no modal window is
  // expected, null where one is.
  QWidget* modalFree = &owner;
  QWidget* modalOwned = nullptr;
  WhenShown script5([&](QFileDialog&) { modalFree = QApplication::activeModalWidget(); });
  free.DoModal(nullptr);
  WhenShown script6([&](QFileDialog&) { modalOwned = QApplication::activeModalWidget(); });
  owned.DoModal(&owner);
  EXPECT_EQ(modalFree, nullptr);
  EXPECT_NE(modalOwned, nullptr);
}

TEST_F(FolderPickerTest, BrowseButtonsOpenAtTheirStartAndWriteTheRuleOfTheirKind) {
  const std::string savedAppDir = g_strAppDir;
  g_strAppDir = "/opt/tesselink";
  QString openedAt;
  WhenShown script7([&](QFileDialog& dialog) {
    openedAt = dialog.directory().absolutePath();
    dialog.reject();
  });
  EXPECT_EQ(BrowseForOutputFolder(OutputFolderKind::Dvd, clips.toStdString()), std::nullopt);
  EXPECT_EQ(openedAt, clips);
  WhenShown script8([&](QFileDialog& dialog) {
    dialog.setDirectory(clips);
    Accept(dialog);
  });
  EXPECT_EQ(BrowseForOutputFolder(OutputFolderKind::Video, "/"), clips.toStdString() + "/");
  g_strAppDir = savedAppDir;
}

}  // namespace
