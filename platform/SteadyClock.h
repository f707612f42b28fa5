#pragma once
// Milliseconds of the monotonic clock: redraw and poll intervals of the
// terminal display must not jump with the wall clock.
#include <chrono>

namespace tl {

inline long long SteadyNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace tl
