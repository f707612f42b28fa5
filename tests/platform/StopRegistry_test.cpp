#include "platform/StopRegistry.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <thread>

#include "platform/ChildProcess.h"

using tl::CStopRegistry;
using tl::StopBy;

namespace {

enum class When { BeforeStart, WhileStarting, AfterStart, AfterEnd };
enum class Request { Cancel, Stop };

bool Ask(Request request, tl::ProcessHandle& handle) {
  return request == Request::Stop ? CStopRegistry::Stop(handle) : CStopRegistry::Cancel(handle);
}

}  // namespace

// Each request lands at one point of a real child's life, taking the
// runner's steps in the order ToolRelay takes them.
TEST(StopRegistry, AStopPreventsAStartEndsARunAndIgnoresAnEndedOne) {
  struct Case {
    const char* name;
    When when;
    Request request;
    StopBy how;
    bool starts;       // BeginStart lets it start
    bool hit;          // the request reports a run hit
    int endSignal;     // the signal that ended the child, 0 = it exited
    bool stoppedNext;  // later starts are refused
  } cases[] = {
      {"stop before the start", When::BeforeStart, Request::Stop, StopBy::KillGroup, false, false, 0, true},
      {"stop while starting", When::WhileStarting, Request::Stop, StopBy::KillGroup, true, true, SIGKILL, true},
      {"cancel while starting", When::WhileStarting, Request::Cancel, StopBy::KillGroup, true, true, SIGKILL, false},
      {"stop after the start", When::AfterStart, Request::Stop, StopBy::KillGroup, true, true, SIGKILL, true},
      {"stop a child after the start", When::AfterStart, Request::Stop, StopBy::Terminate, true, true, SIGTERM, true},
      {"cancel after the start", When::AfterStart, Request::Cancel, StopBy::KillGroup, true, true, SIGKILL, false},
      {"stop after the end", When::AfterEnd, Request::Stop, StopBy::KillGroup, true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tl::ProcessHandle handle{0, c.how};
    bool hit = false;
    if (c.when == When::BeforeStart) hit = Ask(c.request, handle);
    const bool began = CStopRegistry::BeginStart(handle);
    EXPECT_EQ(began, c.starts);
    if (began) {
      tl::ChildProcess child;
      std::string error;
      ASSERT_TRUE(child.Start(c.when == When::AfterEnd ? "sleep 0" : "sleep 30", false, &error)) << error;
      if (c.when == When::WhileStarting) hit = Ask(c.request, handle);
      const bool registered = CStopRegistry::Register(handle, child.Pid());
      EXPECT_EQ(registered, c.when != When::WhileStarting);
      if (c.when == When::AfterStart) hit = Ask(c.request, handle);
      const tl::ExitStatus status = child.WaitForEnd();
      // A run that a stop ended has left the registry already.
      if (registered) {
        EXPECT_EQ(CStopRegistry::Unregister(handle, child.Pid()), c.endSignal == 0);
      }
      if (c.when == When::AfterEnd) hit = Ask(c.request, handle);
      child.Reap();
      EXPECT_EQ(status.signaled ? status.signal : 0, c.endSignal);
    }
    EXPECT_EQ(hit, c.hit);
    EXPECT_EQ(handle.load(), 0);
    EXPECT_EQ(handle.Stopped(), c.stoppedNext);
    EXPECT_EQ(CStopRegistry::BeginStart(handle), !c.stoppedNext);
  }
}

// A stop and a start from two threads, landing anywhere in each other: the
// stop hits exactly the starts that got in before it, and no child outlives it.
TEST(StopRegistry, AStopRacingAStartNeverMissesTheChild) {
  int stoppedFirst = 0, startedFirst = 0;
  for (int round = 0; round < 100; ++round) {
    tl::ProcessHandle handle;
    std::atomic<bool> ready{false}, go{false};
    bool hit = false;
    std::thread stopper([&] {
      ready = true;
      while (!go.load()) {
      }
      for (int i = 0; i < round / 10; ++i) std::this_thread::yield();
      hit = CStopRegistry::Stop(handle);
    });
    while (!ready.load()) std::this_thread::yield();
    go = true;
    for (int i = 0; i < round % 10; ++i) std::this_thread::yield();
    const bool began = CStopRegistry::BeginStart(handle);
    tl::ChildProcess child;
    std::string error;
    if (began) {
      ASSERT_TRUE(child.Start("sleep 30", false, &error)) << error;
    }
    const bool registered = began && CStopRegistry::Register(handle, child.Pid());
    stopper.join();
    EXPECT_EQ(hit, began) << "round " << round;
    (began ? startedFirst : stoppedFirst)++;
    if (!began) continue;
    const tl::ExitStatus status = child.WaitForEnd();
    if (registered) {
      EXPECT_FALSE(CStopRegistry::Unregister(handle, child.Pid()));
    }
    child.Reap();
    EXPECT_TRUE(status.signaled) << "round " << round;
    EXPECT_EQ(status.signal, SIGKILL) << "round " << round;
  }
  std::printf("stop first: %d rounds, start first: %d rounds\n", stoppedFirst, startedFirst);
}
