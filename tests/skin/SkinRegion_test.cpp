// The rectangles of a skin region: runs of non-key pixels row by row, handed
// out in the batches the growing block was flushed in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "skin/SkinRegion.h"

namespace {

using tl::SkinRect;
using tl::SkinRectBatch;

constexpr std::uint32_t kMagenta = 0x00FF00FF;

// A picture of 32-bit pixels (blue, green, red, unused), rows top first.
struct Picture {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> bytes;

  Picture(int w, int h, int padding = 0) : width(w), height(h), stride(4 * w + padding) {
    bytes.assign(static_cast<std::size_t>(stride) * h, 0x55);
  }

  void Set(int x, int y, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t unused = 0) {
    std::uint8_t* p = &bytes[static_cast<std::size_t>(y) * stride + 4 * x];
    p[0] = b;
    p[1] = g;
    p[2] = r;
    p[3] = unused;
  }

  tl::SkinPixels View() const { return {bytes.data(), bytes.size(), width, height, stride}; }
};

// '#' an opaque grey pixel, '.' a magenta one.
Picture FromRows(const std::vector<std::string>& rows) {
  Picture picture(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (rows[y][x] == '#') {
        picture.Set(x, y, 0x80, 0x80, 0x80);
      } else {
        picture.Set(x, y, 0xFF, 0x00, 0xFF);
      }
    }
  }
  return picture;
}

// Opaque on even columns, magenta on odd ones: one run per opaque pixel.
Picture Alternating(int width, int height) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x % 2 == 0) {
        picture.Set(x, y, 0x10, 0x20, 0x30);
      } else {
        picture.Set(x, y, 0xFF, 0x00, 0xFF);
      }
    }
  }
  return picture;
}

std::vector<SkinRect> AlternatingRuns(int width, int height) {
  std::vector<SkinRect> runs;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; x += 2) {
      runs.push_back({x, y, x + 1, y + 1});
    }
  }
  return runs;
}

std::vector<SkinRect> FullRows(int width, int height) {
  std::vector<SkinRect> rows;
  for (int y = 0; y < height; ++y) {
    rows.push_back({0, y, width, y + 1});
  }
  return rows;
}

struct Shape {
  int capacity;
  int count;
  SkinRect bounds;
};

struct RegionCase {
  const char* what;
  Picture picture;
  std::vector<Shape> batches;
  std::vector<SkinRect> rects;  // all batches' rectangles, in order
};

std::vector<RegionCase> RegionCases() {
  const SkinRect none = tl::kNoSkinBounds;
  std::vector<RegionCase> cases;
  cases.push_back({"no key pixel: one full-width run per row",
                   FromRows({"#######", "#######", "#######", "#######", "#######"}),
                   {{100, 5, {0, 0, 7, 5}}},
                   FullRows(7, 5)});
  cases.push_back({"alternating pixels", Alternating(9, 1), {{100, 5, {0, 0, 9, 1}}}, AlternatingRuns(9, 1)});
  cases.push_back({"rounded corners and a hole",
                   FromRows({"..####..", ".######.", "###..###", "########", ".######.", "..####.."}),
                   {{100, 7, {0, 0, 8, 6}}},
                   {{2, 0, 6, 1}, {1, 1, 7, 2}, {0, 2, 3, 3}, {5, 2, 8, 3}, {0, 3, 8, 4}, {1, 4, 7, 5}, {2, 5, 6, 6}}});
  cases.push_back({"all key: one empty final batch", FromRows({"......", "......", "......"}), {{100, 0, none}}, {}});
  cases.push_back({"empty picture", Picture(0, 0), {{100, 0, none}}, {}});
  // The block grows when a rectangle finds it full, not before.
  cases.push_back(
      {"100 runs fit the first block", Alternating(199, 1), {{100, 100, {0, 0, 199, 1}}}, AlternatingRuns(199, 1)});
  cases.push_back(
      {"101 runs grow it once", Alternating(201, 1), {{200, 101, {0, 0, 201, 1}}}, AlternatingRuns(201, 1)});
  // 1000 runs per row: the batch closes at the end of the second row; the
  // final flush still makes a batch of its own, empty, at the grown size.
  cases.push_back({"exactly 2000 runs",
                   Alternating(1999, 2),
                   {{2000, 2000, {0, 0, 1999, 2}}, {2000, 0, none}},
                   AlternatingRuns(1999, 2)});
  // 100 runs per row, 45 rows; the block keeps its grown size after a flush.
  cases.push_back({"4500 runs",
                   Alternating(199, 45),
                   {{2000, 2000, {0, 0, 199, 20}}, {2000, 2000, {0, 20, 199, 40}}, {2000, 500, {0, 40, 199, 45}}},
                   AlternatingRuns(199, 45)});
  return cases;
}

TEST(SkinRegion, BatchesAreFormedAsTheBlockFills) {
  for (const RegionCase& c : RegionCases()) {
    SCOPED_TRACE(c.what);
    const auto batches = tl::CollectSkinRects(c.picture.View(), kMagenta, 0);
    ASSERT_TRUE(batches.has_value());
    ASSERT_EQ(batches->size(), c.batches.size());
    std::vector<SkinRect> all;
    for (std::size_t i = 0; i < batches->size(); ++i) {
      const SkinRectBatch& got = (*batches)[i];
      EXPECT_EQ(got.nCapacity, c.batches[i].capacity) << "batch " << i;
      EXPECT_EQ(got.nCount, c.batches[i].count) << "batch " << i;
      EXPECT_EQ(got.rcBound, c.batches[i].bounds) << "batch " << i;
      EXPECT_EQ(got.rects.size(), static_cast<std::size_t>(got.nCount)) << "batch " << i;
      EXPECT_EQ(got.AllocatedBytes(), 32u + 16u * static_cast<unsigned>(c.batches[i].capacity));
      all.insert(all.end(), got.rects.begin(), got.rects.end());
    }
    EXPECT_EQ(all, c.rects);
  }
}

