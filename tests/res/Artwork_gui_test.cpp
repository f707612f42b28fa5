// The pictures the windows are made of: each id has its exact size and no
// alpha, and comes also at 2x with the same outline; the main window's
// outline is cut by exactly 241 crisp key pixels;
// every control of the converter and the ripper sits on the grey panel
// colour, with its caption beside it; button pictures blend into the place
// they are drawn at. The run also writes the raw pictures, the pictures with
// their buttons and control outlines, and a sheet of all button pictures
// into <build>/faces/ for anyone to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSet>

#include <map>
#include <string>
#include <vector>

#include "app/widgets/MainTemplate.h"
#include "convert/widgets/ConvertTemplate.h"
#include "dvd/widgets/DvdRipTemplate.h"
#include "platform/DialogUnits.h"
#include "res/SkinResources.h"

namespace {

constexpr QRgb kKey = 0xFFFF00FFu;
constexpr QRgb kPanel = 0xFFBEBEBEu;

QGuiApplication& App() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static int argc = 1;
  static char name[] = "Artwork_gui_test";
  static char* argv[] = {name, nullptr};
  // Kept for the life of the process, as in the other window tests: a
  // static application would be destroyed after the font caches' per-thread
  // storage, leaving their entries behind at exit.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

class Artwork : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { App(); }
};

struct Size {
  int id;
  int width;
  int height;
};

// Every picture by id with the size the windows and buttons rely on.
const Size kSizes[] = {
    {208, 640, 480},
    {273, 398, 565},
    {244, 398, 507},
    // main window: home page, close, DVD ripper, converter, audio extraction
    {211, 179, 21},
    {209, 179, 21},
    {233, 60, 21},
    {215, 60, 21},
    {230, 75, 24},
    {231, 75, 24},
    {218, 152, 21},
    {219, 152, 21},
    {224, 156, 21},
    {225, 156, 21},
    // converter and ripper: Browse, Start, Close, probe, Rip (hover one pixel wider)
    {251, 64, 21},
    {252, 65, 21},
    {268, 89, 21},
    {269, 90, 21},
    {255, 89, 21},
    {254, 90, 21},
    {249, 195, 21},
    {250, 196, 21},
    {253, 89, 21},
    {248, 90, 21},
};

// The windows' own templates, each with the picture it is drawn on.
struct Window {
  int picture;
  const tl::DialogTemplate& dialog;
};

const std::vector<Window>& Windows() {
  static const std::vector<Window> windows = {
      {tl::kBitmapMain, MainDialogTemplate()},
      {tl::kBitmapConvert, ConvertDialogTemplate()},
      {tl::kBitmapDvdRip, DvdRipDialogTemplate()},
  };
  return windows;
}

const tl::DialogTemplate& TemplateOf(int window) {
  for (const Window& w : Windows()) {
    if (w.picture == window) {
      return w.dialog;
    }
  }
  throw std::logic_error("no such window");
}

QRect PixelsOf(const tl::ControlTemplate& c) {
  const tl::PixelRect px = tl::DluToPixels(c.rect);
  const int height = c.kind == tl::ControlKind::DropDownList ? tl::kDropDownClosedHeightPx : px.height;
  return QRect(px.x, px.y, px.width, height);
}

const tl::ControlTemplate& ControlOf(int window, int id) {
  for (const tl::ControlTemplate& c : TemplateOf(window).controls) {
    if (c.id == id) {
      return c;
    }
  }
  throw std::logic_error("no such control");
}

struct Button {
  int normal;
  int hover;
  const char* caption;
  std::vector<std::pair<int, int>> places;  // (window picture, control id)
};

const std::vector<Button>& Buttons() {
  static const std::vector<Button> buttons = {
      {211, 209, "Tesselink", {{208, 1102}}},
      {233, 215, "Exit", {{208, 2}}},
      {230, 231, "DVD Ripper", {{208, 1104}}},
      {218, 219, "Convert unplayable files", {{208, 1106}}},
      {224, 225, "Extract audio from video", {{208, 1109}}},
      {251, 252, "Browse ...", {{273, 1054}, {244, 1072}}},
      {268, 269, "Start", {{273, 1}}},
      {255, 254, "Close", {{273, 2}, {244, 2}}},
      {249, 250, "Insert a DVD disc and click me", {{244, 1056}}},
      {253, 248, "Rip", {{244, 1}}},
  };
  return buttons;
}

int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

TEST_F(Artwork, EveryPictureHasItsSizeAndNoAlpha) {
  for (const Size& s : kSizes) {
    SCOPED_TRACE(s.id);
    const QImage image = tl::LoadSkinImage(s.id);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(s.width, s.height));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(tl::LoadSkinPixmap(s.id).size(), QSize(s.width, s.height));
  }
}

