#pragma once
// The display metrics and the large-font layout correction. Dialog
// templates grow with the system font while the skin bitmaps keep their
// pixel sizes; on a large-font screen each dialog moves its listed controls
// back onto its bitmap with these factors.

// Written once at start-up on the UI thread, before any window exists;
// read by the windows on the same thread.
extern bool g_bLargeFonts;
extern double g_dSkinScaleX;
extern double g_dSkinScaleY;

#include "platform/DialogUnits.h"

namespace tl {

struct DisplayMetrics {
  bool largeFonts = false;
  double scaleX = 1.0;
  double scaleY = 1.0;
};

// The decision from the screen's logical resolution. Only dpiX decides
// whether a correction takes place.
DisplayMetrics DecideDisplayMetrics(int dpiX, int dpiY);

// Stores a decision in g_bLargeFonts, g_dSkinScaleX and g_dSkinScaleY.
void ApplyDisplayMetrics(const DisplayMetrics& metrics);

// Whether the large-font pass gives a dialog the right picture: only when
// the screen asks for it (metrics.largeFonts), the dialog's template grew
// with its font (dialog: its base units, picture: the base units the
// pictures were laid out with), and the factors bring both axes nearer the
// picture than they were (positions across and down by scaleX, heights by
// scaleY, as the correction moves them). A dialog whose font did not grow
// already sits on its picture, and the pass would only move it off.
bool LargeFontPassApplies(const DisplayMetrics& metrics, const DluBase& dialog, const DluBase& picture = {});

// A control's new place and size in its dialog's client coordinates.
struct ControlPlacement {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ControlPlacement&) const = default;
};

// The correction of one control, given its rectangle in client coordinates
// (left, top, right, bottom), the two factors and the enlargement in pixels
// (2 for the main window, 0 for the converter and the ripper). Each value is
// truncated toward zero; the top uses the horizontal factor, as the skins
// were drawn for it.
ControlPlacement CorrectControlPlacement(int left, int top, int right, int bottom, double scaleX, double scaleY,
                                         int enlargement);

}  // namespace tl
