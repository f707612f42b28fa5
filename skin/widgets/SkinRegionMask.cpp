#include "skin/widgets/SkinRegionMask.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <QtEndian>
#include <vector>

#include "skin/SkinRegion.h"

namespace {

// The picture as 32-bit pixels, bytes blue, green, red and one unused byte.
// Colour bytes are kept as they are, also where the picture has alpha.
QImage ToSkinPixels(const QImage& picture) {
  QImage pixels = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
  // These formats keep each pixel as one native 0xAARRGGBB word; put blue first.
  for (int y = 0; y < pixels.height(); ++y) {
    auto* row = reinterpret_cast<quint32*>(pixels.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      row[x] = qbswap(row[x]);
    }
  }
#endif
  return pixels;
}

// A batch holds one-pixel-high runs, top to bottom and left to right, never
// touching side by side: just the banded form a region is built from.
QRegion BatchRegion(const tl::SkinRectBatch& batch) {
  std::vector<QRect> rects;
  rects.reserve(batch.rects.size());
  for (const tl::SkinRect& r : batch.rects) {
    rects.emplace_back(r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace

std::optional<QRegion> MakeSkinRegion(const QImage& picture, quint32 key, quint32 tolerance) {
  if (picture.isNull()) {
    return std::nullopt;
  }
  const QImage pixels = ToSkinPixels(picture);
  if (pixels.isNull()) {
    return std::nullopt;
  }
  tl::SkinPixels view;
  view.data = pixels.constBits();
  view.size = static_cast<std::size_t>(pixels.sizeInBytes());
  view.width = pixels.width();
  view.height = pixels.height();
  view.stride = static_cast<int>(pixels.bytesPerLine());
  const auto batches = tl::CollectSkinRects(view, key, tolerance);
  if (!batches) {
    return std::nullopt;
  }
  std::optional<QRegion> result;
  for (const tl::SkinRectBatch& batch : *batches) {
    const QRegion region = BatchRegion(batch);
    result = result ? result->united(region) : region;
  }
  return result;
}

QImage KeyColourToAlpha(const QImage& picture, quint32 key, quint32 tolerance) {
  if (picture.isNull()) {
    return picture;
  }
  // The key is matched on the colour bytes exactly as the outline reads
  // them, so the transparent pixels are the ones the region leaves out.
  const QImage pixels = ToSkinPixels(picture);
  QImage result = picture.convertToFormat(QImage::Format_ARGB32);
  const tl::SkinKeyRange range = tl::MakeSkinKeyRange(key, tolerance);
  for (int y = 0; y < pixels.height(); ++y) {
    const uchar* from = pixels.constScanLine(y);
    auto* to = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      if (tl::IsSkinKeyPixel(range, from + 4 * x)) {
        to[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  result.setDevicePixelRatio(picture.devicePixelRatio());
  return result.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void SetWindowRgn(QWidget& window, const QRegion& region) {
  if (region.isEmpty()) {
    window.setMask(QRegion(-1, -1, 1, 1));
  } else {
    window.setMask(region);
  }
}

bool SetSkinRegion(QWidget& window, const QImage& picture, quint32 key, quint32 tolerance) {
  const std::optional<QRegion> region = MakeSkinRegion(picture, key, tolerance);
  if (!region) {
    return false;
  }
  SetWindowRgn(window, *region);
  return true;
}