// The pictures for a screen of two pixels per logical pixel: painted afresh
// at twice the pixels, the same logical size, and cut on exactly the 1x
// picture's outline (the window's shape comes from the 1x picture).
TEST_F(Artwork, EveryPictureComesAt2xWithTheSameOutline) {
  for (const Size& s : kSizes) {
    SCOPED_TRACE(s.id);
    const QImage one = tl::LoadSkinImage(s.id);
    const QImage two = tl::LoadSkinImage(s.id, 2.0);
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(two.size(), QSize(2 * s.width, 2 * s.height));
    EXPECT_EQ(two.devicePixelRatio(), 2.0);
    EXPECT_EQ(two.format(), QImage::Format_RGB32);
    EXPECT_EQ(tl::LoadSkinPixmap(s.id, 2.0).deviceIndependentSize(), QSizeF(s.width, s.height));
    int keys = 0;
    for (int y = 0; y < two.height(); ++y) {
      for (int x = 0; x < two.width(); ++x) {
        const bool key = two.pixel(x, y) == kKey;
        keys += key ? 1 : 0;
        ASSERT_EQ(key, one.pixel(x / 2, y / 2) == kKey) << x << "," << y;
      }
    }
    EXPECT_EQ(keys, s.id == tl::kBitmapMain ? 4 * 241 : 0);
  }
}

// Which pictures a screen gets: 2x wherever it has more pixels than logical
// ones, so a picture is only ever made smaller, never larger.
TEST_F(Artwork, ScreenRatiosTakeTheirPictures) {
  const struct {
    qreal ratio;
    int scale;
  } cases[] = {{1.0, 1}, {0.75, 1}, {1.25, 2}, {1.5, 2}, {2.0, 2}, {3.0, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(tl::SkinArtScale(c.ratio), c.scale) << c.ratio;
    EXPECT_EQ(tl::LoadSkinImage(tl::kBitmapMain, c.ratio).devicePixelRatio(), c.scale) << c.ratio;
  }
  // Drawn smoothly only where a picture pixel is no whole block of screen pixels.
  const struct {
    qreal picture;
    qreal screen;
    bool smooth;
  } draws[] = {{1, 1, false},   {1, 2, false},  {2, 2, false},   {2, 4, false},
               {2, 1.25, true}, {2, 1.5, true}, {1, 1.25, true}, {2, 1, true}};
  for (const auto& d : draws) {
    EXPECT_EQ(tl::NeedsSmoothScaling(d.picture, d.screen), d.smooth) << d.picture << " on " << d.screen;
  }
}

TEST_F(Artwork, UnknownIdsGiveNull) {
  for (int id : {0, -1, 128, 207, 210, 247, 274, 100000}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(tl::LoadSkinImage(id).isNull());
    EXPECT_TRUE(tl::LoadSkinPixmap(id).isNull());
    EXPECT_TRUE(tl::LoadSkinImage(id, 2.0).isNull());
  }
}

TEST_F(Artwork, MainOutlineIsCutByExactly241CrispKeyPixelsInItsCorners) {
  const QImage image = tl::LoadSkinImage(tl::kBitmapMain);
  ASSERT_EQ(image.size(), QSize(640, 480));
  const int w = image.width();
  const int h = image.height();
  const int corner = 24;
  int keys = 0;
  std::map<std::pair<bool, bool>, int> perCorner;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb c = image.pixel(x, y);
      if (c == kKey) {
        ++keys;
        const bool left = x < corner;
        const bool top = y < corner;
        ASSERT_TRUE((left || x >= w - corner) && (top || y >= h - corner))
            << "key pixel outside the corners at " << x << "," << y;
        ++perCorner[{left, top}];
        // A region row must start later / end earlier: the key run of a
        // row reaches the picture's edge without a gap.
        const int step = left ? -1 : 1;
        for (int xx = x + step; xx >= 0 && xx < w; xx += step) {
          ASSERT_EQ(image.pixel(xx, y), kKey) << "gap in the key run of row " << y;
        }
      } else {
        ASSERT_GT(Distance(c, kKey), 96) << "pixel blended towards the key at " << x << "," << y;
      }
    }
  }
  EXPECT_EQ(keys, 241);
  EXPECT_EQ(perCorner.size(), 4u);
  for (const auto& [where, count] : perCorner) {
    EXPECT_GE(count, 40) << "corners of visibly different sizes";
  }
  // The outline is curved: rows near the corners lose fewer pixels farther in.
  for (int y : {0, h - 1}) {
    EXPECT_EQ(image.pixel(0, y), kKey);
    EXPECT_EQ(image.pixel(w - 1, y), kKey);
  }
  EXPECT_NE(image.pixel(0, h / 2), kKey);
  EXPECT_NE(image.pixel(w / 2, 0), kKey);
}

