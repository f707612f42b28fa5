// A window's outline as a QRegion: the batches of skin rectangles united,
// the mask a widget gets from it, and the main window's own picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cstdint>

#include "res/SkinResources.h"
#include "skin/SkinRegion.h"
#include "skin/widgets/SkinRegionMask.h"

namespace {

constexpr quint32 kMagenta = 0x00FF00FF;

void EnsureApp() {
  if (QApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "SkinRegion_gui_test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
}

class SkinRegionGui : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApp(); }
};

// Pixels of a region; its rectangles never overlap.
qint64 Area(const QRegion& region) {
  qint64 area = 0;
  for (const QRect& r : region) {
    area += static_cast<qint64>(r.width()) * r.height();
  }
  return area;
}

bool SameRegion(const QRegion& a, const QRegion& b) { return a.xored(b).isEmpty(); }

QImage Filled(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// Opaque on even columns, magenta on odd ones.
QImage Alternating(int w, int h) {
  QImage image = Filled(w, h, Qt::magenta);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; x += 2) {
      image.setPixel(x, y, qRgb(10, 20, 30));
    }
  }
  return image;
}

TEST_F(SkinRegionGui, RegionIsTheUnionOfAllBatches) {
  // No key pixel: the whole picture, even from rows of one pixel each.
  const auto full = MakeSkinRegion(Filled(40, 30, QColor(1, 2, 3)), kMagenta, 0);
  ASSERT_TRUE(full.has_value());
  EXPECT_TRUE(SameRegion(*full, QRegion(0, 0, 40, 30)));

  // 4500 runs in three batches: every opaque pixel in, every key pixel out.
  const auto runs = MakeSkinRegion(Alternating(199, 45), kMagenta, 0);
  ASSERT_TRUE(runs.has_value());
  EXPECT_EQ(Area(*runs), 100 * 45);
  EXPECT_TRUE(runs->contains(QPoint(0, 0)));
  EXPECT_TRUE(runs->contains(QPoint(198, 44)));
  EXPECT_TRUE(runs->contains(QPoint(100, 20)));  // first row of the second batch
  EXPECT_FALSE(runs->contains(QPoint(1, 0)));
  EXPECT_FALSE(runs->contains(QPoint(197, 44)));

  // Exactly 2000 runs: the empty final batch changes nothing.
  const auto exact = MakeSkinRegion(Alternating(1999, 2), kMagenta, 0);
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(Area(*exact), 2000);
}

TEST_F(SkinRegionGui, AllKeyIsEmptyAndNoPictureIsNone) {
  const auto empty = MakeSkinRegion(Filled(16, 16, Qt::magenta), kMagenta, 0);
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->isEmpty());

  EXPECT_FALSE(MakeSkinRegion(QImage(), kMagenta, 0).has_value());
}

TEST_F(SkinRegionGui, ColoursAreReadInPixelByteOrder) {
  // Key 0x000000FF is pure blue; a red picture stays, a blue one goes.
  EXPECT_EQ(Area(*MakeSkinRegion(Filled(4, 4, QColor(255, 0, 0)), 0x000000FF, 0)), 16);
  EXPECT_EQ(Area(*MakeSkinRegion(Filled(4, 4, QColor(0, 0, 255)), 0x000000FF, 0)), 0);
  // Tolerance reaches upward per byte: key (b 32, g 64, r 128) + 16 each.
  QImage image = Filled(3, 1, QColor(144, 80, 48));  // r, g, b at the upper ends: key
  image.setPixel(1, 0, qRgb(145, 80, 48));           // red one past: kept
  image.setPixel(2, 0, qRgb(128, 64, 31));           // blue one below: kept
  const auto region = MakeSkinRegion(image, 0x00804020, 0x00101010);
  ASSERT_TRUE(region.has_value());
  EXPECT_TRUE(SameRegion(*region, QRegion(1, 0, 2, 1)));
  // Alpha does not hide a pixel's colour: a see-through magenta is still the key.
  QImage alpha(2, 1, QImage::Format_ARGB32);
  alpha.setPixel(0, 0, qRgba(255, 0, 255, 0));
  alpha.setPixel(1, 0, qRgba(255, 0, 254, 255));
  EXPECT_TRUE(SameRegion(*MakeSkinRegion(alpha, kMagenta, 0), QRegion(1, 0, 1, 1)));
}

