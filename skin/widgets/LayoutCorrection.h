#pragma once
// The large-font layout correction of a dialog: on a large-font screen each
// listed control is moved back onto the skin picture (tl::CorrectControlPlacement
// with the display metrics of skin/DisplayMetrics.h), raised and shown. Does
// nothing when g_bLargeFonts is off. A window runs it once, from the 10 ms
// timer it starts at the end of its initialisation. It runs only where it
// brings the controls back onto the picture (tl::LargeFontPassApplies): a
// dialog whose font, and so its template, did not grow is left alone.
#include <vector>

namespace tl {

class CDialogBase;

// UI thread only. ids in the window's order (each one is raised over the
// ones before, which also sets the tab order); an id the dialog does not
// hold is skipped. enlargement: pixels added to width and height.
void ApplyLayoutCorrection(CDialogBase& dlg, const std::vector<int>& ids, int enlargement);

}  // namespace tl
