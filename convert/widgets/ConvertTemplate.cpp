#include "convert/widgets/ConvertTemplate.h"

#include <QtGlobal>

#include "convert/ConvertProfiles.h"

namespace {

using tl::ControlKind;
namespace S = tl::ControlStyle;

tl::DialogTemplate MakeConvertTemplate() {
  using namespace ConvertId;
  tl::DialogTemplate t;
  t.id = kConvertTemplateId;
  t.cx = 285;
  t.cy = 338;
  t.fontFace = "Arial";
  t.fontPoints = 8;
  // Created hidden (the main window shows it); files may be dropped on it.
  t.style = tl::DialogStyle::kAcceptFiles;
  // What its picture's title bar says, until the main window opens it in
  // one of its modes.
  t.context = "CConvertDlg";
  t.caption = QT_TRANSLATE_NOOP("CConvertDlg", "Video & Audio Converter");
  t.controls = {
      {kStart, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Start"), S::kTabStop, {122, 300, 60, 12}, {}},
      {kClose, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Close"), S::kTabStop, {186, 300, 60, 12}, {}},
      {kFolder, ControlKind::Edit, "", S::kAutoHScroll | S::kBorder | S::kTabStop, {26, 127, 163, 12}, {}},
      {kBrowse,
       ControlKind::PushButton,
       QT_TRANSLATE_NOOP("CConvertDlg", "Browse ..."),
       S::kTabStop,
       {194, 127, 43, 12},
       {}},
      {kFormat,
       ControlKind::DropDownList,
       "",
       S::kVScroll | S::kTabStop,
       {97, 168, 143, 285},
       GetConvertProfileNames()},
      {kLog, ControlKind::LogBox, "", S::kReadOnly | S::kAutoVScroll, {19, 258, 227, 36}, {}},
      {kPartCheck, ControlKind::CheckBox, "", S::kAuto | S::kTabStop, {33, 194, 10, 10}, {}},
      {kClipStart, ControlKind::Edit, "", S::kNumber | S::kBorder | S::kTabStop, {79, 235, 40, 12}, {}},
      {kClipDuration, ControlKind::Edit, "", S::kNumber | S::kBorder | S::kTabStop, {177, 235, 40, 12}, {}},
      {kPartLabel, ControlKind::Static, kPartLabelText, S::kNone, {47, 195, 184, 35}, {}},
      {kToITunes, ControlKind::CheckBox, "", S::kAuto | S::kTabStop, {19, 301, 9, 8}, {}},
      {kToITunesLabel,
       ControlKind::Static,
       QT_TRANSLATE_NOOP("CConvertDlg", "Add to music library"),
       S::kNone,
       {33, 301, 85, 8},
       {}},
      {kFiles,
       ControlKind::ListBox,
       "",
       S::kNotify | S::kSorted | S::kVScroll | S::kBorder | S::kTabStop,
       {26, 72, 211, 37},
       {}},
  };
  // The captions the picture paints beside the controls that have no text
  // of their own; the log has none painted, so it is named for what it is.
  t.names = {
      {kFiles, QT_TRANSLATE_NOOP("CConvertDlg", "Input files")},
      {kFolder, QT_TRANSLATE_NOOP("CConvertDlg", "Specify output folder")},
      {kFormat, QT_TRANSLATE_NOOP("CConvertDlg", "Video Format")},
      {kPartCheck, kPartLabelText},
      {kClipStart, QT_TRANSLATE_NOOP("CConvertDlg", "Start Time")},
      {kClipDuration, QT_TRANSLATE_NOOP("CConvertDlg", "Duration")},
      {kLog, QT_TRANSLATE_NOOP("CConvertDlg", "Log")},
      {kToITunes, QT_TRANSLATE_NOOP("CConvertDlg", "Add to music library")},
  };
  return t;
}

}  // namespace

const tl::DialogTemplate& ConvertDialogTemplate() {
  static const tl::DialogTemplate t = MakeConvertTemplate();
  return t;
}