TEST_F(Artwork, ConverterAndRipperHaveNoKeyPixel) {
  for (int id : {tl::kBitmapConvert, tl::kBitmapDvdRip}) {
    SCOPED_TRACE(id);
    const QImage image = tl::LoadSkinImage(id);
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_GT(Distance(image.pixel(x, y), kKey), 96) << x << "," << y;
      }
    }
  }
}

// (The main window's controls are all skin buttons over the dark face.)
TEST_F(Artwork, EveryControlOfConverterAndRipperSitsOnThePanelGrey) {
  for (const int window : {tl::kBitmapConvert, tl::kBitmapDvdRip}) {
    const QImage image = tl::LoadSkinImage(window);
    for (const tl::ControlTemplate& c : TemplateOf(window).controls) {
      SCOPED_TRACE(testing::Message() << "picture " << window << " control " << c.id);
      const QRect r = PixelsOf(c);
      ASSERT_TRUE(image.rect().contains(r));
      int off = 0;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
          off += image.pixel(x, y) != kPanel;
        }
      }
      EXPECT_EQ(off, 0);
    }
  }
}

struct Caption {
  int window;
  int control;
  const char* where;  // "left", "right" or "above"
};

// Dark ink beside the controls the pictures label.
TEST_F(Artwork, CaptionsStandBesideTheirControls) {
  const Caption captions[] = {
      {273, 1053, "above"}, {273, 1006, "left"},  {273, 1063, "left"},  {273, 1064, "left"},
      {244, 1010, "left"},  {244, 1069, "right"}, {244, 1070, "right"}, {244, 1013, "left"},
      {244, 1009, "left"},  {244, 1012, "left"},  {244, 1008, "left"},
  };
  for (const Caption& cap : captions) {
    SCOPED_TRACE(testing::Message() << "picture " << cap.window << " control " << cap.control << " " << cap.where);
    const QImage image = tl::LoadSkinImage(cap.window);
    const QRect c = PixelsOf(ControlOf(cap.window, cap.control));
    QRect strip;
    if (std::string(cap.where) == "left") {
      // A label cell of the ripper's grid is up to 60 pixels wide.
      strip = QRect(c.left() - 62, c.top(), 60, c.height());
    } else if (std::string(cap.where) == "right") {
      strip = QRect(c.right() + 2, c.top(), 60, c.height());
    } else {
      strip = QRect(c.left(), c.top() - 18, 100, 17);
    }
    int ink = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y) {
      for (int x = strip.left(); x <= strip.right(); ++x) {
        ink += qGray(image.pixel(x, y)) < 90;
      }
    }
    EXPECT_GT(ink, 25);
  }
}

TEST_F(Artwork, ButtonPicturesBlendIntoTheirPlacesAndHoverDiffers) {
  for (const Button& b : Buttons()) {
    SCOPED_TRACE(b.caption);
    const QImage normal = tl::LoadSkinImage(b.normal);
    const QImage hover = tl::LoadSkinImage(b.hover);
    ASSERT_FALSE(normal.isNull());
    ASSERT_FALSE(hover.isNull());
    // The fade uses the normal size; the hover must change what it shows.
    const QImage hoverFace = hover.copy(QRect(QPoint(0, 0), normal.size()));
    int changed = 0;
    for (int y = 0; y < normal.height(); ++y) {
      for (int x = 0; x < normal.width(); ++x) {
        changed += normal.pixel(x, y) != hoverFace.pixel(x, y);
      }
    }
    EXPECT_GT(changed, normal.width() * normal.height() / 10);
    for (const auto& [window, id] : b.places) {
      SCOPED_TRACE(window);
      const QImage background = tl::LoadSkinImage(window);
      const QPoint at = PixelsOf(ControlOf(window, id)).topLeft();
      // The outermost corner shows the window's own surface.
      EXPECT_EQ(normal.pixel(0, 0), background.pixel(at));
      EXPECT_EQ(hover.pixel(hover.width() - 1, hover.height() - 1),
                background.pixel(at + QPoint(hover.width() - 1, hover.height() - 1)));
    }
  }
}

