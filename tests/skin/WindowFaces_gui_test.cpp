// The three windows' faces as the user first sees them: each background
// with its skin buttons at their template places, written as PNG files into
// the build folder (faces/) so that anyone can look at them. The
// "-controls" faces add every other control of the window's template, grey,
// to check that the pictures' captions and panels sit beside them; the
// "-hover" faces show every button at the end of its fade-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <algorithm>
#include <memory>

#include "convert/widgets/ConvertTemplate.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "res/SkinResources.h"
#include "skin/SkinTables.h"
#include "skin/widgets/SkinButton.h"
#include "skin/widgets/SkinnedDialog.h"

namespace {

using namespace tl;
namespace S = tl::ControlStyle;

QApplication& App() {
  static int argc = 1;
  static char name[] = "WindowFaces_gui_test";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // Never destroyed: Qt's own globals may be gone by the time static
  // objects are, and the process ends right after the tests anyway.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// The controls of the converter's and the ripper's templates other than
// their skin buttons, as the windows lay them out.
std::vector<ControlTemplate> OtherControls(SkinWindowId window) {
  if (window == SkinWindowId::Converter) {
    // The window's own template, with sample contents as a user would
    // see them; the library check box and its label stay hidden, as the
    // window keeps them.
    std::vector<ControlTemplate> controls;
    for (ControlTemplate c : ConvertDialogTemplate().controls) {
      switch (c.id) {
        case 1:
        case 2:
        case 1054:
          continue;  // the skin buttons
        case 1053:
          c.text = "/home/user/video/";
          break;
        case 1005:
          c.text = "====================\nDone !\n====================";
          break;
        case 1063:
          c.text = "0";
          break;
        case 1064:
          c.text = "30";
          break;
        case 1065:
        case 1066:
          c.style |= S::kHidden;
          break;
        case 1014:
          c.entries = {"/home/user/clips/holiday.avi", "/home/user/clips/Party.mov"};
          break;
        default:
          break;
      }
      controls.push_back(c);
    }
    return controls;
  }
  if (window == SkinWindowId::Ripper) {
    // The window's own template, with sample contents; the part
    // controls and the library box stay shown so that their places
    // can be checked too.
    std::vector<ControlTemplate> controls;
    for (ControlTemplate c : DvdRipDialogTemplate().controls) {
      switch (c.id) {
        case 1:
        case 2:
        case 1056:
        case 1072:
          continue;  // the skin buttons
        case 1071:
          c.text = "/home/user/dvd/";
          break;
        case 1007:
          c.entries = {"/dev/sr0"};
          break;
        default:
          break;
      }
      controls.push_back(c);
    }
    return controls;
  }
  return {};
}

DialogTemplate FaceTemplate(SkinWindowId window, bool withOtherControls) {
  const SkinWindow& skin = GetSkinWindow(window);
  DialogTemplate t;
  t.id = skin.templateId;
  t.cx = skin.templateCx;
  t.cy = skin.templateCy;
  for (const SkinButtonEntry& b : SkinButtonsOf(window)) {
    t.controls.push_back({b.controlId, ControlKind::PushButton, b.caption, S::kTabStop, b.rect, {}});
  }
  if (withOtherControls) {
    for (const ControlTemplate& c : OtherControls(window)) {
      t.controls.push_back(c);
    }
  }
  return t;
}

// A window face: the skinned dialog with a skin button bound to each button id.
class FaceDlg : public CSkinnedDialog {
 public:
  FaceDlg(SkinWindowId window, bool withOtherControls)
      : CSkinnedDialog(FaceTemplate(window, withOtherControls)), m_window(window) {
    for (std::size_t i = 0; i < SkinButtonsOf(window).size(); ++i) {
      m_buttons.push_back(std::make_unique<CSkinButton>());
    }
  }

  std::vector<std::unique_ptr<CSkinButton>> m_buttons;

 protected:
  void DoDataExchange() override {
    const auto entries = SkinButtonsOf(m_window);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      DdxControl(entries[i].controlId, *m_buttons[i]);
    }
  }
  bool OnInitDialog() override {
    CSkinnedDialog::OnInitDialog();
    SetUpSkin(m_window);
    return true;
  }

 private:
  SkinWindowId m_window;
};

QString FacesDir() {
  const QString dir = QStringLiteral(TESSELINK_BINARY_DIR "/faces");
  QDir().mkpath(dir);
  return dir;
}

const char* FaceName(SkinWindowId window) {
  switch (window) {
    case SkinWindowId::Main:
      return "main";
    case SkinWindowId::Converter:
      return "converter";
    case SkinWindowId::Ripper:
      break;
  }
  return "ripper";
}

// Shows the face, lets what the showing queued run out (layout, the first
// paint, any fade it began) and grabs it.
QImage Grab(FaceDlg& dlg) {
  dlg.Create(nullptr);
  dlg.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&dlg));
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return std::none_of(dlg.m_buttons.begin(), dlg.m_buttons.end(),
                        [](const auto& button) { return button->IsFadeTimerActive(); });
  }));
  // The face as it looks: no control carries the focus mark.
  if (QWidget* focused = dlg.focusWidget()) {
    focused->clearFocus();
  }
  return dlg.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The face as the window shows it: what lies outside its outline is
