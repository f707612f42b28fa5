#pragma once
// The rectangles of a skin region: which pixels of a picture stay part of the
// window. Every row is cut into runs of pixels that are not of the key
// colour; the runs are gathered in a growing block and handed out in batches
// of at most 2000, the way region data is built and turned into regions.
//
// Pure computation on 32-bit pixels; turning the batches into a region and
// masking a window with it is the widget side's business
// (skin/widgets/SkinRegionMask.h).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tl {

// The rectangle block starts with room for this many rectangles and grows by
// as many whenever it is full.
inline constexpr int kSkinRectCapacityStep = 100;
// A block holding this many rectangles is flushed as one batch.
inline constexpr int kSkinRectBatchLimit = 2000;

// Left, top, right, bottom; right and bottom exclusive.
struct SkinRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const SkinRect&, const SkinRect&) = default;
};

// The bounds of a block that holds no rectangle yet: any rectangle widens
// them to itself.
inline constexpr SkinRect kNoSkinBounds{0x7FFFFFFF, 0x7FFFFFFF, 0, 0};

// One flushed block, as it stood when it was flushed.
struct SkinRectBatch {
  int nCapacity = kSkinRectCapacityStep;  // rectangles the block had room for
  int nCount = 0;                         // rectangles stored in it
  SkinRect rcBound = kNoSkinBounds;       // bounds of the stored rectangles
  std::vector<SkinRect> rects;            // the stored rectangles, in scan order

  // Bytes the block occupies: a 32-byte header and 16 bytes per rectangle
  // of capacity. A region is made from the whole block, not just the used
  // part.
  std::size_t AllocatedBytes() const { return 32 + 16 * static_cast<std::size_t>(nCapacity); }
};

// A picture as 32-bit pixels, bytes blue, green, red and one unused byte,
// rows from the top row down.
struct SkinPixels {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;  // bytes that may be read from data
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from the start of one row to the next
};

// Which colours count as the key: per byte (0 blue, 1 green, 2 red) a range
// from the key's byte up to that plus the tolerance's byte, at most 255. The
// fourth byte of both values is not used.
struct SkinKeyRange {
  std::uint8_t low[3] = {0, 0, 0};
  std::uint8_t high[3] = {0, 0, 0};
};

SkinKeyRange MakeSkinKeyRange(std::uint32_t key, std::uint32_t tolerance);

// True when the pixel (its first three bytes: blue, green, red) lies in the
// range on every byte, ends included.
bool IsSkinKeyPixel(const SkinKeyRange& range, const std::uint8_t* pixel);

// The runs of non-key pixels of every row, top row first and each row from
// the left, as the batches the block was flushed in: one batch each time the
// block reaches 2000 rectangles and one more after the last row, even when
// that one is empty. So a valid picture always gives at least one batch.
//
// Returns nothing when the pixels cannot be read as described (no data,
// negative size, a stride shorter than a row, a buffer too short) or when
// memory for the rectangles runs out.
std::optional<std::vector<SkinRectBatch>> CollectSkinRects(const SkinPixels& pixels, std::uint32_t key,
                                                           std::uint32_t tolerance);

}  // namespace tl
