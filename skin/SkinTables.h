#pragma once
// What each skinned window is made of: its background picture and fade step,
// and its skin buttons in the order the window sets them up, with their
// normal and hover pictures and their template rectangles (dialog units;
// platform/DialogUnits.h gives the pixels). Pure data, shared by the windows,
// the artwork generator and the tests.
#include <cstdint>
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
    int width;   // background picture size in pixels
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
    // The caption the picture carries; empty where the artwork chooses it
    // (the home-page link shows the maker's name).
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
