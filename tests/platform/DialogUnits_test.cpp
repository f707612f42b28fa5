// Dialog units to pixels: every control and every caption in the artwork is
// placed by this one rule, so a drift of one pixel shows as a misplaced
// button.
#include <gtest/gtest.h>

#include "platform/DialogUnits.h"

namespace {

struct RectCase {
  const char* what;
  tl::DluRect dlu;
  tl::PixelRect px;
};

TEST(DialogUnits, TemplateRectanglesLandOnTheArtwork) {
  const RectCase cases[] = {
      // exact thirds and halves of the base units
      {"converter Start", {122, 300, 60, 12}, {183, 525, 90, 21}},
      {"converter Close", {186, 300, 60, 12}, {279, 525, 90, 21}},
      // 424.5, 402.5 and 178.5 round away from zero
      {"main home-page link", {283, 230, 119, 12}, {425, 403, 179, 21}},
      // 13 DLU high gives 22.75 -> 23, the DVD ripper picture's 24 is its own size
      {"main DVD ripper", {73, 96, 50, 13}, {110, 168, 75, 23}},
      {"main Exit", {83, 137, 40, 12}, {125, 240, 60, 21}},
      // odd widths give halves: 43 * 1.5 = 64.5 -> 65
      {"converter Browse", {194, 127, 43, 12}, {291, 222, 65, 21}},
      {"ripper probe", {71, 36, 168, 12}, {107, 63, 252, 21}},
      {"origin", {0, 0, 0, 0}, {0, 0, 0, 0}},
      // a quarter below a half rounds down: 1 DLU = 1.5 -> 2, 1.75 -> 2; 3 DLU = 4.5 -> 5, 5.25 -> 5
      {"small", {1, 1, 3, 3}, {2, 2, 5, 5}},
  };
  for (const RectCase& c : cases) {
    EXPECT_EQ(tl::DluToPixels(c.dlu), c.px) << c.what;
  }
}

TEST(DialogUnits, WholeTemplatesMatchTheirBitmaps) {
  // The templates' sizes in dialog units give (roughly) the bitmaps' sizes;
  // the pictures are what is painted, the templates only hold the controls.
  EXPECT_EQ(tl::DluToPixelsX(507), 761);  // 760.5
  EXPECT_EQ(tl::DluToPixelsY(291), 509);  // 509.25
  EXPECT_EQ(tl::DluToPixelsX(285), 428);  // 427.5
  EXPECT_EQ(tl::DluToPixelsY(338), 592);  // 591.5
}

TEST(DialogUnits, HalvesRoundAwayFromZeroOnBothSides) {
  struct {
    int a, b, c, expected;
  } cases[] = {
      {3, 1, 2, 2},
      {-3, 1, 2, -2},
      {3, -1, 2, -2},
      {3, 1, -2, -2},
      {5, 1, 4, 1},
      {7, 1, 4, 2},
      {-7, 1, 4, -2},
      {-5, 1, 4, -1},
      // a product beyond 32 bits does not overflow
      {1 << 30, 6, 4, 1610612736},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tl::MulDivRound(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
  }
  EXPECT_EQ(tl::DluToPixelsX(-3), -5);  // -4.5
  EXPECT_EQ(tl::DluToPixelsY(-2), -4);  // -3.5
}

}  // namespace