TEST_F(SkinRegionGui, SetSkinRegionMasksTheWindow) {
  QImage picture = Filled(20, 10, QColor(90, 90, 90));
  for (int x = 0; x < 20; ++x) {
    picture.setPixel(x, 0, qRgb(255, 0, 255));
  }
  QWidget window;
  window.resize(30, 30);  // the template may be larger than the picture
  ASSERT_TRUE(SetSkinRegion(window, picture, kMagenta, 0));
  EXPECT_TRUE(SameRegion(window.mask(), QRegion(0, 1, 20, 9)));

  // No picture: the window keeps its shape.
  QWidget plain;
  EXPECT_FALSE(SetSkinRegion(plain, QImage(), kMagenta, 0));
  EXPECT_TRUE(plain.mask().isEmpty());

  // All key: a mask that leaves no pixel of the window (an empty mask
  // would mean no mask at all).
  QWidget gone;
  gone.resize(20, 10);
  ASSERT_TRUE(SetSkinRegion(gone, Filled(20, 10, Qt::magenta), kMagenta, 0));
  EXPECT_FALSE(gone.mask().isEmpty());
  EXPECT_TRUE(gone.mask().intersected(gone.rect()).isEmpty());
}

TEST_F(SkinRegionGui, KeyColourTurnsSeeThroughAndTheRestKeepsItsAlpha) {
  // Key 32, 64, 128 (blue lowest) with a tolerance of 16 each; a picture
  // with its own alpha keeps it outside the key.
  QImage picture(4, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, qRgba(128, 64, 32, 255));  // the key itself
  picture.setPixel(1, 0, qRgba(144, 80, 48, 255));  // the top of the range
  picture.setPixel(2, 0, qRgba(145, 80, 48, 255));  // red one past it
  picture.setPixel(3, 0, qRgba(10, 20, 30, 128));   // half see-through art
  picture.setDevicePixelRatio(2);
  const QImage clear = KeyColourToAlpha(picture, 0x00804020, 0x00101010).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(clear.devicePixelRatio(), 2);
  EXPECT_EQ(qAlpha(clear.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(clear.pixel(1, 0)), 0);
  EXPECT_EQ(clear.pixel(2, 0), qRgba(145, 80, 48, 255));
  EXPECT_EQ(qAlpha(clear.pixel(3, 0)), 128);
  EXPECT_TRUE(KeyColourToAlpha(QImage(), kMagenta, 0).isNull());
}

TEST_F(SkinRegionGui, MainWindowPictureGivesOneRunPerRow) {
  const QImage picture = tl::LoadSkinImage(tl::kBitmapMain);
  ASSERT_FALSE(picture.isNull());
  ASSERT_EQ(picture.size(), QSize(640, 480));

  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  const tl::SkinPixels view{pixels.constBits(), static_cast<std::size_t>(pixels.sizeInBytes()), pixels.width(),
                            pixels.height(), static_cast<int>(pixels.bytesPerLine())};
  const auto batches = tl::CollectSkinRects(view, kMagenta, 0);
  ASSERT_TRUE(batches.has_value());
  ASSERT_EQ(batches->size(), 1u);
  const tl::SkinRectBatch& batch = batches->front();
  EXPECT_EQ(batch.nCount, 480);
  EXPECT_EQ(batch.nCapacity, 500);
  EXPECT_EQ(batch.rcBound, (tl::SkinRect{0, 0, 640, 480}));
  ASSERT_EQ(batch.rects.size(), 480u);
  for (int y = 0; y < 480; ++y) {
    EXPECT_EQ(batch.rects[y].top, y);
  }
  // Corners cut at both ends of the first and last rows, full rows between.
  EXPECT_GT(batch.rects.front().left, 0);
  EXPECT_LT(batch.rects.front().right, 640);
  EXPECT_GT(batch.rects.back().left, 0);
  EXPECT_LT(batch.rects.back().right, 640);
  EXPECT_EQ(batch.rects[240], (tl::SkinRect{0, 240, 640, 241}));

  const auto region = MakeSkinRegion(picture, kMagenta, 0);
  ASSERT_TRUE(region.has_value());
  EXPECT_EQ(Area(*region), 640 * 480 - 241);
}

}  // namespace
