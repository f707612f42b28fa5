// CSkinButton on real widgets (offscreen): the fade levels seen on the button
// as QTest drives it, its painting in every draw mode, and the check-mark
// rules of its three kinds. Its pictures are small ones made here.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/widgets/ControlFactory.h"
#include "platform/widgets/DialogBase.h"
#include "skin/widgets/SkinButton.h"

namespace {

void EnsureApp() {
  if (QApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "SkinButton_gui_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
}

// Picture ids of this test.
enum PictureId {
  kNormal = 701,  // 12 x 8, every pixel different
  kHover = 702,   // 13 x 8: one column wider, the extra column pure green
  kGrey = 703,    // 12 x 8 plain colours, for the state pictures
  kBlue = 704,
  kGreen = 705,
  kYellow = 706,
  kRed = 707,
  kTileUnit = 708,  // 5 x 3, every pixel different
};

constexpr int kW = 12;
constexpr int kH = 8;

QImage Pattern(int w, int h, int seed) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      image.setPixel(x, y, qRgb((seed + 17 * x) % 256, (seed * 3 + 29 * y) % 256, (seed + 7 * x + 11 * y) % 256));
    }
  }
  return image;
}

QImage Plain(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

std::map<int, QImage>& Pictures() {
  static std::map<int, QImage> pictures;
  if (pictures.empty()) {
    pictures[kNormal] = Pattern(kW, kH, 40);
    QImage hover = Pattern(kW + 1, kH, 200);
    for (int y = 0; y < kH; ++y) {
      hover.setPixel(kW, y, qRgb(0, 255, 0));
    }
    pictures[kHover] = hover;
    pictures[kGrey] = Plain(kW, kH, qRgb(90, 90, 90));
    pictures[kBlue] = Plain(kW, kH, qRgb(0, 0, 200));
    pictures[kGreen] = Plain(kW, kH, qRgb(0, 200, 0));
    pictures[kYellow] = Plain(kW, kH, qRgb(200, 200, 0));
    pictures[kRed] = Plain(kW, kH, qRgb(200, 0, 0));
    pictures[kTileUnit] = Pattern(5, 3, 90);
  }
  return pictures;
}

QPixmap TestPicture(int id, qreal) {
  const auto it = Pictures().find(id);
  return it == Pictures().end() ? QPixmap() : QPixmap::fromImage(it->second);
}

QImage Grab(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

void Enter(QWidget& widget) {
  const QPointF local(2, 2);
  QEnterEvent event(local, local, widget.mapToGlobal(local));
  QCoreApplication::sendEvent(&widget, &event);
}

void Leave(QWidget& widget) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(&widget, &event);
}

// The levels after each tick, driven by hand (no event loop runs, so the
// button's own timer cannot tick in between) until the fade ends. The timer
// must be running before and stopped after.
std::vector<int> TickToEnd(CSkinButton& button) {
  EXPECT_TRUE(button.IsFadeTimerActive());
  std::vector<int> levels;
  for (int i = 0; i < 100 && button.m_nFadeDir != tl::kFadeIdle; ++i) {
    button.OnTimer();
    levels.push_back(button.m_nFadeLevel);
    EXPECT_EQ(button.m_blend.SourceConstantAlpha, button.m_nFadeLevel);
  }
  EXPECT_FALSE(button.IsFadeTimerActive());
  return levels;
}

bool WaitFor(const std::function<bool()>& done, int ms = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  return true;
}

// A shown window with skin buttons on it.
class SkinButtonGui : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    EnsureApp();
    CSkinButton::SetBitmapLoader(&TestPicture);
  }
  static void TearDownTestSuite() { CSkinButton::SetBitmapLoader(nullptr); }

  void SetUp() override {
    m_host = std::make_unique<QWidget>();
    m_host->resize(200, 100);
  }

  // A fade-mode button as the skinned windows set theirs up.
  CSkinButton& FadeButton(int step, QPoint at = {10, 10}) {
    CSkinButton& button = Add(at, QSize(kW, kH));
    button.SetBitmaps(kNormal, kHover, kHover, 0, 0, CSkinButton::kDrawFade, 0, 0);
    button.SetFadeBitmaps(kNormal, kHover, step);
    return button;
  }

  CSkinButton& Add(QPoint at, QSize size, quint32 buttonStyle = tl::kBsPushButton) {
    auto* button = new CSkinButton(m_host.get());
    button->setGeometry(QRect(at, size));
    button->setProperty(tl::kPropButtonStyle, buttonStyle);
    button->show();
    return *button;
  }

  void Show() {
    m_host->show();
    m_host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.get()));
  }

  std::unique_ptr<QWidget> m_host;
};

