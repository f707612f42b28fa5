/*
 * Turns log events and a 200 ms timer into one repeated redraw. Begin stores the job, shows the
 * strip and starts the timer; from then on tool chunks, run events, WholeMoved and Poll lead to
 * Refresh, which works out the strip, title and taskbar entry afresh. End, reached from Poll or
 * JobEnded, takes these down again and calls the job's ended callback last. m_bShowing is true
 * from Begin to End and makes events outside that span do nothing.
 */
#include "skin/widgets/JobProgressView.h"

// QtControls.h keeps guarded pointers to these widgets.
#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

#include "platform/ProgressTitlePrefix.h"
#include "platform/widgets/LauncherProgress.h"
#include "platform/widgets/QtControls.h"
#include "platform/widgets/TitleProgress.h"
#include "platform/widgets/UiThread.h"
#include "skin/widgets/ProgressStrip.h"
#include "skin/widgets/SkinnedDialog.h"

namespace tl {

CJobProgressView::CJobProgressView(CSkinnedDialog& dialog, QWidget* logBox)
    : QObject(&dialog), m_dialog(dialog), m_pLogBox(logBox), m_pStrip(new CProgressStrip(&dialog)) {
  m_poll.setInterval(kPollMs);
  connect(&m_poll, &QTimer::timeout, this, &CJobProgressView::Poll);
}

CJobProgressView::~CJobProgressView() {
  // The title must not keep the prefix of a window that is gone.
  EndTitleProgress(this);
  EndLauncherProgress(this);
}

void CJobProgressView::Watch(QtLogWindow& log) {
  Q_ASSERT(IsUiThread());
  log.SetObserver(this, this);
}

void CJobProgressView::Begin(Job job) {
  Q_ASSERT(IsUiThread());
  m_job = std::move(job);
  // Read from m_job, not from the parameter, which the move above has emptied.
  m_progress.Begin(m_job.knownLength);
  // Placed anew for each job: the large-font correction may have moved the
  // log box since the window was made.
  if (m_pLogBox) {
    m_pStrip->PlaceUnder(m_dialog.m_bmpBackground.toImage(), m_pLogBox->geometry());
  }
  m_bShowing = true;
  m_strPrefix.clear();
  m_nPositionRun = 0;
  SetTitleProgress(this, m_strPrefix);
  m_pStrip->show();
  Refresh();
  m_poll.start();
}

// The texts say nothing the events have not said.
void CJobProgressView::SetText(const std::string& /*text*/) {}

void CJobProgressView::ToolOutput(std::string_view chunk) {
  Q_ASSERT(IsUiThread());
  if (!m_bShowing) {
    return;
  }
  m_progress.OnToolOutput(chunk);
  Refresh();
}

void CJobProgressView::RunBegan(RunKind kind, const std::string& /*file*/) {
  Q_ASSERT(IsUiThread());
  if (!m_bShowing) {
    return;
  }
  m_progress.OnRunBegan(kind);
  Refresh();
}

void CJobProgressView::RunEnded(RunKind kind, RunEnd end, const std::string& /*why*/) {
  Q_ASSERT(IsUiThread());
  if (!m_bShowing) {
    return;
  }
  m_progress.OnRunEnded(kind, end);
  Refresh();
}

void CJobProgressView::Refresh() {
  // A job with its own whole figure bypasses the run fraction and the position callback, though
  // m_progress is still fed by the events.
  if (m_job.whole) {
    RefreshWhole(m_job.whole());
    return;
  }
  const ProgressSnapshot snapshot = m_progress.Snapshot();
  m_pStrip->SetFraction(snapshot.fraction);
  // Asked once per run: when Run() goes from 1 to 2, position(2) is called, and later chunks of
  // run 2 reuse the stored pair.
  if (m_progress.Run() != m_nPositionRun) {
    m_nPositionRun = m_progress.Run();
    m_position = m_job.position ? m_job.position(m_nPositionRun) : std::pair<int, int>{0, 0};
  }
  std::string prefix = WorkTitlePrefix(m_job.work, snapshot.fraction, m_position.first, m_position.second);
  // Chunks can arrive far more often than the text changes, so the title is set just when the
  // prefix differs.
  if (prefix != m_strPrefix) {
    m_strPrefix = std::move(prefix);
    SetTitleProgress(this, m_strPrefix);
  }
  SetLauncherProgress(this, ProgressWholeFraction(snapshot.fraction, m_position.first, m_position.second));
}

void CJobProgressView::RefreshWhole(const WholeProgress& whole) {
  m_pStrip->SetFraction(whole.fraction);
  std::string prefix = WorkTitlePrefix(m_job.work, whole.fraction, whole.position, whole.count, whole.timeLeft);
  if (prefix != m_strPrefix) {
    m_strPrefix = std::move(prefix);
    SetTitleProgress(this, m_strPrefix);
  }
  SetLauncherProgress(this, whole.fraction);
}

void CJobProgressView::JobEnded() {
  Q_ASSERT(IsUiThread());
  // If a poll has already ended the job, a late call here must not run End again.
  if (m_bShowing) {
    End();
  }
}

void CJobProgressView::WholeMoved() {
  Q_ASSERT(IsUiThread());
  if (m_bShowing) {
    Refresh();
  }
}

void CJobProgressView::Poll() {
  // A job without isRunning counts as over at the first poll.
  if (m_job.isRunning && m_job.isRunning()) {
    Refresh();
    return;
  }
  End();
}

void CJobProgressView::End() {
  m_poll.stop();
  m_bShowing = false;
  m_strPrefix.clear();
  m_pStrip->hide();
  m_pStrip->SetFraction(std::nullopt);
  EndTitleProgress(this);
  EndLauncherProgress(this);
  // Last, with all view state already reset, so that a Begin made inside the callback is not
  // undone by this End.
  if (m_job.ended) {
    // Taken out first: the call may begin the next job.
    const std::function<void()> ended = std::move(m_job.ended);
    // A moved-from std::function has an unspecified value; clearing it keeps the callback from
    // running twice.
    m_job.ended = nullptr;
    ended();
  }
}

}  // namespace tl
