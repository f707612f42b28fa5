#include "skin/DisplayMetrics.h"

#include <gtest/gtest.h>

namespace {

// The 120-dpi factors are floats widened to double, not the decimal values.
const double kX120 = static_cast<double>(0.8571f);
const double kY120 = static_cast<double>(0.8744f);

struct DecisionCase {
  const char* what;
  int dpiX, dpiY;
  bool largeFonts;
  double scaleX, scaleY;
};

TEST(DisplayMetricsTest, DecisionFollowsHorizontalResolution) {
  const DecisionCase cases[] = {
      {"normal fonts", 96, 96, false, 1.0, 1.0},
      {"just below large", 119, 119, false, 1.0, 1.0},
      {"below 120 across, high down: only dpiX decides", 96, 144, false, 1.0, 1.0},
      {"exactly 120: measured factors, not 96/120", 120, 120, true, kX120, kY120},
      {"exactly 120 across with any dpiY", 120, 144, true, kX120, kY120},
      {"144 square", 144, 144, true, 96.0 / 144, 96.0 / 144},
      {"above 120, each axis its own", 144, 192, true, 96.0 / 144, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const tl::DisplayMetrics m = tl::DecideDisplayMetrics(c.dpiX, c.dpiY);
    EXPECT_EQ(m.largeFonts, c.largeFonts);
    EXPECT_EQ(m.scaleX, c.scaleX);  // exact: the constants must be the float ones
    EXPECT_EQ(m.scaleY, c.scaleY);
  }
  EXPECT_NE(tl::DecideDisplayMetrics(120, 120).scaleX, 0.8571);
}

TEST(DisplayMetricsTest, ApplyStoresTheDecisionInTheGlobals) {
  EXPECT_FALSE(g_bLargeFonts);  // nothing measured yet
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(120, 96));
  EXPECT_TRUE(g_bLargeFonts);
  EXPECT_EQ(g_dSkinScaleX, kX120);
  EXPECT_EQ(g_dSkinScaleY, kY120);
  tl::ApplyDisplayMetrics(tl::DecideDisplayMetrics(96, 96));
  EXPECT_FALSE(g_bLargeFonts);
  EXPECT_EQ(g_dSkinScaleX, 1.0);
}

struct PlacementCase {
  const char* what;
  int left, top, right, bottom;
  double sx, sy;
  int enlargement;
  tl::ControlPlacement expected;
};

TEST(DisplayMetricsTest, CorrectionArithmetic) {
  const PlacementCase cases[] = {
      // 100*0.8571 = 85.71 -> 85; the top uses the horizontal factor (not 87).
      {"120 dpi, converter", 100, 100, 300, 120, kX120, kY120, 0, {85, 85, 171, 17}},
      // width 173.42 + 2 = 175.42, height 20*0.8744 + 2 = 19.49.
      {"120 dpi, main window enlarges by 2", 100, 100, 300, 120, kX120, kY120, 2, {85, 85, 173, 19}},
      // 35*0.8571 = 29.9985 truncates to 29, never rounds to 30.
      {"truncation, not rounding", 35, 35, 70, 70, kX120, kY120, 0, {29, 29, 29, 30}},
      // 16669 * 0.8571f = 14287.00007; with the decimal 0.8571 it would be 14286.
      {"single-precision factor decides", 16669, 0, 33338, 10, kX120, kY120, 0, {14287, 0, 14287, 8}},
      // Left of the client area: -5.9997 goes toward zero, to -5.
      {"negative coordinates toward zero", -7, -7, 3, 3, kX120, kY120, 0, {-5, -5, 8, 8}},
      {"144 dpi", 300, 150, 600, 180, 96.0 / 144, 96.0 / 144, 2, {200, 100, 202, 22}},
      {"unit factors keep the rectangle", 10, 20, 110, 45, 1.0, 1.0, 0, {10, 20, 100, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const tl::ControlPlacement p =
        tl::CorrectControlPlacement(c.left, c.top, c.right, c.bottom, c.sx, c.sy, c.enlargement);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
  }
}

}  // namespace

namespace {

struct PassCase {
  const char* what;
  int dpiX, dpiY;
  tl::DluBase dialog;  // the base units of the dialog's font
  bool applies;
};

// The pictures are laid out with 6 x 14: Arial 8 pt at 96 DPI.
TEST(DisplayMetricsTest, LargeFontPassOnlyWhereItBringsTheControlsBack) {
  const PassCase cases[] = {
      {"normal fonts, template as drawn", 96, 96, {6, 14}, false},
      {"normal fonts, a grown template is no large-font screen", 96, 96, {7, 16}, false},
      {"120 dpi, font set in pixels: the template did not grow", 120, 120, {6, 14}, false},
      {"120 dpi, the template grew with the font: 7 x 16 back to 6 x 13.7", 120, 120, {7, 16}, true},
      {"144 dpi, font set in pixels", 144, 144, {6, 14}, false},
      {"144 dpi, the template grew to 9 x 21: back to 6 x 14", 144, 144, {9, 21}, true},
      {"144 dpi, grown only a little: 96/144 would overshoot", 144, 144, {6.5, 15}, false},
      {"120 dpi, grown across only: down would shrink off", 120, 120, {7, 14}, false},
      {"120 dpi, a smaller font: the pass would shrink it further", 120, 120, {5, 12}, false},
      {"dpiX below 120 never corrects", 110, 144, {9, 21}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(tl::LargeFontPassApplies(tl::DecideDisplayMetrics(c.dpiX, c.dpiY), c.dialog), c.applies);
  }
}

TEST(DisplayMetricsTest, BaseUnitsFollowTheDialogsFont) {
  // Arial 8 pt is 11 px at 96 DPI: the pictures' 6 x 14.
  EXPECT_EQ(tl::DluBaseForFont(11, 8), (tl::DluBase{6, 14}));
  // The same template font drawn at 22 px doubles every dialog unit.
  EXPECT_EQ(tl::DluBaseForFont(22, 8), (tl::DluBase{12, 28}));
  EXPECT_EQ(tl::DluToPixels({122, 300, 60, 12}, tl::DluBaseForFont(22, 8)), (tl::PixelRect{366, 1050, 180, 42}));
  // The default base keeps the template rule (halves away from zero).
  EXPECT_EQ(tl::DluToPixels({122, 300, 60, 12}, tl::DluBase{}), (tl::PixelRect{183, 525, 90, 21}));
  EXPECT_EQ(tl::DluBaseForFont(0, 8), tl::DluBase{});
}

}  // namespace