// transparent (the offscreen platform paints it, a real one cuts it away).
QImage Outlined(const QImage& face, const QRegion& outline) {
  QImage out = face.convertToFormat(QImage::Format_ARGB32);
  if (outline.isEmpty()) {
    return out;
  }
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) {
      if (!outline.contains(QPoint(x, y))) {
        out.setPixel(x, y, qRgba(0, 0, 0, 0));
      }
    }
  }
  return out;
}

class WindowFaces : public ::testing::TestWithParam<SkinWindowId> {
 protected:
  void SetUp() override { App(); }
};

TEST_P(WindowFaces, FaceWithItsButtonsIsWrittenAtThePicturesSize) {
  const SkinWindow& skin = GetSkinWindow(GetParam());
  const QImage background = LoadSkinImage(skin.backgroundId);
  ASSERT_FALSE(background.isNull()) << skin.backgroundId;
  ASSERT_EQ(background.size(), QSize(skin.width, skin.height));

  FaceDlg dlg(GetParam(), false);
  const QImage face = Grab(dlg);
  EXPECT_EQ(face.size(), QSize(skin.width, skin.height));
  EXPECT_EQ(dlg.m_bmpBackground.size(), QSize(skin.width, skin.height));
  // Only the main window has key-coloured corners to cut away.
  qint64 area = 0;
  for (const QRect& r : dlg.mask()) {
    area += qint64(r.width()) * r.height();
  }
  EXPECT_EQ(area, qint64(skin.width) * skin.height - skin.keyPixels);

  // Every button stands at its template place and shows its own picture
  // there: its normal picture stretched to the control, not the face beneath.
  for (const SkinButtonEntry& entry : SkinButtonsOf(GetParam())) {
    auto* button = qobject_cast<CSkinButton*>(dlg.GetDlgItem(entry.controlId));
    ASSERT_NE(button, nullptr) << entry.controlId;
    const PixelRect px = DluToPixels(entry.rect);
    EXPECT_EQ(button->geometry(), QRect(px.x, px.y, px.width, px.height)) << entry.controlId;
    EXPECT_EQ(button->m_nFadeStep, skin.fadeStep);
    EXPECT_EQ(button->m_nDrawMode, CSkinButton::kDrawFade);
    const QImage normal = LoadSkinImage(entry.normal.id)
                              .scaled(px.width, px.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
    const QImage shown = face.copy(px.x, px.y, px.width, px.height);
    int same = 0;
    for (int y = 0; y < px.height; ++y) {
      for (int x = 0; x < px.width; ++x) {
        same += qGray(shown.pixel(x, y)) / 8 == qGray(normal.pixel(x, y)) / 8;
      }
    }
    EXPECT_GT(same, px.width * px.height * 9 / 10) << entry.controlId;
  }

  const QString path = FacesDir() + "/" + FaceName(GetParam()) + ".png";
  ASSERT_TRUE(Outlined(face, dlg.mask()).save(path)) << path.toStdString();
  const QImage written(path);
  EXPECT_EQ(written.size(), QSize(skin.width, skin.height));
  std::cout << "face: " << path.toStdString() << "\n";
}

TEST_P(WindowFaces, KeyColourIsSeeThroughExactlyWhereTheOutlineCuts) {
  // A compositor (Wayland) takes the outline for input only: the window's
  // own pixels must leave the cut parts clear.
  const SkinWindow& skin = GetSkinWindow(GetParam());
  FaceDlg dlg(GetParam(), false);
  Grab(dlg);
  const QImage face = dlg.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QRegion outline = dlg.mask();
  int clear = 0;
  int clearInside = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      const bool seeThrough = qAlpha(face.pixel(x, y)) == 0;
      clear += seeThrough;
      clearInside += seeThrough && outline.contains(QPoint(x, y));
    }
  }
  EXPECT_EQ(clear, skin.keyPixels);
  EXPECT_EQ(clearInside, 0);
}

