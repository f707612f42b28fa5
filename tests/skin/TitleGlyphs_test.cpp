// The title-bar marks of the tool windows' pictures: where they lie and
// which point of the face each one takes.
#include <gtest/gtest.h>

#include "skin/SkinTables.h"

namespace {

using namespace tl;

TEST(TitleGlyphs, MarksSitAtTheRightOfTheBarAsDrawn) {
  // A 398-pixel picture with a 32-pixel bar: 22-pixel squares four pixels
  // down, close eight pixels from the right edge, minimise 14 beside it.
  const auto glyphs = TitleGlyphRects(398, 32);
  EXPECT_EQ(glyphs[0].glyph, TitleGlyph::Minimise);
  EXPECT_EQ((std::array{glyphs[0].x, glyphs[0].y, glyphs[0].width, glyphs[0].height}), (std::array{340, 4, 22, 22}));
  EXPECT_EQ(glyphs[1].glyph, TitleGlyph::Close);
  EXPECT_EQ((std::array{glyphs[1].x, glyphs[1].y, glyphs[1].width, glyphs[1].height}), (std::array{368, 4, 22, 22}));
}

TEST(TitleGlyphs, EveryToolWindowHasABarWithinItsPicture) {
  for (SkinWindowId id : {SkinWindowId::Converter, SkinWindowId::Ripper}) {
    const SkinTitleBar* bar = FindTitleBar(id);
    ASSERT_NE(bar, nullptr);
    const SkinWindow& window = GetSkinWindow(id);
    EXPECT_EQ(bar->backgroundId, window.backgroundId);
    EXPECT_EQ(bar->pictureWidth, window.width);
    EXPECT_EQ(FindTitleBarByBackground(window.backgroundId), bar);
    for (const TitleGlyphRect& g : TitleGlyphRects(bar->pictureWidth, bar->height)) {
      EXPECT_GE(g.x, 0);
      EXPECT_LE(g.x + g.width, bar->pictureWidth);
      EXPECT_LE(g.y + g.height, bar->height - 2);  // above the accent line
    }
  }
  // The main window has no title bar in its picture.
  EXPECT_EQ(FindTitleBar(SkinWindowId::Main), nullptr);
}

struct HitCase {
  int x, y;
  std::optional<TitleGlyph> expected;
};

TEST(TitleGlyphs, APointHitsTheMarkItLiesOnAndNothingElse) {
  const SkinTitleBar& bar = *FindTitleBar(SkinWindowId::Converter);
  const HitCase cases[] = {
      {340, 4, TitleGlyph::Minimise}, {361, 25, TitleGlyph::Minimise}, {362, 10, std::nullopt}, {367, 10, std::nullopt},
      {368, 4, TitleGlyph::Close},    {389, 25, TitleGlyph::Close},    {390, 10, std::nullopt}, {379, 3, std::nullopt},
      {379, 26, std::nullopt},        {100, 10, std::nullopt},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(TitleGlyphAt(bar, c.x, c.y), c.expected) << c.x << "," << c.y;
  }
}

}  // namespace
