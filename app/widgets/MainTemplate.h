#pragma once
// The main window's template (102) and the splash's (130) as tables.
#include "platform/widgets/DialogTemplate.h"

// Control ids of the main window.
inline constexpr int kIdHomePage = 1102;
inline constexpr int kIdDvdRipper = 1104;
inline constexpr int kIdConvertVideo = 1106;
inline constexpr int kIdExtractAudio = 1109;

// 507 x 291 dialog units, visible, its own task-bar entry, five buttons
// without text in the order 1102, 1104, 1106, 1109, 2.
const tl::DialogTemplate& MainDialogTemplate();

// 54 x 15 dialog units with the one static text "Initializing...".
const tl::DialogTemplate& SplashDialogTemplate();
