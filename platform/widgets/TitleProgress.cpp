#include "platform/widgets/TitleProgress.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/widgets/MainWindowHandle.h"
#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

struct TitleState {
  std::vector<std::pair<const void*, std::string>> jobs;  // in the order they started
  QPointer<QWidget> window;                               // the window whose title is prefixed
  QString base;                                           // its own title
  QString shown;                                          // what we last set
};

TitleState& TheTitleState() {
  static TitleState state;
  return state;
}

// The window's own title is read again whenever it no longer shows what we
// set: whoever changed it meant the new text to be the title.
void TakeWindow(TitleState& state) {
  QWidget* window = g_hMainWnd.data();
  if (state.window != window) {
    if (state.window && state.window->windowTitle() == state.shown) {
      state.window->setWindowTitle(state.base);
    }
    state.window = window;
    state.shown.clear();
    if (window != nullptr) {
      state.base = window->windowTitle();
    }
  }
  if (window != nullptr && window->windowTitle() != state.shown) {
    state.base = window->windowTitle();
  }
}

void Apply() {
  TitleState& state = TheTitleState();
  TakeWindow(state);
  if (!state.window) {
    return;
  }
  const QString prefix = state.jobs.empty() ? QString() : QString::fromStdString(state.jobs.back().second);
  const QString title = prefix + state.base;
  if (state.window->windowTitle() != title) {
    state.window->setWindowTitle(title);
  }
  state.shown = title;
}

}  // namespace

void SetTitleProgress(const void* job, const std::string& prefix) {
  Q_ASSERT(IsUiThread());
  auto& jobs = TheTitleState().jobs;
  const auto at = std::find_if(jobs.begin(), jobs.end(), [job](const auto& entry) { return entry.first == job; });
  if (at == jobs.end()) {
    jobs.emplace_back(job, prefix);
  } else {
    at->second = prefix;
  }
  Apply();
}

void EndTitleProgress(const void* job) {
  Q_ASSERT(IsUiThread());
  auto& jobs = TheTitleState().jobs;
  const auto before = jobs.size();
  std::erase_if(jobs, [job](const auto& entry) { return entry.first == job; });
  if (jobs.size() != before) {
    Apply();
  }
}

}  // namespace tl
