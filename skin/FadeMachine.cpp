#include "skin/FadeMachine.h"

namespace tl {

void CFadeMachine::FadeOnPointerMove() {
  if (!m_bPointerInside) {
    m_bPointerInside = true;
    m_nFadeDir = kFadeIn;
  }
}

void CFadeMachine::FadeOnPointerLeave() {
  m_bPointerInside = false;
  m_nFadeDir = kFadeOut;
}

void CFadeMachine::FadeOnButtonDown() {
  if (m_bPointerInside) {
    m_nFadeDir = kFadeOut;
  }
}

void CFadeMachine::FadeOnButtonUp() {
  if (m_bPointerInside) {
    m_nFadeDir = kFadeIn;
  }
}

bool CFadeMachine::FadeTick() {
  // A fade ends on the tick whose new level lies within one step of its
  // end (above 255 - step, below step), which snaps to the end: with step
  // 20, in goes ..., 220, 255 and out goes ..., 35, 0, while out from 100
  // needs a tick after 20, since 20 is not below 20.
  if (m_nFadeDir == kFadeIn) {
    m_nFadeLevel += m_nFadeStep;
    if (m_nFadeLevel > kFadeLevelMax - m_nFadeStep) {
      m_nFadeLevel = kFadeLevelMax;
      m_nFadeDir = kFadeIdle;
      return false;
    }
  } else if (m_nFadeDir == kFadeOut) {
    m_nFadeLevel -= m_nFadeStep;
    if (m_nFadeLevel < m_nFadeStep) {
      m_nFadeLevel = kFadeLevelMin;
      m_nFadeDir = kFadeIdle;
      return false;
    }
  }
  return true;
}

}  // namespace tl
