// A skinned dialog under the offscreen platform: its face is the picture,
// its outline the picture's opaque pixels, its controls grey, and a press on
// the bare face drags it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>

#include "platform/widgets/DialogBase.h"
#include "skin/widgets/SkinnedDialog.h"
#include "skin/widgets/SkinnedToolDialog.h"

namespace {

using namespace tl;
namespace S = tl::ControlStyle;

QApplication& App() {
  static int argc = 1;
  static char name[] = "SkinnedDialog_gui_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Never destroyed: Qt's own globals may be gone by the time static
  // objects are, and the process ends right after the tests anyway.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

constexpr int kW = 160;
constexpr int kH = 120;
constexpr int kCorner = 8;  // key-coloured triangles of this many rows in each corner
const QRgb kMagenta = qRgb(255, 0, 255);

// A picture with four key-coloured corner triangles, a blue left half and a
// dark red right half with a yellow block; key pixels are counted as made.
QImage MakePicture(int* keyPixels) {
  QImage picture(kW, kH, QImage::Format_RGB32);
  int keys = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int dx = std::min(x, kW - 1 - x);
      const int dy = std::min(y, kH - 1 - y);
      QRgb colour = x < kW / 2 ? qRgb(30, 60, 200) : qRgb(120, 20, 20);
      if (x >= 100 && x < 140 && y >= 90 && y < 110) {
        colour = qRgb(250, 220, 0);
      }
      if (dx + dy < kCorner) {
        colour = kMagenta;
        ++keys;
      }
      picture.setPixel(x, y, colour);
    }
  }
  *keyPixels = keys;
  return picture;
}

enum { kEdit = 1053, kList = 1014, kLabel = 1098, kCheck = 1062, kCombo = 1006 };

DialogTemplate SmallTemplate() {
  DialogTemplate t;
  t.id = 900;
  t.cx = 120;  // 180 x 140 px: larger than the picture
  t.cy = 80;
  t.controls = {
      {kEdit, ControlKind::Edit, "", S::kBorder, {8, 10, 40, 12}, {}},
      {kList, ControlKind::ListBox, "", S::kBorder | S::kVScroll, {8, 26, 40, 20}, {}},
      {kLabel, ControlKind::Static, "", S::kNone, {56, 10, 40, 8}, {}},
      {kCheck, ControlKind::CheckBox, "", S::kAuto, {56, 22, 10, 10}, {}},
      {kCombo, ControlKind::DropDownList, "", S::kVScroll, {56, 36, 40, 60}, {"a", "b"}},
  };
  return t;
}

class SkinnedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture = MakePicture(&keyPixels);
    dlg.Create(nullptr);
  }

  QApplication& app = App();  // before any widget
  QImage picture;
  int keyPixels = 0;
  CSkinnedDialog dlg{SmallTemplate()};
};

qint64 Area(const QRegion& region) {
  qint64 area = 0;
  for (const QRect& r : region) {
    area += qint64(r.width()) * r.height();
  }
  return area;
}

TEST_F(SkinnedDialogTest, FaceIsThePictureAndOutlineItsOpaquePixels) {
  ASSERT_EQ(keyPixels, 4 * (kCorner * (kCorner + 1) / 2));
  ASSERT_TRUE(dlg.SetSkinBackground(picture));
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

  // Cut to the picture, although the template is larger.
  EXPECT_EQ(dlg.size(), QSize(kW, kH));
  const QRegion mask = dlg.mask();
  EXPECT_EQ(mask.boundingRect(), QRect(0, 0, kW, kH));
  EXPECT_EQ(Area(mask), qint64(kW) * kH - keyPixels);
  for (QPoint key : {QPoint(0, 0), QPoint(kCorner - 1, 0), QPoint(kW - 1, kH - 1), QPoint(0, kH - kCorner)}) {
    EXPECT_FALSE(mask.contains(key)) << key.x() << "," << key.y();
  }
  for (QPoint face : {QPoint(kCorner, 0), QPoint(kW / 2, kH / 2), QPoint(kW - 1, kCorner), QPoint(0, kCorner)}) {
    EXPECT_TRUE(mask.contains(face)) << face.x() << "," << face.y();
  }

  // The face shows the picture wherever no control stands.
  for (QWidget* child : dlg.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    child->hide();
  }
  const QImage face = dlg.grab().toImage();
  ASSERT_EQ(face.size(), QSize(kW, kH));
  for (QPoint p : {QPoint(20, 100), QPoint(120, 30), QPoint(110, 95), QPoint(kW / 2 - 1, kH / 2), QPoint(kCorner, 1)}) {
    EXPECT_EQ(face.pixel(p) & 0xFFFFFF, picture.pixel(p) & 0xFFFFFF) << p.x() << "," << p.y();
  }
}