// ---- fade ------------------------------------------------------------------

struct FadeCase {
  int step;
  std::vector<int> in;
  std::vector<int> out;
};

const FadeCase kFadeCases[] = {
    {20,
     {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 255},
     {235, 215, 195, 175, 155, 135, 115, 95, 75, 55, 35, 0}},
    {30, {30, 60, 90, 120, 150, 180, 210, 255}, {225, 195, 165, 135, 105, 75, 45, 0}},
};

TEST_F(SkinButtonGui, FadeLevelsOnEnterAndLeave) {
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(c.step);
    CSkinButton& button = FadeButton(c.step);
    Show();
    ASSERT_FALSE(button.IsFadeTimerActive());

    Enter(button);
    EXPECT_TRUE(button.m_bPointerInside);
    EXPECT_TRUE(button.m_bHover);
    button.repaint();  // the paint that starts the timer
    EXPECT_EQ(TickToEnd(button), c.in);

    Leave(button);
    EXPECT_FALSE(button.m_bHover);
    button.repaint();
    EXPECT_EQ(TickToEnd(button), c.out);
    delete &button;
  }
}

TEST_F(SkinButtonGui, PressFadesBackAndReleaseFadesIn) {
  for (const FadeCase& c : kFadeCases) {
    SCOPED_TRACE(c.step);
    CSkinButton& button = FadeButton(c.step);
    Show();
    Enter(button);
    button.repaint();
    TickToEnd(button);

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(button.m_bPressed);
    EXPECT_FALSE(button.m_bHover);  // a press ends leave tracking
    EXPECT_EQ(TickToEnd(button), c.out);

    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(button.m_bPressed);
    button.repaint();
    EXPECT_EQ(TickToEnd(button), c.in);
    delete &button;
  }
}

TEST_F(SkinButtonGui, LeavingAt100AndLeavingBeforeTheFirstTick) {
  CSkinButton& button = FadeButton(20);
  Show();
  Enter(button);
  button.repaint();
  for (int i = 0; i < 5; ++i) {
    button.OnTimer();
  }
  ASSERT_EQ(button.m_nFadeLevel, 100);
  Leave(button);
  EXPECT_EQ(TickToEnd(button), (std::vector<int>{80, 60, 40, 20, 0}));

  CSkinButton& quick = FadeButton(20, {40, 10});
  Enter(quick);
  quick.repaint();
  Leave(quick);
  EXPECT_EQ(TickToEnd(quick), (std::vector<int>{0}));
}

TEST_F(SkinButtonGui, TheTimerRunsTheFadeByItself) {
  CSkinButton& button = FadeButton(20);
  Show();
  Enter(button);
  ASSERT_TRUE(WaitFor([&] { return button.m_nFadeLevel == 255 && !button.IsFadeTimerActive(); }));
  Leave(button);
  ASSERT_TRUE(WaitFor([&] { return button.m_nFadeLevel == 0 && !button.IsFadeTimerActive(); }));
  // Idle again: a repaint does not wake the timer.
  button.repaint();
  EXPECT_FALSE(button.IsFadeTimerActive());
}

TEST_F(SkinButtonGui, PressDraggedOffKeepsTheHoverLookUntilTheNextLeave) {
  CSkinButton& button = FadeButton(20);
  Show();
  QSignalSpy clicks(&button, &QAbstractButton::clicked);
  Enter(button);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseMove(&button, QPoint(60, 60));
  EXPECT_FALSE(button.isDown());  // not pushed while the pointer is off it
  QTest::mouseMove(&button, QPoint(4, 4));
  EXPECT_TRUE(button.isDown());  // pushed again on the way back
  QTest::mouseMove(&button, QPoint(60, 60));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 60));
  EXPECT_EQ(clicks.count(), 0);
  EXPECT_EQ(button.m_nFadeDir, tl::kFadeIn);

  // Leave tracking ended with the press: this leave passes unnoticed.
  Leave(button);
  EXPECT_EQ(button.m_nFadeDir, tl::kFadeIn);
  // The next visit turns it on again, and its leave fades out.
  Enter(button);
  EXPECT_TRUE(button.m_bHover);
  Leave(button);
  EXPECT_EQ(button.m_nFadeDir, tl::kFadeOut);
}