// The faces for review show what they claim: with every button at its
// hover picture each button's place differs from the normal face and the rest
// does not; with the controls shown, the face differs where they stand. What
// lies outside the outline is transparent in the written file.
TEST_P(WindowFaces, HoverAndControlFacesAreWrittenForReview) {
  const SkinWindow& skin = GetSkinWindow(GetParam());
  {
    FaceDlg dlg(GetParam(), false);
    const QImage normal = Outlined(Grab(dlg), dlg.mask());
    for (auto& button : dlg.m_buttons) {
      button->m_nFadeLevel = kFadeLevelMax;
      button->m_blend.SourceConstantAlpha = kFadeLevelMax;
      button->repaint();
    }
    const QString path = FacesDir() + "/" + FaceName(GetParam()) + "-hover.png";
    ASSERT_TRUE(Outlined(dlg.grab().toImage(), dlg.mask()).save(path));
    const QImage hover = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(hover.size(), QSize(skin.width, skin.height));
    for (const SkinButtonEntry& entry : SkinButtonsOf(GetParam())) {
      const PixelRect px = DluToPixels(entry.rect);
      const QRect place(px.x, px.y, px.width, px.height);
      EXPECT_NE(hover.copy(place), normal.copy(place)) << entry.controlId;
    }
    EXPECT_EQ(hover.pixel(8, skin.height / 2), normal.pixel(8, skin.height / 2));
    if (skin.keyPixels > 0) {
      EXPECT_EQ(qAlpha(hover.pixel(0, 0)), 0);
    }
    EXPECT_EQ(qAlpha(hover.pixel(skin.width / 2, skin.height / 2)), 255);
  }
  if (GetParam() != SkinWindowId::Main) {
    FaceDlg bare(GetParam(), false);
    const QImage without = Grab(bare);
    FaceDlg dlg(GetParam(), true);
    const QImage face = Grab(dlg);
    const QString path = FacesDir() + "/" + FaceName(GetParam()) + "-controls.png";
    EXPECT_EQ(face.size(), QSize(skin.width, skin.height));
    EXPECT_NE(face, without);
    EXPECT_TRUE(Outlined(face, dlg.mask()).save(path));
    EXPECT_EQ(QImage(path).size(), QSize(skin.width, skin.height));
  }
}

INSTANTIATE_TEST_SUITE_P(AllWindows, WindowFaces,
                         ::testing::Values(SkinWindowId::Main, SkinWindowId::Converter, SkinWindowId::Ripper),
                         [](const auto& info) { return std::string(FaceName(info.param)); });

}  // namespace
