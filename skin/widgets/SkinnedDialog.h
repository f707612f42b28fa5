#pragma once
// The skinned window: a dialog whose face is a picture, cut to the picture's
// outline, dragged by any bare point of its face, whose other controls sit
// on the grey of the panels and whose push buttons are skin buttons.
//
// A window derives from it, binds its CSkinButton members in
// DoDataExchange, and runs SetUpSkin after its own first initialisation
// steps (the window code of each window says which).
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QPoint>

#include "platform/widgets/DialogBase.h"
#include "skin/SkinTables.h"

class CSkinButton;

namespace tl {

// RGB(190, 190, 190): the colour of the grey panels and of every control
// drawn on them.
inline const QColor kControlGrey(kSkinGreyLevel, kSkinGreyLevel, kSkinGreyLevel);

class CSkinnedDialog : public CDialogBase {
  Q_OBJECT
 public:
  explicit CSkinnedDialog(DialogTemplate tmpl, QWidget* parent = nullptr);

  // The whole skin set-up of window, in order: the outline from its
  // background picture, the background, the grey control colour (converter
  // and ripper), and its skin buttons from the table (each must be bound to
  // its control id by then; an id not bound to a CSkinButton is skipped).
  void SetUpSkin(SkinWindowId window);

  // The steps one by one, for windows and tests that need them apart.
  // Cuts the window to the opaque outline of picture backgroundId (key
  // magenta, exact) and keeps the picture as m_bmpBackground. Returns
  // false, leaving the window rectangular, if there is no such picture.
  bool LoadSkinBackground(int backgroundId);
  // The same with the picture at hand.
  bool SetSkinBackground(const QImage& picture);
  // Gives the dialog and every control but the skin buttons the grey
  // background (m_brCtlBack).
  void UseControlGrey();
  // A skin button in fade mode: N normal (and disabled), H pressed and
  // hover; N the fade base and H the overlay, at fadeStep.
  static void SetUpSkinButton(CSkinButton& button, int normalId, int hoverId, int fadeStep);

  // The background picture (1x), its key colour see-through; null until
  // loaded or when it has no picture. The outline and every measure of
  // the window come from it.
  QPixmap m_bmpBackground;
  // The grey brush of the controls; Qt::NoBrush until UseControlGrey.
  QBrush m_brCtlBack;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The face drawn on a screen of this pixel ratio: the background's
  // picture painted at the matching scale where the skin has one, else
  // the background itself.
  const QPixmap& FaceFor(qreal devicePixelRatio);

  int m_nBackgroundId = 0;  // the skin picture of m_bmpBackground; 0 for a picture at hand
  QPixmap m_bmpFace;        // that picture at the screen's scale, loaded when first drawn there
  bool m_bDragging = false;
  QPoint m_ptDragOffset;  // the press point relative to the window's corner
};

}  // namespace tl
