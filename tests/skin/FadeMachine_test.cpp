// The fade of a skin button: which events set which direction, and the exact
// levels the ticks go through until the timer stops.
#include <gtest/gtest.h>

#include <vector>

#include "skin/FadeMachine.h"

namespace {

using tl::CFadeMachine;

// Ticks until a tick asks for the timer to stop; the levels after each tick.
// Every tick but the last must keep the timer.
std::vector<int> TickToEnd(CFadeMachine& fade) {
  std::vector<int> levels;
  for (int i = 0; i < 100; ++i) {
    const bool keepTimer = fade.FadeTick();
    levels.push_back(fade.m_nFadeLevel);
    if (!keepTimer) {
      EXPECT_EQ(fade.m_nFadeDir, tl::kFadeIdle);
      return levels;
    }
  }
  ADD_FAILURE() << "the fade never ended";
  return levels;
}

CFadeMachine Hovered(int step) {
  CFadeMachine fade;
  fade.m_nFadeStep = step;
  fade.FadeOnPointerMove();
  TickToEnd(fade);
  return fade;
}

struct SequenceCase {
  int step;
  std::vector<int> in;
  std::vector<int> out;
};

TEST(FadeMachine, LevelSequencesInAndOut) {
  const SequenceCase cases[] = {
      // converter and DVD ripper: 255 on the 12th tick either way
      {20,
       {20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 255},
       {235, 215, 195, 175, 155, 135, 115, 95, 75, 55, 35, 0}},
      // main window: 8 ticks
      {30, {30, 60, 90, 120, 150, 180, 210, 255}, {225, 195, 165, 135, 105, 75, 45, 0}},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.step);
    CFadeMachine fade;
    fade.m_nFadeStep = c.step;
    fade.FadeOnPointerMove();
    EXPECT_EQ(fade.m_nFadeDir, tl::kFadeIn);
    EXPECT_EQ(TickToEnd(fade), c.in);

    fade.FadeOnPointerLeave();
    EXPECT_EQ(fade.m_nFadeDir, tl::kFadeOut);
    EXPECT_EQ(TickToEnd(fade), c.out);

    // A press fades out as a leave does, and the release fades back in.
    CFadeMachine pressed = Hovered(c.step);
    pressed.FadeOnButtonDown();
    EXPECT_EQ(TickToEnd(pressed), c.out);
    pressed.FadeOnButtonUp();
    EXPECT_EQ(TickToEnd(pressed), c.in);
  }
}

TEST(FadeMachine, LeavingAt100ReversesWithOneMoreTickAt20) {
  CFadeMachine fade;
  fade.m_nFadeStep = 20;
  fade.FadeOnPointerMove();
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(fade.FadeTick());
  }
  ASSERT_EQ(fade.m_nFadeLevel, 100);
  fade.FadeOnPointerLeave();
  // 20 is not below the step: one more tick takes it to 0.
  EXPECT_EQ(TickToEnd(fade), (std::vector<int>{80, 60, 40, 20, 0}));
}

TEST(FadeMachine, LeavingBeforeTheFirstTickEndsAtZeroNextTick) {
  CFadeMachine fade;
  fade.m_nFadeStep = 20;
  fade.FadeOnPointerMove();
  fade.FadeOnPointerLeave();
  EXPECT_FALSE(fade.FadeTick());
  EXPECT_EQ(fade.m_nFadeLevel, 0);
  EXPECT_EQ(fade.m_nFadeDir, tl::kFadeIdle);
}

TEST(FadeMachine, EventsChooseTheDirectionOnly) {
  CFadeMachine fade;
  fade.m_nFadeStep = 20;

  // Outside: button events change nothing.
  fade.FadeOnButtonDown();
  EXPECT_EQ(fade.m_nFadeDir, tl::kFadeIdle);
  fade.FadeOnButtonUp();
  EXPECT_EQ(fade.m_nFadeDir, tl::kFadeIdle);

  // Only the first move inside starts a fade in; later moves (a held press
  // dragged about) keep the fade out that the press chose.
  fade.FadeOnPointerMove();
  EXPECT_TRUE(fade.m_bPointerInside);
  fade.FadeOnButtonDown();
  fade.FadeOnPointerMove();
  EXPECT_EQ(fade.m_nFadeDir, tl::kFadeOut);
  EXPECT_EQ(fade.m_nFadeLevel, 0);  // no tick yet

  fade.FadeOnPointerLeave();
  EXPECT_FALSE(fade.m_bPointerInside);
  // A release outside leaves the direction alone.
  fade.FadeOnButtonUp();
  EXPECT_EQ(fade.m_nFadeDir, tl::kFadeOut);
}

TEST(FadeMachine, AnIdleTickKeepsTheLevelAndTheTimer) {
  CFadeMachine fade = Hovered(30);
  ASSERT_EQ(fade.m_nFadeLevel, 255);
  EXPECT_TRUE(fade.FadeTick());
  EXPECT_EQ(fade.m_nFadeLevel, 255);
  EXPECT_EQ(fade.m_nFadeDir, tl::kFadeIdle);
}

}  // namespace
