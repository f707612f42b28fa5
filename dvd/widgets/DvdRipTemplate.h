#pragma once
// The ripper window as data: dialog template 189 (every control, its style,
// rectangle and initial list entries) and menu 188, the pop-up of the Rip
// button.
#include <string>
#include <vector>

#include "platform/widgets/DialogTemplate.h"

inline constexpr int kDvdRipTemplateId = 189;
inline constexpr int kDvdRipMenuId = 188;

// Control ids of template 189.
namespace DvdRipId {
inline constexpr int kRip = tl::IDOK;        // "Rip": pops up the Rip menu
inline constexpr int kClose = tl::IDCANCEL;  // "Close": hides and stops the tool
inline constexpr int kFolder = 1071;
inline constexpr int kBrowse = 1072;
inline constexpr int kProbe = 1056;
inline constexpr int kWholeDisc = 1069;
inline constexpr int kPartOfDisc = 1070;
inline constexpr int kTitle = 1006;
inline constexpr int kTitleLabel = 1076;
inline constexpr int kAngle = 1008;
inline constexpr int kAudio = 1009;
inline constexpr int kFormat = 1010;
inline constexpr int kToITunes = 1074;
inline constexpr int kToITunesLabel = 1075;
inline constexpr int kChapter = 1011;
inline constexpr int kChapterLabel = 1077;
inline constexpr int kSubtitle = 1012;
inline constexpr int kLog = 1073;
inline constexpr int kDrive = 1007;
inline constexpr int kSize = 1013;
}  // namespace DvdRipId

// Commands of menu 188.
inline constexpr int ID_RIP_ALL = 32776;
inline constexpr int ID_RIP_TEST = 32777;

struct MenuCommandTemplate {
  int id = 0;
  std::string text;
};

// A menu resource holding one pop-up of plain commands.
struct PopupMenuTemplate {
  int id = 0;
  std::vector<MenuCommandTemplate> commands;
};

const tl::DialogTemplate& DvdRipDialogTemplate();
const PopupMenuTemplate& DvdRipMenuTemplate();

// The size list's entries; position 5 ("480:272") is chosen at start-up.
inline constexpr int kDvdStartSizePosition = 5;
