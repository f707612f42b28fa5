/*
 * Two constant tables describe the skinned windows and their buttons, and small linear searches
 * answer questions about them. Whole-table and single-window lookups refer straight into the
 * static tables, so they stay valid for the program's life, while the filtered button list and the
 * picture list are built anew on each call.
 */
#include "skin/SkinTables.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/Translatable.h"

namespace tl {

namespace {

using W = SkinWindowId;

// The background ids and widths of the converter and the ripper are repeated in kSkinTitleBars and
// must agree with it. The last number is the fade step: 30 takes a button from 0 to 255 in 8
// ticks, 20 in 12.
constexpr std::array<SkinWindow, 3> kWindows{{
    {W::Main, "CMainDlg", 102, 507, 291, 208, 640, 480, 241, 30},
    {W::Converter, "CConvertDlg", 188, 285, 338, 273, 398, 565, 0, 20},
    {W::Ripper, "CDvdRipDlg", 189, 293, 295, 244, 398, 507, 0, 20},
}};

// Control ids repeat between windows (2 closes each of them), so an entry is identified by window
// and id together. Keep the array size equal to the rows: a spare element would be zeroed and
// count as a Main button with a null caption.
constexpr std::array<SkinButtonEntry, 12> kButtons{{
    // The main window's five buttons; the four on the left share the right
    // edge x = 123.
    {W::Main,
     1102,
     "home-page link",
     TL_TRANSLATE_NOOP("CMainDlg", "Tesselink"),
     {211, 179, 21},
     {209, 179, 21},
     {283, 230, 119, 12}},
    {W::Main, 2, "close", TL_TRANSLATE_NOOP("CMainDlg", "Exit"), {233, 60, 21}, {215, 60, 21}, {83, 137, 40, 12}},
    {W::Main,
     1104,
     "open the DVD ripper",
     TL_TRANSLATE_NOOP("CMainDlg", "DVD Ripper"),
     {230, 75, 24},
     {231, 75, 24},
     {73, 96, 50, 13}},
    {W::Main,
     1106,
     "open the converter for video",
     TL_TRANSLATE_NOOP("CMainDlg", "Convert unplayable files"),
     {218, 152, 21},
     {219, 152, 21},
     {20, 81, 103, 12}},
    {W::Main,
     1109,
     "open the converter for audio extraction",
     TL_TRANSLATE_NOOP("CMainDlg", "Extract audio from video"),
     {224, 156, 21},
     {225, 156, 21},
     {16, 113, 107, 12}},
    // The converter.
    {W::Converter, 1054, "choose the output folder", "Browse ...", {251, 64, 21}, {252, 65, 21}, {194, 127, 43, 12}},
    {W::Converter, 1, "start the conversion", "Start", {268, 89, 21}, {269, 90, 21}, {122, 300, 60, 12}},
    {W::Converter, 2, "close", "Close", {255, 89, 21}, {254, 90, 21}, {186, 300, 60, 12}},
    // The DVD ripper.
    {W::Ripper,
     1056,
     "probe the disc",
     "Insert a DVD disc and click me",
     {249, 195, 21},
     {250, 196, 21},
     {109, 36, 130, 12}},
    {W::Ripper, 1072, "choose the output folder", "Browse ...", {251, 64, 21}, {252, 65, 21}, {196, 73, 43, 12}},
    {W::Ripper, 1, "rip", "Rip", {253, 89, 21}, {248, 90, 21}, {122, 263, 60, 12}},
    {W::Ripper, 2, "close", "Close", {255, 89, 21}, {254, 90, 21}, {186, 263, 60, 12}},
}};

}  // namespace

std::span<const SkinWindow> SkinWindows() { return kWindows; }

// An id outside the table throws, whereas the template lookup below returns nullptr.
const SkinWindow& GetSkinWindow(SkinWindowId window) {
  for (const SkinWindow& w : kWindows) {
    if (w.window == window) {
      return w;
    }
  }
  throw std::out_of_range("unknown skin window");
}

const SkinWindow* FindSkinWindowByTemplate(int templateId) {
  for (const SkinWindow& w : kWindows) {
    if (w.templateId == templateId) {
      return &w;
    }
  }
  return nullptr;
}

std::span<const SkinButtonEntry> SkinButtons() { return kButtons; }

std::vector<SkinButtonEntry> SkinButtonsOf(SkinWindowId window) {
  std::vector<SkinButtonEntry> buttons;
  // Copying in table order preserves the window's set-up order.
  std::copy_if(kButtons.begin(), kButtons.end(), std::back_inserter(buttons),
               [window](const SkinButtonEntry& b) { return b.window == window; });
  return buttons;
}

std::vector<SkinPicture> SkinPictures() {
  std::vector<SkinPicture> pictures;
  auto add = [&pictures](const SkinPicture& p) {
    // The first entry with an id wins, and a later one's size is ignored. The converter and ripper
    // share 251, 252, 255 and 254, so 3 backgrounds and 24 button pictures give 23 entries.
    const bool known =
        std::any_of(pictures.begin(), pictures.end(), [&p](const SkinPicture& q) { return q.id == p.id; });
    if (!known) {
      pictures.push_back(p);
    }
  };
  for (const SkinWindow& w : kWindows) {
    add({w.backgroundId, w.width, w.height});
  }
  for (const SkinButtonEntry& b : kButtons) {
    add(b.normal);
    add(b.hover);
  }
  return pictures;
}

}  // namespace tl
