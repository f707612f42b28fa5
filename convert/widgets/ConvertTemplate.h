#pragma once
// The converter window as data: dialog template 188, every control with its
// style, rectangle and initial entries, in tab order.
#include <QtGlobal>

#include "platform/widgets/DialogTemplate.h"

inline constexpr int kConvertTemplateId = 188;

// Control ids of template 188.
namespace ConvertId {
inline constexpr int kStart = tl::IDOK;      // "Start": starts the batch (Enter too)
inline constexpr int kClose = tl::IDCANCEL;  // "Close": hides and stops the tool (Esc too)
inline constexpr int kFolder = 1053;         // output folder
inline constexpr int kBrowse = 1054;
inline constexpr int kFormat = 1006;  // target format, entry = profile index
inline constexpr int kLog = 1005;
inline constexpr int kPartCheck = 1062;     // convert only a clip
inline constexpr int kClipStart = 1063;     // seconds
inline constexpr int kClipDuration = 1064;  // seconds
inline constexpr int kPartLabel = 1098;
inline constexpr int kToITunes = 1065;  // kept hidden and off
inline constexpr int kToITunesLabel = 1066;
inline constexpr int kFiles = 1014;  // input files, sorted
}  // namespace ConvertId

inline constexpr const char* kPartLabelText = QT_TRANSLATE_NOOP("CConvertDlg", "Convert a part of video (in second)");

const tl::DialogTemplate& ConvertDialogTemplate();
