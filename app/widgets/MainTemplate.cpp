/*
 * Builds both dialogs' tables, each filled in by a lambda on the first call and kept until the
 * program ends, so a caller may hold on to the returned reference.
 */
#include "app/widgets/MainTemplate.h"

#include <QtGlobal>

#include "skin/SkinTables.h"

namespace {

namespace S = tl::ControlStyle;

tl::ControlTemplate Button(int id, tl::DluRect rect) {
  return {id, tl::ControlKind::PushButton, "", S::kTabStop, rect, {}};
}

}  // namespace

const tl::DialogTemplate& MainDialogTemplate() {
  static const tl::DialogTemplate tmpl = [] {
    tl::DialogTemplate t;
    t.id = 102;
    t.cx = 507;
    t.cy = 291;
    t.style = tl::DialogStyle::kVisible | tl::DialogStyle::kAppWindow;
    t.context = "CMainDlg";
    // Rectangles are x, y, width, height. The four left buttons share the right edge 123 (73 + 50,
    // 20 + 103, 16 + 107, 83 + 40), so moving one's x needs the opposite change in its width.
    t.controls = {
        Button(kIdHomePage, {283, 230, 119, 12}),   Button(kIdDvdRipper, {73, 96, 50, 13}),
        Button(kIdConvertVideo, {20, 81, 103, 12}), Button(kIdExtractAudio, {16, 113, 107, 12}),
        Button(tl::IDCANCEL, {83, 137, 40, 12}),
    };
    // The buttons have no text: their captions are in their pictures.
    for (const tl::SkinButtonEntry& b : tl::SkinButtonsOf(tl::SkinWindowId::Main)) {
      t.names.push_back({b.controlId, b.caption});
    }
    return t;
  }();
  return tmpl;
}

const tl::DialogTemplate& SplashDialogTemplate() {
  static const tl::DialogTemplate tmpl = [] {
    tl::DialogTemplate t;
    t.id = 130;
    t.cx = 54;
    t.cy = 15;
    t.style = tl::DialogStyle::kVisible;
    t.context = "CSplashDlg";
    t.controls = {
        {-1, tl::ControlKind::Static, QT_TRANSLATE_NOOP("CSplashDlg", "Initializing..."), S::kNone, {4, 3, 46, 9}, {}}};
    return t;
  }();
  return tmpl;
}