struct KeyCase {
  const char* what;
  std::uint32_t key;
  std::uint32_t tolerance;
  std::uint8_t b, g, r, unused;
  bool transparent;
};

TEST(SkinRegion, KeyAndToleranceBoundEachByteUpward) {
  // Key bytes 32, 64, 128 (blue lowest) with 16 in each: blue 32..48,
  // green 64..80, red 128..144.
  const std::uint32_t key = 0x00804020;
  const std::uint32_t tol = 0x00101010;
  const KeyCase cases[] = {
      {"the key itself", key, tol, 32, 64, 128, 0, true},
      {"upper ends", key, tol, 48, 80, 144, 0, true},
      {"inside", key, tol, 40, 70, 140, 0, true},
      {"blue below", key, tol, 31, 64, 128, 0, false},
      {"blue above", key, tol, 49, 64, 128, 0, false},
      {"green below", key, tol, 32, 63, 128, 0, false},
      {"green above", key, tol, 32, 81, 128, 0, false},
      {"red below", key, tol, 32, 64, 127, 0, false},
      {"red above", key, tol, 32, 64, 145, 0, false},
      {"no reach below the key", key, tol, 16, 48, 112, 0, false},
      // 250 + 10 stops at 255 instead of wrapping round to 4.
      {"250+10 reaches 255", 0x00FAFAFA, 0x000A0A0A, 255, 255, 255, 0, true},
      {"250+10 starts at 250", 0x00FAFAFA, 0x000A0A0A, 250, 250, 250, 0, true},
      {"250+10 leaves 249", 0x00FAFAFA, 0x000A0A0A, 249, 255, 255, 0, false},
      {"250+10 does not wrap", 0x000000FA, 0x0000000A, 4, 0, 0, 0, false},
      // 0x00FF00FF is blue 255, green 0, red 255: read in pixel byte order.
      {"magenta", kMagenta, 0, 255, 0, 255, 0, true},
      {"blue key is the low byte", 0x000000FF, 0, 255, 0, 0, 0, true},
      {"red pixel is not a blue key", 0x000000FF, 0, 0, 0, 255, 0, false},
      {"exact match only", kMagenta, 0, 254, 0, 255, 0, false},
      // The fourth byte of the pixel, the key and the tolerance is not used.
      {"unused pixel byte", kMagenta, 0, 255, 0, 255, 0x7F, true},
      {"unused key byte", 0xAAFF00FF, 0, 255, 0, 255, 0, true},
      {"unused tolerance byte", kMagenta, 0xFF000000, 255, 0, 255, 0x11, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Picture picture(1, 1);
    picture.Set(0, 0, c.b, c.g, c.r, c.unused);
    const auto batches = tl::CollectSkinRects(picture.View(), c.key, c.tolerance);
    ASSERT_TRUE(batches.has_value());
    ASSERT_EQ(batches->size(), 1u);
    EXPECT_EQ(batches->front().nCount, c.transparent ? 0 : 1);
  }
}

TEST(SkinRegion, RowPaddingIsNeverRead) {
  // Magenta pixels with opaque padding after each row: nothing is kept.
  Picture keyed(3, 2, 8);
  // Opaque pixels with magenta padding: whole rows are kept, ending at the width.
  Picture opaque(3, 2, 8);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      keyed.Set(x, y, 0xFF, 0x00, 0xFF);
      opaque.Set(x, y, 0x01, 0x02, 0x03);
    }
    for (int i = 12; i < 20; i += 4) {
      std::uint8_t* pad = &opaque.bytes[static_cast<std::size_t>(y) * opaque.stride + i];
      pad[0] = 0xFF;
      pad[1] = 0x00;
      pad[2] = 0xFF;
    }
  }
  const auto none = tl::CollectSkinRects(keyed.View(), kMagenta, 0);
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->front().nCount, 0);
  const auto rows = tl::CollectSkinRects(opaque.View(), kMagenta, 0);
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->front().rects, FullRows(3, 2));
}

TEST(SkinRegion, UnreadablePixelsGiveNothing) {
  Picture picture(4, 3);
  struct Bad {
    const char* what;
    tl::SkinPixels view;
  };
  const Bad cases[] = {
      {"no data", {nullptr, 0, 4, 3, 16}},
      {"stride shorter than a row", {picture.bytes.data(), picture.bytes.size(), 4, 3, 12}},
      {"buffer one byte short", {picture.bytes.data(), picture.bytes.size() - 1, 4, 3, 16}},
      {"negative width", {picture.bytes.data(), picture.bytes.size(), -4, 3, 16}},
      {"negative height", {picture.bytes.data(), picture.bytes.size(), 4, -3, 16}},
  };
  for (const Bad& c : cases) {
    EXPECT_FALSE(tl::CollectSkinRects(c.view, kMagenta, 0).has_value()) << c.what;
  }
  EXPECT_TRUE(tl::CollectSkinRects(picture.View(), kMagenta, 0).has_value());
}

}  // namespace