TEST_F(SkinButtonGui, LosingTheFocusEndsAPress) {
  CSkinButton& button = FadeButton(20);
  auto* edit = new QLineEdit(m_host.get());
  edit->setGeometry(100, 10, 60, 20);
  Show();
  QSignalSpy clicks(&button, &QAbstractButton::clicked);
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_TRUE(button.m_bPressed);
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(WaitFor([&] { return edit->hasFocus(); }));
  EXPECT_FALSE(button.m_bPressed);
  EXPECT_FALSE(button.isDown());
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(clicks.count(), 0);
}

// ---- painting --------------------------------------------------------------

TEST_F(SkinButtonGui, FadePaintsTheBlendAtTheNormalPicturesSize) {
  CSkinButton& button = FadeButton(20);
  button.setFocusPolicy(Qt::NoFocus);  // the pictures are compared whole, without a focus mark
  Show();
  const QImage normal = Pictures()[kNormal];
  const QImage hover = Pictures()[kHover].copy(0, 0, kW, kH);  // without the extra column

  EXPECT_EQ(Grab(button), normal);

  Enter(button);
  button.repaint();
  for (int i = 0; i < 5; ++i) {
    button.OnTimer();
  }
  ASSERT_EQ(button.m_nFadeLevel, 100);
  const QImage mid = Grab(button);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const QRgb got = mid.pixel(x, y);
      const QRgb b = normal.pixel(x, y);
      const QRgb o = hover.pixel(x, y);
      const auto expect = [](int over, int base) { return (over * 100 + base * 155) / 255; };
      EXPECT_NEAR(qRed(got), expect(qRed(o), qRed(b)), 2) << x << "," << y;
      EXPECT_NEAR(qGreen(got), expect(qGreen(o), qGreen(b)), 2) << x << "," << y;
      EXPECT_NEAR(qBlue(got), expect(qBlue(o), qBlue(b)), 2) << x << "," << y;
    }
  }

  TickToEnd(button);
  ASSERT_EQ(button.m_nFadeLevel, 255);
  EXPECT_EQ(Grab(button), hover);

  // Pressed or not, only the level counts; a caption is covered too.
  button.setText("Start");
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(Grab(button), hover);
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(3, 3));
}

TEST_F(SkinButtonGui, FadeStretchesTheBlendOverALargerButton) {
  CSkinButton& button = FadeButton(20);
  button.resize(2 * kW, 2 * kH);
  button.setFocusPolicy(Qt::NoFocus);  // the picture is compared whole, without a focus mark
  Show();
  const QImage face = Grab(button);
  // The stretch is smooth, so compare with a smooth scaling of the picture.
  const QImage normal = Pictures()[kNormal]
                            .scaled(2 * kW, 2 * kH, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
  auto near = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 &&
           std::abs(qBlue(a) - qBlue(b)) <= 8;
  };
  for (int y = 0; y < 2 * kH; ++y) {
    for (int x = 0; x < 2 * kW; ++x) {
      ASSERT_TRUE(near(face.pixel(x, y), normal.pixel(x, y))) << x << "," << y;
    }
  }
}

TEST_F(SkinButtonGui, DrawModesCopyStretchAndTile) {
  const QImage unit = Pictures()[kTileUnit];  // 5 x 3
  struct ModeCase {
    const char* what;
    int mode;
    QSize size;
    std::function<QRgb(int, int)> expected;  // null where the face shows through
  };
  const ModeCase cases[] = {
      {"copy", CSkinButton::kDrawCopy, QSize(5, 3), [&](int x, int y) { return unit.pixel(x, y); }},
      {"stretch", CSkinButton::kDrawStretch, QSize(15, 9), [&](int x, int y) { return unit.pixel(x / 3, y / 3); }},
      {"another mode stretches", 7, QSize(10, 6), [&](int x, int y) { return unit.pixel(x / 2, y / 2); }},
      {"tile", CSkinButton::kDrawTile, QSize(13, 7), [&](int x, int y) { return unit.pixel(x % 5, y % 3); }},
  };
  Show();
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.what);
    CSkinButton& button = Add({10, 10}, c.size);
    button.SetBitmaps(kTileUnit, 0, 0, 0, 0, c.mode, 0, 0);
    const QImage face = Grab(button);
    for (int y = 0; y < c.size.height(); ++y) {
      for (int x = 0; x < c.size.width(); ++x) {
        ASSERT_EQ(face.pixel(x, y), c.expected(x, y)) << x << "," << y;
      }
    }
    delete &button;
  }
}