TEST_F(SkinnedDialogTest, EveryKindOfControlPaintsGrey) {
  ASSERT_TRUE(dlg.SetSkinBackground(picture));
  dlg.UseControlGrey();
  EXPECT_EQ(dlg.m_brCtlBack.color(), QColor(190, 190, 190));
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QImage face = dlg.grab().toImage();
  // A point well inside each control, clear of its frame and text.
  for (int id : {int(kEdit), int(kList), int(kLabel)}) {
    const QRect r = dlg.GetDlgItem(id)->geometry();
    const QPoint inside = r.center() + QPoint(r.width() / 4, 0);
    EXPECT_EQ(QColor(face.pixel(inside)), QColor(190, 190, 190)) << id;
    // ... where the picture beneath is not grey.
    EXPECT_NE(QColor(picture.pixel(inside)), QColor(190, 190, 190));
  }
  // The check box and the combo take the grey as their own background.
  for (int id : {int(kCheck), int(kCombo)}) {
    QWidget* w = dlg.GetDlgItem(id);
    EXPECT_EQ(w->palette().color(w->backgroundRole()), QColor(190, 190, 190)) << id;
  }
}

TEST_F(SkinnedDialogTest, WithoutTheGreyControlsKeepTheirOwnColours) {
  // The main window gives its controls no grey: an edit stays as the style paints it.
  ASSERT_TRUE(dlg.SetSkinBackground(picture));
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QImage face = dlg.grab().toImage();
  const QRect r = dlg.GetDlgItem(kEdit)->geometry();
  EXPECT_NE(QColor(face.pixel(r.center() + QPoint(r.width() / 4, 0))), QColor(190, 190, 190));
  EXPECT_EQ(dlg.m_brCtlBack.style(), Qt::NoBrush);
}

// Sends a press at local point from of target, moves by delta in steps and
// releases.
void Drag(QWidget* target, QPoint from, QPoint delta) {
  // The press goes to the innermost widget under the point (a list's
  // viewport, say); what it ignores travels up as the window system has it.
  QWidget* receiver = target;
  if (QWidget* inner = target->childAt(from)) {
    from = inner->mapFrom(target, from);
    receiver = inner;
  }
  const QPoint startGlobal = receiver->mapToGlobal(from);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(startGlobal), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(receiver, &press);
  // Moves and the release go to the same widget and travel up alike.
  QWidget* grabber = receiver;
  for (int step = 1; step <= 4; ++step) {
    const QPoint global = startGlobal + delta * step / 4;
    QMouseEvent move(QEvent::MouseMove, QPointF(grabber->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grabber, &move);
  }
  const QPoint endGlobal = startGlobal + delta;
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(grabber->mapFromGlobal(endGlobal)), QPointF(endGlobal),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(grabber, &release);
}

TEST_F(SkinnedDialogTest, PressOnTheBareFaceDragsTheWindowAndOnAControlDoesNot) {
  ASSERT_TRUE(dlg.SetSkinBackground(picture));
  dlg.move(200, 150);
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  const QPoint start = dlg.pos();

  Drag(&dlg, QPoint(100, 100), QPoint(40, -25));
  EXPECT_EQ(dlg.pos(), start + QPoint(40, -25));

  // A further move without the button held moves nothing.
  const QPoint afterDrag = dlg.pos();
  QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), QPointF(dlg.mapToGlobal(QPoint(90, 90))), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&dlg, &hover);
  EXPECT_EQ(dlg.pos(), afterDrag);

  // Controls keep their presses.
  for (int id : {int(kEdit), int(kList), int(kCheck)}) {
    QWidget* control = dlg.GetDlgItem(id);
    Drag(control, QPoint(3, 3), QPoint(30, 30));
    EXPECT_EQ(dlg.pos(), afterDrag) << id;
  }
  // A static text takes no press: it is bare face like the picture beneath.
  Drag(dlg.GetDlgItem(kLabel), QPoint(3, 3), QPoint(-10, 5));
  EXPECT_EQ(dlg.pos(), afterDrag + QPoint(-10, 5));
}

TEST_F(SkinnedDialogTest, NoPictureLeavesTheWindowRectangular) {
  EXPECT_FALSE(dlg.SetSkinBackground(QImage()));
  EXPECT_FALSE(dlg.LoadSkinBackground(4711));
  EXPECT_TRUE(dlg.mask().isEmpty());  // no mask: the whole rectangle
  EXPECT_EQ(dlg.size(), QSize(180, 140));
  EXPECT_TRUE(dlg.m_bmpBackground.isNull());
  // The window is see-through where its picture would be: without one it
  // is filled plain, not left clear.
  dlg.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  EXPECT_EQ(dlg.grab().toImage().pixel(170, 130), dlg.palette().window().color().rgba());
}

TEST_F(SkinnedDialogTest, AToolWindowMinimisedWithItsOwnerComesBackWhenTheOwnerIsActiveAgain) {
  QWidget owner;
  owner.resize(200, 100);
  owner.show();
  CSkinnedToolDialog tool(SmallTemplate(), SkinWindowId::Converter, &owner);
  tool.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
  tool.MinimiseWithOwner();
  EXPECT_TRUE(tool.isMinimized());

  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&owner, &activate);
  EXPECT_TRUE(tool.isVisible());
  EXPECT_FALSE(tool.isMinimized());
  // Once: a later minimise of its own is not undone by the owner.
  tool.showMinimized();
  QApplication::sendEvent(&owner, &activate);
  EXPECT_TRUE(tool.isMinimized());
}

}  // namespace
