#pragma once
// What each skinned window is made of: its background picture and fade step,
// and its skin buttons in the order the window sets them up, with their
// normal and hover pictures and their template rectangles (dialog units;
// platform/DialogUnits.h gives the pixels). Pure data, shared by the windows,
// the artwork generator and the tests.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/DialogUnits.h"

namespace tl {

enum class SkinWindowId { Main, Converter, Ripper };

struct SkinWindow {
  SkinWindowId window;
  const char* className;  // the window class that uses it
  int templateId;
  int templateCx;  // template size in dialog units
  int templateCy;
  int backgroundId;
  int width;  // background picture size in pixels
  int height;
  int keyPixels;  // pixels of the key colour (magenta) in the picture
  int fadeStep;   // fade step of its skin buttons
};

struct SkinPicture {
  int id;
  int width;
  int height;
};

struct SkinButtonEntry {
  SkinWindowId window;
  int controlId;
  const char* role;
  // The caption the picture carries (res/art/look.json); the home-page
  // link shows the maker's name. It names the button for screen readers.
  const char* caption;
  SkinPicture normal;  // N: the normal look, also the fade base
  SkinPicture hover;   // H: the hover look, also pressed look and fade overlay
  DluRect rect;        // the control's template rectangle
};

// The key colour that marks the outside of a window: magenta, as a 32-bit
// value read in the pixel's byte order (lowest byte blue, then green, then
// red). It is matched exactly: tolerance 0.
inline constexpr std::uint32_t kSkinKey = 0x00FF00FF;
inline constexpr std::uint32_t kSkinKeyTolerance = 0;
// The grey of the panels, given to every control of the converter and the
// ripper: RGB(190, 190, 190).
inline constexpr unsigned kSkinControlGrey = 0x00BEBEBE;
inline constexpr int kSkinGreyLevel = 190;
// The draw mode the skin buttons use: fade.
inline constexpr int kSkinDrawModeFade = 100;

// The window marks painted at the right of a tool window's title bar. They
// look like window buttons, so they act as such: a press on the minimise
// mark minimises, one on the close mark closes. The artwork generator draws
// them from this table and the windows hit-test them from it.
enum class TitleGlyph { Minimise, Close };

struct TitleGlyphRect {
  TitleGlyph glyph;
  int x;  // pixels from the picture's top-left corner
  int y;
  int width;
  int height;
  constexpr bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Square marks of side barHeight - 10, four pixels below the top edge:
// minimise to the left of close, close eight pixels from the right edge.
constexpr std::array<TitleGlyphRect, 2> TitleGlyphRects(int pictureWidth, int barHeight) {
  const int box = barHeight - 10;
  return {{
      {TitleGlyph::Minimise, pictureWidth - 2 * box - 14, 4, box, box},
      {TitleGlyph::Close, pictureWidth - box - 8, 4, box, box},
  }};
}

// The title bars of the pictures that have one (header-only: the artwork
// generator reads it without linking the skin library).
struct SkinTitleBar {
  SkinWindowId window;
  int backgroundId;
  int pictureWidth;
  int height;  // pixels, the accent line at its foot included
};

inline constexpr std::array<SkinTitleBar, 2> kSkinTitleBars{{
    {SkinWindowId::Converter, 273, 398, 32},
    {SkinWindowId::Ripper, 244, 398, 32},
}};

constexpr const SkinTitleBar* FindTitleBar(SkinWindowId window) {
  for (const SkinTitleBar& bar : kSkinTitleBars) {
    if (bar.window == window) {
      return &bar;
    }
  }
  return nullptr;
}

constexpr const SkinTitleBar* FindTitleBarByBackground(int backgroundId) {
  for (const SkinTitleBar& bar : kSkinTitleBars) {
    if (bar.backgroundId == backgroundId) {
      return &bar;
    }
  }
  return nullptr;
}

// The mark under the point (px, py) of a picture with that title bar, if any.
constexpr std::optional<TitleGlyph> TitleGlyphAt(const SkinTitleBar& bar, int px, int py) {
  for (const TitleGlyphRect& g : TitleGlyphRects(bar.pictureWidth, bar.height)) {
    if (g.Contains(px, py)) {
      return g.glyph;
    }
  }
  return std::nullopt;
}

std::span<const SkinWindow> SkinWindows();
const SkinWindow& GetSkinWindow(SkinWindowId window);
// nullptr for a template id that is none of the three windows.
const SkinWindow* FindSkinWindowByTemplate(int templateId);

// All skin buttons, window by window, each window's in set-up order.
std::span<const SkinButtonEntry> SkinButtons();
std::vector<SkinButtonEntry> SkinButtonsOf(SkinWindowId window);

// The ids of every picture the skin uses (backgrounds first, then the
// buttons' pictures in table order, each id once) with their sizes.
std::vector<SkinPicture> SkinPictures();

}  // namespace tl