TEST_F(SkinButtonGui, StatePicturesFollowTheButton) {
  CSkinButton& button = Add({10, 10}, QSize(kW, kH), tl::kBsAutoCheckBox);
  // normal grey, pressed blue, hover green, no disabled, focus yellow
  button.SetBitmaps(kGrey, kBlue, kGreen, 0, kYellow, CSkinButton::kDrawStretch, 0, 0);
  Show();
  const auto centre = [&] { return Grab(button).pixel(kW / 2, kH / 2); };
  const auto colour = [](int id) { return Pictures()[id].pixel(0, 0); };

  // The window's activation handed the focus to its only button.
  button.clearFocus();
  ASSERT_TRUE(WaitFor([&] { return !button.hasFocus(); }));
  EXPECT_EQ(centre(), colour(kGrey));
  button.setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(WaitFor([&] { return button.hasFocus(); }));
  EXPECT_EQ(centre(), colour(kYellow));
  Enter(button);
  EXPECT_EQ(centre(), colour(kGreen));  // hover comes before focus
  button.SetCheck(1);
  EXPECT_EQ(centre(), colour(kBlue));  // a check mark looks pressed
  button.SetCheck(0);
  button.clearFocus();
  ASSERT_TRUE(WaitFor([&] { return !button.hasFocus(); }));
  Leave(button);
  EXPECT_EQ(centre(), colour(kGrey));

  // Without a disabled picture the normal one serves.
  button.setEnabled(false);
  EXPECT_EQ(centre(), colour(kGrey));
  button.SetBitmaps(kGrey, kBlue, kGreen, kRed, kYellow, CSkinButton::kDrawStretch, 0, 0);
  EXPECT_EQ(centre(), colour(kRed));

  // A missing picture leaves a plain button-face fill.
  button.setEnabled(true);
  button.SetBitmaps(0, 0, 0, 0, 0, CSkinButton::kDrawStretch, 0, 0);
  EXPECT_EQ(centre(), button.palette().color(QPalette::Button).rgb());
}

TEST_F(SkinButtonGui, SetBitmapsReadsItsArgumentsAsSixteenBits) {
  CSkinButton& button = Add({10, 10}, QSize(kW, kH));
  button.SetBitmaps(0x10000 | kNormal, 0, 0, 0, 0, 0x10000 | CSkinButton::kDrawFade, 0xFFFF, -3);
  EXPECT_FALSE(button.m_bmpNormal.isNull());                                // high bits of an id ignored
  EXPECT_EQ(button.m_bmpDisabled.toImage(), button.m_bmpNormal.toImage());  // the normal one serves
  EXPECT_TRUE(button.m_bmpPressed.isNull());
  EXPECT_EQ(button.m_nDrawMode, CSkinButton::kDrawFade);
  EXPECT_TRUE(button.m_bEdge);         // 0xFFFF is -1 in sixteen bits: set
  EXPECT_EQ(button.m_nFocusInset, 0);  // never negative
  button.SetFadeBitmaps(kNormal, kHover, 30);
  EXPECT_EQ(button.m_nFadeWidth, kW);  // the base's size, not the wider overlay's
  EXPECT_EQ(button.m_nFadeHeight, kH);
  EXPECT_EQ(button.m_nFadeStep, 30);
}

// ---- kinds -----------------------------------------------------------------

