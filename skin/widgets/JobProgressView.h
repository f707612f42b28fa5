#pragma once
// How a tool window shows the progress of its job: a CProgressStrip along
// the lower edge of its log panel and a prefix on the main window's title
// (platform/widgets/TitleProgress.h) and on the program's taskbar entry
// (platform/widgets/LauncherProgress.h), all fed from what its log hears
// (the tools' chunks and the runs' events) and all gone again when the job
// is over. The window calls Begin when it has started a job; the view asks
// the window's job whether it still runs and ends by itself.
//
// UI thread only, every member.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/Controls.h"
#include "platform/LogProgress.h"

namespace tl {

class CProgressStrip;
class CSkinnedDialog;
class QtLogWindow;

struct WholeProgress {
  std::optional<double> fraction;  // 0..1; none until a tool has told
  std::string timeLeft;            // "0:35 left", "almost done", or empty
  int position = 0;                // the file the batch is at, of count; 0: none
  int count = 0;                   // the files in the batch
};

class CJobProgressView : public QObject, public ILogWindow {
  Q_OBJECT
 public:
  struct Job {
    // The word in front of the title's percentage that says which work
    // it is ("Converting", "Ripping"): two jobs may run at once.
    std::string work;
    // Asked every kPollMs: the job is over once it says false.
    std::function<bool()> isRunning;
    // The known length of each tool run, when there is one.
    CLogProgress::KnownLength knownLength;
    // Which step of how many the job is at, given the tool runs begun so
    // far: a file of a batch, the rip or its conversion; {0, 0}: none.
    // Asked when a run begins, so a run's step stays with it until the
    // next one begins.
    std::function<std::pair<int, int>(int run)> position;
    // Called once when the view has seen the job end by itself (not
    // when the view goes first).
    std::function<void()> ended;
    // When set, the whole job's progress (a batch of files running side by
    // side), which the strip, the title and the taskbar show in place of
    // the runs' own.
    std::function<WholeProgress()> whole;
  };
  static constexpr int kPollMs = 200;

  CJobProgressView(CSkinnedDialog& dialog, QWidget* logBox);
  ~CJobProgressView() override;

  // Hears what log hears from now on (while this view exists).
  void Watch(QtLogWindow& log);
  void Begin(Job job);

  // What the watched log hears, on the UI thread. Outside a job (the
  // disc probe shares the log) nothing moves.
  void SetText(const std::string& text) override;
  void ToolOutput(std::string_view chunk) override;
  void RunBegan(RunKind kind, const std::string& file) override;
  void RunEnded(RunKind kind, RunEnd end, const std::string& why) override;

  // The job says it has ended (rather than waiting for the next poll).
  void JobEnded();
  // The job's whole progress may have moved: shown now rather than at the
  // next poll.
  void WholeMoved();

  bool IsShowing() const { return m_bShowing; }
  CProgressStrip& Strip() { return *m_pStrip; }
  // What this job puts in front of the main window's title now.
  const std::string& TitlePrefix() const { return m_strPrefix; }

 private:
  void Refresh();
  void RefreshWhole(const WholeProgress& whole);
  void Poll();
  void End();

  CSkinnedDialog& m_dialog;
  QPointer<QWidget> m_pLogBox;
  CProgressStrip* m_pStrip;  // a child of the dialog
  CLogProgress m_progress;
  Job m_job;
  QTimer m_poll;
  bool m_bShowing = false;
  std::string m_strPrefix;
  int m_nPositionRun = 0;  // the run m_position belongs to
  std::pair<int, int> m_position{0, 0};
};

}  // namespace tl