TEST_F(Artwork, AppIconComesInEverySize) {
  const QIcon icon = tl::LoadAppIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (int s : {16, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
  }
  const QImage small = icon.pixmap(16, 16).toImage();
  EXPECT_EQ(small.size(), QSize(16, 16));
  EXPECT_NE(small.pixel(8, 8), small.pixel(0, 0));  // a mark on a transparent corner
}

// ---- pictures for people to look at --------------------------------------

QString FacesDir() {
  const QString dir = QStringLiteral(TESSELINK_BINARY_DIR "/faces");
  QDir().mkpath(dir);
  return dir;
}

// The picture with each button's picture where its control stands, normal
// or hover.
QImage Composed(int window, bool hover) {
  QImage image = tl::LoadSkinImage(window);
  QPainter p(&image);
  for (const Button& b : Buttons()) {
    for (const auto& [w, id] : b.places) {
      if (w == window) {
        p.drawImage(PixelsOf(ControlOf(w, id)).topLeft(), tl::LoadSkinImage(hover ? b.hover : b.normal));
      }
    }
  }
  return image;
}

// The composed picture with every control's rectangle outlined.
QImage Layout(int window) {
  QImage image = Composed(window, false);
  QPainter p(&image);
  p.setPen(QColor(230, 40, 40));
  for (const tl::ControlTemplate& c : TemplateOf(window).controls) {
    const QRect r = PixelsOf(c);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(c.id));
  }
  return image;
}

QImage ButtonSheet() {
  const int gap = 12;
  int width = 0;
  int height = gap;
  for (const Button& b : Buttons()) {
    width = std::max(width, gap + tl::LoadSkinImage(b.normal).width() + gap + tl::LoadSkinImage(b.hover).width() + gap);
    height += tl::LoadSkinImage(b.normal).height() + gap;
  }
  QImage sheet(width + 60, height, QImage::Format_RGB32);
  sheet.fill(QColor(128, 128, 128));
  QPainter p(&sheet);
  int y = gap;
  for (const Button& b : Buttons()) {
    const QImage normal = tl::LoadSkinImage(b.normal);
    const QImage hover = tl::LoadSkinImage(b.hover);
    p.drawImage(gap, y, normal);
    p.drawImage(2 * gap + normal.width(), y, hover);
    p.drawText(QRect(3 * gap + normal.width() + hover.width(), y, 60, normal.height()), Qt::AlignVCenter,
               QStringLiteral("%1/%2").arg(b.normal).arg(b.hover));
    y += normal.height() + gap;
  }
  return sheet;
}

// Saves image as name and reads it back, as anyone looking at it would.
QImage SavedAndRead(const QImage& image, const QString& name) {
  const QString path = FacesDir() + "/" + name;
  EXPECT_TRUE(image.save(path)) << path.toStdString();
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

int Colours(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      seen.insert(image.pixel(x, y));
    }
  }
  return seen.size();
}

// The pictures for review are what they claim: at the picture's size, not
// blank, the key colour kept where the main window's outline is cut, the
// buttons drawn over the face and their hover pictures different again.
TEST_F(Artwork, WritesPicturesForReview) {
  const std::map<int, QString> names = {{208, "main"}, {273, "converter"}, {244, "ripper"}};
  for (const auto& [id, name] : names) {
    SCOPED_TRACE(id);
    const QImage raw = SavedAndRead(tl::LoadSkinImage(id), QStringLiteral("art-%1-%2.png").arg(name).arg(id));
    const QImage buttons = SavedAndRead(Composed(id, false), QStringLiteral("art-%1-buttons.png").arg(name));
    const QImage hover = SavedAndRead(Composed(id, true), QStringLiteral("art-%1-hover.png").arg(name));
    const QImage layout = SavedAndRead(Layout(id), QStringLiteral("art-%1-layout.png").arg(name));
    for (const QImage& image : {raw, buttons, hover, layout}) {
      EXPECT_EQ(image.size(), tl::LoadSkinImage(id).size());
      EXPECT_GT(Colours(image), 16);
    }
    EXPECT_NE(buttons, raw);
    EXPECT_NE(hover, buttons);
    EXPECT_NE(layout, buttons);
  }
  const QImage main = SavedAndRead(tl::LoadSkinImage(208), "art-main-208.png");
  for (const QPoint corner : {QPoint(0, 0), QPoint(639, 0), QPoint(0, 479), QPoint(639, 479)}) {
    EXPECT_EQ(main.pixel(corner), kKey) << corner.x() << "," << corner.y();
  }
  const QImage sheet = SavedAndRead(ButtonSheet(), "art-button-sheet.png");
  EXPECT_GT(sheet.height(), 12 * int(Buttons().size()));
  EXPECT_GT(Colours(sheet), 16);
  const QImage icon = SavedAndRead(tl::LoadAppIcon().pixmap(256, 256).toImage(), "art-icon-256.png");
  EXPECT_EQ(icon.size(), QSize(256, 256));
  EXPECT_GT(Colours(icon), 2);
}

}  // namespace
