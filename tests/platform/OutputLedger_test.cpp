// Which files a stopped command-line run removes: only those whose writing
// the stop cut short.
#include "platform/OutputLedger.h"

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

namespace {

tl::RunOutcome Ended(tl::RunOutcome::Kind kind) {
  tl::RunOutcome outcome;
  outcome.kind = kind;
  return outcome;
}

TEST(OutputLedger, RemovesWhatIsStillWrittenOrCutShortAndKeepsTheRest) {
  tl::test::TempDir dir;
  const std::string clean = dir / "clean", failed = dir / "failed", running = dir / "running",
                    cut = dir / "cut", cleanLate = dir / "clean-late";
  for (const std::string& path : {clean, failed, running, cut, cleanLate}) {
    tl::test::WriteFile(path, "x");
    tl::NoteOutputStarted(path);
  }
  tl::NoteOutputEnded(clean, Ended(tl::RunOutcome::Clean));
  // A run that fails on its own leaves its file as the tool left it.
  tl::NoteOutputEnded(failed, Ended(tl::RunOutcome::Failed));
  tl::MarkOutputsStopping();
  tl::NoteOutputEnded(cut, Ended(tl::RunOutcome::Cancelled));
  tl::NoteOutputEnded(cleanLate, Ended(tl::RunOutcome::Clean));

  EXPECT_EQ(tl::RemoveInterruptedOutputs(), (std::vector<std::string>{cut, running}));
  EXPECT_EQ(tl::test::ListDir(dir.path()), (std::vector<std::string>{"clean", "clean-late", "failed"}));
  EXPECT_TRUE(tl::InterruptedOutputs().empty());
}

}  // namespace
