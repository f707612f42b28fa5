/*
 * Turns a picture into the rectangles that cover its non-key pixels. CollectSkinRects first checks
 * that the buffer can be read, then builds the key range once and walks the rows from the top.
 * CollectRow cuts each row into runs and appends them to a RectBlock shared by all rows, so a
 * batch can span many rows or end in the middle of one. Full blocks are copied out along the way,
 * and a last flush delivers the remainder.
 */
#include "skin/SkinRegion.h"

#include <algorithm>
#include <new>

namespace tl {

namespace {

// The rectangle block while it is being filled. Its capacity only grows: a
// flush empties the block but keeps its size.
class RectBlock {
 public:
  void Append(const SkinRect& rect) {
    // nCapacity is the block's own count, apart from the vector's capacity, because AllocatedBytes
    // is computed from it: the 101st rectangle raises it from 100 to 200.
    if (m_batch.nCount >= m_batch.nCapacity) {
      m_batch.nCapacity += kSkinRectCapacityStep;
      m_batch.rects.reserve(static_cast<std::size_t>(m_batch.nCapacity));
    }
    m_batch.rects.push_back(rect);
    SkinRect& bounds = m_batch.rcBound;
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    bounds.bottom = std::max(bounds.bottom, rect.bottom);
    ++m_batch.nCount;
  }

  bool IsFull() const { return m_batch.nCount >= kSkinRectBatchLimit; }

  void FlushInto(std::vector<SkinRectBatch>& batches) {
    // The copy must come before the reset. nCapacity is left alone, so a batch after a full one
    // still reports 2000 even if it holds three rectangles.
    batches.push_back(m_batch);
    m_batch.nCount = 0;
    m_batch.rcBound = kNoSkinBounds;
    m_batch.rects.clear();
  }

 private:
  SkinRectBatch m_batch;
};

bool CanRead(const SkinPixels& pixels) {
  if (pixels.width < 0 || pixels.height < 0) {
    return false;
  }
  if (pixels.width == 0 || pixels.height == 0) {
    return true;
  }
  const std::size_t rowBytes = 4 * static_cast<std::size_t>(pixels.width);
  if (pixels.data == nullptr || pixels.stride < 0 || static_cast<std::size_t>(pixels.stride) < rowBytes) {
    return false;
  }
  // The last row needs no padding after its pixels: width 3, stride 16 and height 2 need 16 + 12 =
  // 28 bytes, not 32.
  const std::size_t needed =
      static_cast<std::size_t>(pixels.stride) * static_cast<std::size_t>(pixels.height - 1) + rowBytes;
  return pixels.size >= needed;
}

void CollectRow(const std::uint8_t* row, int width, int y, const SkinKeyRange& range, RectBlock& block,
                std::vector<SkinRectBatch>& batches) {
  int x = 0;
  while (x < width) {
    const int x0 = x;
    while (x < width && !IsSkinKeyPixel(range, row + 4 * static_cast<std::size_t>(x))) {
      ++x;
    }
    if (x > x0) {
      // With width 5 and a key pixel at x = 2, the row gives runs 0 to 2 and 3 to 5, right ends
      // exclusive.
      block.Append({x0, y, x, y + 1});
      if (block.IsFull()) {
        block.FlushInto(batches);
      }
    }
    // The pixel that ended the run is a key pixel (or the row is done).
    ++x;
  }
}

}  // namespace

SkinKeyRange MakeSkinKeyRange(std::uint32_t key, std::uint32_t tolerance) {
  SkinKeyRange range;
  for (int i = 0; i < 3; ++i) {
    const unsigned low = (key >> (8 * i)) & 0xFF;
    const unsigned reach = (tolerance >> (8 * i)) & 0xFF;
    range.low[i] = static_cast<std::uint8_t>(low);
    // Capped before narrowing, since 250 + 10 would otherwise wrap to 4 and leave an empty range.
    range.high[i] = static_cast<std::uint8_t>(std::min(255u, low + reach));
  }
  return range;
}

bool IsSkinKeyPixel(const SkinKeyRange& range, const std::uint8_t* pixel) {
  for (int i = 0; i < 3; ++i) {
    if (pixel[i] < range.low[i] || pixel[i] > range.high[i]) {
      return false;
    }
  }
  return true;
}

std::optional<std::vector<SkinRectBatch>> CollectSkinRects(const SkinPixels& pixels, std::uint32_t key,
                                                           std::uint32_t tolerance) {
  if (!CanRead(pixels)) {
    return std::nullopt;
  }
  const SkinKeyRange range = MakeSkinKeyRange(key, tolerance);
  try {
    std::vector<SkinRectBatch> batches;
    RectBlock block;
    // CanRead accepts a zero width without looking at data or stride, so no row pointer may be
    // formed then.
    const int rows = pixels.width > 0 ? pixels.height : 0;
    for (int y = 0; y < rows; ++y) {
      const std::uint8_t* row = pixels.data + static_cast<std::size_t>(pixels.stride) * static_cast<std::size_t>(y);
      CollectRow(row, pixels.width, y, range, block, batches);
    }
    block.FlushInto(batches);
    return batches;
  } catch (const std::bad_alloc&) {
    // Without its rectangles the window simply keeps its rectangular shape.
    return std::nullopt;
  }
}

}  // namespace tl