TEST_F(SkinButtonGui, KindComesFromTheTemplateButtonStyle) {
  const struct {
    quint32 style;
    int kind;
  } cases[] = {
      {tl::kBsPushButton, CSkinButton::kKindPush},
      {tl::kBsDefPushButton, CSkinButton::kKindPush},
      {tl::kBsCheckBox, CSkinButton::kKindPush},  // not automatic
      {tl::kBsAutoCheckBox, CSkinButton::kKindCheckBox},
      {tl::kBsRadioButton, CSkinButton::kKindPush},  // not automatic
      {tl::kBsAutoRadioButton, CSkinButton::kKindRadio},
      {0x6, CSkinButton::kKindPush},                              // automatic three-state
      {0x100 | tl::kBsAutoRadioButton, CSkinButton::kKindRadio},  // only the low byte counts
  };
  CSkinButton& button = Add({10, 10}, QSize(kW, kH));
  for (const auto& c : cases) {
    button.setProperty(tl::kPropButtonStyle, c.style);
    EXPECT_EQ(button.m_nKind, c.kind) << c.style;
  }
}

TEST_F(SkinButtonGui, APushButtonNeverKeepsACheck) {
  CSkinButton& button = Add({10, 10}, QSize(kW, kH));
  Show();
  button.SetCheck(1);
  EXPECT_EQ(button.GetCheck(), 0);
  button.setChecked(true);
  EXPECT_FALSE(button.isChecked());
  QTest::mouseClick(&button, Qt::LeftButton);
  QTest::keyClick(&button, Qt::Key_Space);
  EXPECT_EQ(button.GetCheck(), 0);
}

TEST_F(SkinButtonGui, CheckBoxTogglesOncePerSpaceKeyDown) {
  CSkinButton& box = Add({10, 10}, QSize(kW, kH), tl::kBsAutoCheckBox);
  Show();
  box.setFocus(Qt::OtherFocusReason);
  QSignalSpy clicks(&box, &QAbstractButton::clicked);
  std::vector<int> seenByClick;
  QObject::connect(&box, &QAbstractButton::clicked, [&] { seenByClick.push_back(box.GetCheck()); });

  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_EQ(box.GetCheck(), 1);
  QTest::keyClick(&box, Qt::Key_Space);
  EXPECT_EQ(box.GetCheck(), 0);
  EXPECT_EQ(seenByClick, (std::vector<int>{1, 0}));  // the click already sees the new mark

  // A held space bar: the first key-down and two repeats toggle three times.
  for (bool repeat : {false, true, true}) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", repeat);
    QCoreApplication::sendEvent(&box, &down);
  }
  EXPECT_EQ(box.GetCheck(), 1);
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
  QCoreApplication::sendEvent(&box, &up);
  EXPECT_EQ(box.GetCheck(), 1);

  // A mouse click toggles too; one released off the button does not.
  QTest::mouseClick(&box, Qt::LeftButton);
  EXPECT_EQ(box.GetCheck(), 0);
  QTest::mousePress(&box, Qt::LeftButton);
  QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(box.GetCheck(), 0);
  EXPECT_TRUE(box.isChecked() == (box.GetCheck() == 1));
}

