#pragma once
// CSkinButton: the bitmap button of every skinned window. It paints itself
// from up to five state pictures (normal, pressed, disabled, hover, focused)
// or, in fade mode, cross-fades between a base picture (its normal look) and
// an overlay picture (its hover look) as the pointer enters and leaves and
// the button is pressed and released. Bound to a template check box or radio
// button, it keeps a check mark of its own; a radio button's check clears
// the other controls of its group once the event loop runs.
//
// The fade state and arithmetic live in tl::CFadeMachine (skin/FadeMachine.h),
// whose members the button carries under their own names.
//
// Group of a radio button: inside a tl::CDialogBase the template's group
// (from a control marked kGroup to the next one, whatever the kinds of the
// controls between); under any other parent, every skin radio button among
// the parent's own children.
#include <QAbstractButton>
#include <QEvent>
#include <QPixmap>
#include <QRect>
#include <QTimer>

#include "skin/FadeMachine.h"

// Alpha-blend parameters: operation (0, source over), flags, the constant
// alpha applied to the whole overlay (the fade level), alpha format (0, no
// per-pixel alpha).
struct SkinBlendFunction {
  quint8 BlendOp = 0;
  quint8 BlendFlags = 0;
  quint8 SourceConstantAlpha = 0;
  quint8 AlphaFormat = 0;
};

class CSkinButton : public QAbstractButton, public tl::CFadeMachine {
  Q_OBJECT
 public:
  // m_nKind
  static constexpr int kKindPush = 0;
  static constexpr int kKindCheckBox = 2;
  static constexpr int kKindRadio = 4;
  // m_nDrawMode; any other value paints as stretch.
  static constexpr int kDrawCopy = 0;
  static constexpr int kDrawStretch = 1;
  static constexpr int kDrawTile = 2;
  static constexpr int kDrawFade = 100;

  // Posted to the other controls of a radio group: clear the check mark.
  static constexpr QEvent::Type kSkinUncheckEvent = static_cast<QEvent::Type>(QEvent::User + 0x100);

  // Where pictures come from by id, for a screen of the given device pixel
  // ratio: the program's skin resources (at 2x on a finer screen), unless
  // another loader is set (tests put their own pictures in; nullptr goes
  // back to the resources). A picture's logical size is its size in the
  // button.
  using BitmapLoader = QPixmap (*)(int id, qreal devicePixelRatio);
  static void SetBitmapLoader(BitmapLoader loader);

  // The fade timer asks for 1 ms, but a dialog timer never runs faster than
  // every 10 ms (the dialog base keeps the same floor), and the fade's
  // length, 12 ticks at step 20, is meant for that pace: about 120 ms
  // rather than a fade too quick to see.
  static constexpr int kFadeTimerRequestMs = 1;
  static constexpr int kFadeTimerMinimumMs = 10;
  static constexpr int kFadeTimerMs =
      kFadeTimerRequestMs < kFadeTimerMinimumMs ? kFadeTimerMinimumMs : kFadeTimerRequestMs;

  explicit CSkinButton(QWidget* parent = nullptr);
  ~CSkinButton() override;

  // Loads the five state pictures by id (only the low 16 bits count, 0 is
  // none); without a disabled picture the normal one serves. Then the draw
  // mode, the edge flag and the focus inset (never negative). Nothing is
  // repainted.
  void SetBitmaps(int normal, int pressed, int hover, int disabled, int focus, int mode, int edge, int inset);
  // The fade step and the two fade pictures; the fade works at the base
  // picture's logical size.
  void SetFadeBitmaps(int base, int overlay, int step);

  // Learns the button's kind from the classic button style of the template
  // control it stands for (the tlButtonStyle property that the dialog base
  // gives every template control and a bound control): an automatic check
  // box (style & 3 == 3) or an automatic radio button (style & 9 == 9);
  // anything else is a push button. Runs by itself whenever that property
  // is set.
  void PreSubclassWindow();
  static int KindFromStyle(quint32 style);

  // The check mark. A push button never keeps one; a radio button that
  // gets one posts the unchecking to the other controls of its group.
  // isChecked()/setChecked() read and set the same mark.
  Q_INVOKABLE void SetCheck(int check);
  Q_INVOKABLE int GetCheck() const;

  // One tick of the fade timer: the next level, then the repaint.
  void OnTimer();
  // The pointer is gone by a way that brings no leave event (the window
  // was hidden, deactivated or covered, the button disabled): the hover
  // look goes, at once where the button is not shown.
  void ClearHover();
  // Whether the focus mark is painted: while the button has the focus,
  // unless a press of the mouse gave it that focus and no key has been
  // pressed on it since (a click leaves no ring on the picture).
  bool ShowsFocusMark() const;
  bool IsFadeTimerActive() const { return m_timerFade.isActive(); }

  QSize sizeHint() const override;

  // The button's own state, named as the window code knows it. The fade
  // members (m_nFadeStep, m_bPointerInside, m_nFadeDir, m_nFadeLevel) come
  // from tl::CFadeMachine.
  QRect m_rcFade;             // left, top, width, height of the last fade-mode paint
  SkinBlendFunction m_blend;  // constant alpha = the fade level at each tick
  QPixmap m_bmpFadeBase;      // the normal look
  QPixmap m_bmpFadeOver;      // the hover look
  int m_nFadeWidth = 0;       // logical size of the fade base picture
  int m_nFadeHeight = 0;
  bool m_bChecked = false;  // check mark
  int m_nKind = kKindPush;  // push, check box or radio button
  bool m_bHover = false;    // leave tracking is on and the hover look is shown
  bool m_bPressed = false;  // the left button went down here and has not come up
  QPixmap m_bmpNormal;
  QPixmap m_bmpPressed;  // also shown while the check mark is set
  QPixmap m_bmpDisabled;
  QPixmap m_bmpHover;
  QPixmap m_bmpFocus;
  qint16 m_nFocusInset = 0;  // focus rectangle inset; widens the caption margins too
  bool m_bEdge = false;      // draw a 3-D edge along the border
  qint16 m_nDrawMode = kDrawStretch;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void checkStateSet() override;
  void nextCheckState() override;

 private:
  void TrackPointer(bool leftHeld);
  void ToggleCheck();
  void PostUncheckToGroup();
  void SyncQtCheck();

  void DrawItem(QPainter& painter);
  void FillFace(QPainter& painter, const QRect& item) const;
  bool PaintBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& item);
  void RecordFade(const QRect& item);
  void PaintFade(QPainter& painter) const;
  void DrawFocus(QPainter& painter, const QRect& item);
  void DrawFocusMark(QPainter& painter) const;
  void DrawCaption(QPainter& painter, const QRect& caption) const;

  QTimer m_timerFade;
  bool m_bFadeRecorded = false;  // this paint went through the fade mode
  bool m_bSyncingCheck = false;  // the mark is being copied to Qt's checked state
  bool m_bFocusByMouse = false;  // the focus came from a press, and no key since
};
