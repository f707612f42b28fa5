#include "skin/widgets/LayoutCorrection.h"

#include <QWidget>

#include "platform/widgets/DialogBase.h"
#include "platform/widgets/UiThread.h"
#include "skin/DisplayMetrics.h"

namespace tl {

void ApplyLayoutCorrection(CDialogBase& dlg, const std::vector<int>& ids, int enlargement) {
  Q_ASSERT(IsUiThread());
  const DisplayMetrics screen{g_bLargeFonts, g_dSkinScaleX, g_dSkinScaleY};
  if (!LargeFontPassApplies(screen, dlg.DialogBaseUnits())) {
    return;
  }
  for (int id : ids) {
    const QWidget* control = dlg.GetDlgItem(id);
    if (control == nullptr) {
      continue;
    }
    // The controls are the dialog's direct children: their geometry is
    // already in its client coordinates. Right and bottom are exclusive.
    const QRect r = control->geometry();
    const ControlPlacement place = CorrectControlPlacement(
        r.left(), r.top(), r.left() + r.width(), r.top() + r.height(), g_dSkinScaleX, g_dSkinScaleY, enlargement);
    dlg.SetDlgItemPosTop(id, place.x, place.y, place.width, place.height);
  }
}

}  // namespace tl