TEST_F(SkinButtonGui, RadioCheckPostsTheUncheckingToItsGroup) {
  CSkinButton& r1 = Add({0, 0}, QSize(kW, kH), tl::kBsAutoRadioButton);
  CSkinButton& r2 = Add({20, 0}, QSize(kW, kH), tl::kBsAutoRadioButton);
  CSkinButton& r3 = Add({40, 0}, QSize(kW, kH), tl::kBsAutoRadioButton);
  CSkinButton& hidden = Add({60, 0}, QSize(kW, kH), tl::kBsAutoRadioButton);
  CSkinButton& disabled = Add({80, 0}, QSize(kW, kH), tl::kBsAutoRadioButton);
  CSkinButton& box = Add({100, 0}, QSize(kW, kH), tl::kBsAutoCheckBox);

  // Before the window is first shown its buttons count as shown.
  r3.m_bChecked = true;
  r1.SetCheck(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(r3.GetCheck(), 0);
  r1.SetCheck(0);

  Show();
  hidden.hide();
  disabled.setEnabled(false);
  for (CSkinButton* b : {&r1, &r3, &hidden, &disabled, &box}) {
    b->m_bChecked = true;
  }
  int seenByClick = -1;
  QObject::connect(&r2, &QAbstractButton::clicked, [&] { seenByClick = r2.GetCheck(); });

  QTest::mouseClick(&r2, Qt::LeftButton);
  EXPECT_EQ(r2.GetCheck(), 1);
  EXPECT_EQ(seenByClick, 1);
  // Posted, not sent: the others still have their marks ...
  EXPECT_EQ(r1.GetCheck(), 1);
  EXPECT_EQ(r3.GetCheck(), 1);
  QCoreApplication::processEvents();
  // ... until the event loop runs.
  EXPECT_EQ(r1.GetCheck(), 0);
  EXPECT_EQ(r3.GetCheck(), 0);
  EXPECT_EQ(r2.GetCheck(), 1);
  // Hidden and disabled controls are passed over; a check box is in no
  // radio group of a plain parent.
  EXPECT_EQ(hidden.GetCheck(), 1);
  EXPECT_EQ(disabled.GetCheck(), 1);
  EXPECT_EQ(box.GetCheck(), 1);

  // Clearing a radio button's mark posts nothing.
  r1.m_bChecked = true;
  r2.SetCheck(0);
  QCoreApplication::processEvents();
  EXPECT_EQ(r1.GetCheck(), 1);
  EXPECT_EQ(r2.GetCheck(), 0);
}

TEST_F(SkinButtonGui, RadioGroupsOfADialogFollowItsTemplate) {
  namespace S = tl::ControlStyle;
  tl::DialogTemplate t;
  t.cx = 200;
  t.cy = 100;
  t.controls = {
      {10, tl::ControlKind::RadioButton, "", S::kGroup | S::kAuto, {0, 0, 10, 10}, {}},
      {11, tl::ControlKind::RadioButton, "", S::kAuto, {20, 0, 10, 10}, {}},
      {12, tl::ControlKind::CheckBox, "", S::kAuto, {40, 0, 10, 10}, {}},
      {13, tl::ControlKind::RadioButton, "", S::kGroup | S::kAuto, {60, 0, 10, 10}, {}},
      {14, tl::ControlKind::RadioButton, "", S::kAuto, {80, 0, 10, 10}, {}},
  };
  tl::CDialogBase dialog(t);
  ASSERT_TRUE(dialog.Create(nullptr));
  CSkinButton b10, b11, b12, b13, b14;
  const std::pair<int, CSkinButton*> bound[] = {{10, &b10}, {11, &b11}, {12, &b12}, {13, &b13}, {14, &b14}};
  for (auto [id, button] : bound) {
    dialog.DdxControl(id, *button);
  }
  EXPECT_EQ(b10.m_nKind, CSkinButton::kKindRadio);
  EXPECT_EQ(b12.m_nKind, CSkinButton::kKindCheckBox);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  b10.SetCheck(1);
  QCoreApplication::processEvents();
  b12.SetCheck(1);
  b14.SetCheck(1);
  QCoreApplication::processEvents();
  ASSERT_EQ(b10.GetCheck() + b12.GetCheck() + b14.GetCheck(), 3);

  QTest::mouseClick(&b11, Qt::LeftButton);
  EXPECT_EQ(dialog.IsDlgButtonChecked(11), 1);
  EXPECT_EQ(b10.GetCheck(), 1);
  QCoreApplication::processEvents();
  // Its group runs from 10 to 12, whatever the kind of control in it.
  EXPECT_EQ(b10.GetCheck(), 0);
  EXPECT_EQ(b12.GetCheck(), 0);
  EXPECT_EQ(b14.GetCheck(), 1);  // another group

  // The dialog's own check-mark calls reach the skin button's mark.
  dialog.CheckDlgButton(13, 1);
  EXPECT_EQ(b13.GetCheck(), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(b14.GetCheck(), 0);
  EXPECT_EQ(dialog.IsDlgButtonChecked(14), 0);
  EXPECT_EQ(dialog.IsDlgButtonChecked(11), 1);
}

TEST_F(SkinButtonGui, DoubleClickGivesTwoClicks) {
  CSkinButton& button = FadeButton(20);
  Show();
  QSignalSpy clicks(&button, &QAbstractButton::clicked);

  // The double click as a bare event in place of the second press.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseDClick(&button, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(clicks.count(), 2);

  // Through the window system, which sends the second press as well.
  clicks.clear();
  QTest::mouseDClick(m_host->windowHandle(), Qt::LeftButton, {}, button.geometry().topLeft() + QPoint(3, 3));
  EXPECT_EQ(clicks.count(), 2);
}

}  // namespace
