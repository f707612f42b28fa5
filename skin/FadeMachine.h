#pragma once
// The cross-fade of a skin button between its normal look (level 0) and its
// hover look (level 255), as plain state and arithmetic: pointer and button
// events only choose a direction, and each timer tick moves the level one
// step that way. A skin button is one of these (its members carry the
// button's own names); tests drive it without any window.

namespace tl {

inline constexpr int kFadeIdle = 0;  // the level stays
inline constexpr int kFadeIn = 1;    // toward the hover look
inline constexpr int kFadeOut = 2;   // toward the normal look

inline constexpr int kFadeLevelMin = 0;
inline constexpr int kFadeLevelMax = 255;

class CFadeMachine {
 public:
  // Added to or taken from the level per tick.
  int m_nFadeStep = 0;
  // The pointer is inside the button, as far as the fade is concerned.
  bool m_bPointerInside = false;
  // kFadeIdle, kFadeIn or kFadeOut; a change takes effect at the next tick.
  int m_nFadeDir = kFadeIdle;
  // 0 (normal look only) to 255 (hover look only).
  int m_nFadeLevel = kFadeLevelMin;

  // The pointer moved over the button: the first move after it was
  // outside starts a fade in.
  void FadeOnPointerMove();
  // The pointer left the button: fade out.
  void FadeOnPointerLeave();
  // The left button went down on the button: back toward the normal look.
  void FadeOnButtonDown();
  // The left button came up: toward the hover look again.
  void FadeOnButtonUp();
  // One tick of the fade timer. Returns false when the fade has just
  // reached its end and the timer must stop; an idle tick changes nothing
  // and keeps the timer.
  bool FadeTick();
};

}  // namespace tl
