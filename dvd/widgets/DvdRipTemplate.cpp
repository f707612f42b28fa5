/*
 * Describes the ripper's dialog and the pop-up menu of its Rip button as plain data; no widget is
 * created here. Each of the two public functions builds its description on the first call and
 * hands out the same const reference from then on. Captions are stored in English and only marked
 * for translation under the context CDvdRipDlg, so translating them is left to the code that reads
 * the data.
 */
#include "dvd/widgets/DvdRipTemplate.h"

#include <QtGlobal>

#include "dvd/DvdFormatProfiles.h"

namespace {

using tl::ControlKind;
namespace S = tl::ControlStyle;

// Position and angle number agree: position 0 is "All" and position n is angle n, so the 13
// entries end with "12" at position 12. An entry put before "All" would break that match.
std::vector<std::string> AngleEntries() {
  std::vector<std::string> entries{"All"};
  for (int angle = 1; angle <= 12; ++angle) entries.push_back(std::to_string(angle));
  return entries;
}

tl::DialogTemplate MakeDvdRipTemplate() {
  using namespace DvdRipId;
  // Shared by the drop-down lists; the title list adds kGroup, which ends the group that the radio
  // buttons began.
  constexpr auto kList = S::kVScroll | S::kTabStop;
  tl::DialogTemplate t;
  t.id = kDvdRipTemplateId;
  t.cx = 293;
  t.cy = 295;
  t.fontFace = "Arial";
  t.fontPoints = 8;
  t.style = tl::DialogStyle::kNone;  // created hidden; the main window shows it
  // No caption bar, but the taskbar and the window list show this name.
  t.context = "CDvdRipDlg";
  t.caption = QT_TRANSLATE_NOOP("CDvdRipDlg", "DVD Ripper");
  // Rectangles are left, top, width and height in the units of cx and cy: Rip covers 122 to 182
  // and Close starts at 186. A drop-down's height takes in the opened list, as in Windows dialog
  // templates, so the angle list may reach 188 + 210 = 398 in a window 295 high. The title,
  // chapter, audio and subtitle lists hold one placeholder each until a probe refills them.
  t.controls = {
      {kRip,
       ControlKind::PushButton,
       QT_TRANSLATE_NOOP("CDvdRipDlg", "Rip"),
       S::kTabStop | S::kGroup,
       {122, 263, 60, 12},
       {}},
      {kClose, ControlKind::PushButton, QT_TRANSLATE_NOOP("CDvdRipDlg", "Close"), S::kTabStop, {186, 263, 60, 12}, {}},
      {kFolder, ControlKind::Edit, "", S::kAutoHScroll | S::kBorder | S::kTabStop, {27, 73, 165, 12}, {}},
      {kBrowse,
       ControlKind::PushButton,
       QT_TRANSLATE_NOOP("CDvdRipDlg", "Browse ..."),
       S::kTabStop,
       {196, 73, 43, 12},
       {}},
      {kProbe,
       ControlKind::PushButton,
       QT_TRANSLATE_NOOP("CDvdRipDlg", "Insert a DVD disc and click me"),
       S::kTabStop,
       {109, 36, 130, 12},
       {}},
      // The two radio buttons are one group: ticking one clears the other.
      {kWholeDisc, ControlKind::RadioButton, "", S::kAuto | S::kGroup | S::kTabStop, {32, 128, 10, 8}, {}},
      {kPartOfDisc, ControlKind::RadioButton, "", S::kAuto, {32, 141, 10, 8}, {}},
      {kTitle, ControlKind::DropDownList, "", kList | S::kGroup, {62, 160, 68, 129}, {"1"}},
      {kTitleLabel, ControlKind::Static, QT_TRANSLATE_NOOP("CDvdRipDlg", "Title :"), S::kNone, {24, 163, 36, 8}, {}},
      {kAngle, ControlKind::DropDownList, "", kList, {176, 188, 72, 210}, AngleEntries()},
      {kAudio, ControlKind::DropDownList, "", kList, {62, 174, 68, 220}, {"(Default)"}},
      {kFormat, ControlKind::DropDownList, "", kList, {86, 89, 153, 203}, GetDvdFormatEntries()},
      {kToITunes, ControlKind::CheckBox, "", S::kAuto | S::kTabStop, {19, 264, 9, 8}, {}},
      {kToITunesLabel,
       ControlKind::Static,
       QT_TRANSLATE_NOOP("CDvdRipDlg", "Add to music library"),
       S::kNone,
       {33, 264, 85, 8},
       {}},
      {kChapter, ControlKind::DropDownList, "", kList, {176, 160, 72, 244}, {"All"}},
      {kChapterLabel,
       ControlKind::Static,
       QT_TRANSLATE_NOOP("CDvdRipDlg", "Chapter :"),
       S::kNone,
       {134, 163, 40, 8},
       {}},
      {kSubtitle, ControlKind::DropDownList, "", kList, {176, 174, 72, 221}, {"(None)"}},
      {kLog, ControlKind::LogBox, "", S::kReadOnly | S::kAutoVScroll, {19, 216, 227, 36}, {}},
      {kDrive, ControlKind::DropDownList, "", kList, {27, 36, 78, 250}, {}},
      {kSize,
       ControlKind::DropDownList,
       "",
       kList,
       {62, 188, 68, 210},
       {"(Default)", "128:96", "176:144", "352:240", "352:288", "480:272", "640:480", "704:576"}},
  };
  // The captions the picture paints beside the controls that have no text of
  // their own; the log has none painted, so it is named for what it is.
  t.names = {
      {kDrive, QT_TRANSLATE_NOOP("CDvdRipDlg", "DVD Drive")},
      {kFolder, QT_TRANSLATE_NOOP("CDvdRipDlg", "Specify output folder")},
      {kFormat, QT_TRANSLATE_NOOP("CDvdRipDlg", "Video Format")},
      {kWholeDisc, QT_TRANSLATE_NOOP("CDvdRipDlg", "Rip whole DVD")},
      {kPartOfDisc, QT_TRANSLATE_NOOP("CDvdRipDlg", "Rip a part of DVD")},
      {kTitle, QT_TRANSLATE_NOOP("CDvdRipDlg", "Title")},
      {kChapter, QT_TRANSLATE_NOOP("CDvdRipDlg", "Chapter")},
      {kSize, QT_TRANSLATE_NOOP("CDvdRipDlg", "Size")},
      {kAudio, QT_TRANSLATE_NOOP("CDvdRipDlg", "Audio")},
      {kSubtitle, QT_TRANSLATE_NOOP("CDvdRipDlg", "Subtitle")},
      {kAngle, QT_TRANSLATE_NOOP("CDvdRipDlg", "Angle")},
      {kLog, QT_TRANSLATE_NOOP("CDvdRipDlg", "Log")},
      {kToITunes, QT_TRANSLATE_NOOP("CDvdRipDlg", "Add to music library")},
  };
  return t;
}

}  // namespace

const tl::DialogTemplate& DvdRipDialogTemplate() {
  // Initialised once even when two threads make the first call together. The format entries are
  // therefore taken from GetDvdFormatEntries a single time.
  static const tl::DialogTemplate t = MakeDvdRipTemplate();
  return t;
}

const PopupMenuTemplate& DvdRipMenuTemplate() {
  static const PopupMenuTemplate menu{kDvdRipMenuId,
                                      {{ID_RIP_ALL, QT_TRANSLATE_NOOP("CDvdRipDlg", "Rip all")},
                                       {ID_RIP_TEST, QT_TRANSLATE_NOOP("CDvdRipDlg", "Rip 1 minute for test")}}};
  return menu;
}
