// A rip's stamp is claimed in its output folder, against rips in this
// process and in others; a claim left by a run that died blocks nothing.
#include "dvd/DvdStampClaim.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "dvd/DvdRipCommand.h"
#include "dvd/DvdRipJob.h"
#include "platform/MemoryControls.h"
#include "platform/OutputLedger.h"
#include "tests/support/TestSupport.h"

namespace {

using Names = std::vector<std::string>;

// ClaimDvdStamp in a child process, which then starts its rip's temporary
// as a run does. The child either holds the claim until this object goes,
// or ends at once without letting it go or removing the temporary, as a
// killed run does.
class ClaimInAnotherProcess {
 public:
  enum class Then { Hold, Die };
  ClaimInAnotherProcess(const std::string& folder, const std::string& stamp, Then then) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    m_pid = fork();
    if (m_pid == 0) {
      // Only this process's own ends stay open, so that the parent's end
      // going reads as the end of the pipe.
      close(ready[0]);
      close(release[1]);
      char held = 'n';
      {
        const DvdStampClaim claim = ClaimDvdStamp(folder, stamp, 0);
        held = claim.claim && claim.stamp == stamp ? 'y' : 'n';
        tl::test::WriteFile(tl::PartFilePath(folder + stamp + ".avi"), "a rip cut short");
        (void)!write(ready[1], &held, 1);
        if (then == Then::Die) _exit(0);  // no clean-up: the claim stays behind
        (void)!read(release[0], &held, 1);
      }
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    char held = 'n';
    m_held = read(ready[0], &held, 1) == 1 && held == 'y';
    close(ready[0]);
    m_release = release[1];
    if (then == Then::Die) End();
  }
  ~ClaimInAnotherProcess() { End(); }
  bool Held() const { return m_held; }

 private:
  void End() {
    if (m_release >= 0) close(m_release);
    m_release = -1;
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }
  pid_t m_pid = -1;
  int m_release = -1;
  bool m_held = false;
};

// The names in folder that hold part.
Names Holding(const std::string& folder, const std::string& part) {
  Names names;
  for (const std::string& name : tl::test::ListDir(folder))
    if (name.find(part) != std::string::npos) names.push_back(name);
  return names;
}

Names Claims(const std::string& folder) { return Holding(folder, kDvdClaimSuffix); }

TEST(DvdStampClaim, AStampAnotherLiveRunHoldsGivesTheNextCounter) {
  enum class Other { None, ThisProcess, OtherProcess, OtherProcessThatDied };
  struct Case {
    const char* name;
    Other other;
    std::string stamp;
  };
  const std::vector<Case> cases = {
      {"no other run", Other::None, "140509"},
      {"a rip of this process holds it", Other::ThisProcess, "140509-2"},
      {"a rip of another process holds it", Other::OtherProcess, "140509-2"},
      {"a run that died left its claim", Other::OtherProcessThatDied, "140509"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tl::test::TempDir dir;
    const std::string folder = dir.path() + "/";
    DvdStampClaim own;
    std::unique_ptr<ClaimInAnotherProcess> process;
    if (c.other == Other::ThisProcess) own = ClaimDvdStamp(folder, "140509", 0);
    if (c.other == Other::OtherProcess || c.other == Other::OtherProcessThatDied) {
      const auto then =
          c.other == Other::OtherProcess ? ClaimInAnotherProcess::Then::Hold : ClaimInAnotherProcess::Then::Die;
      process = std::make_unique<ClaimInAnotherProcess>(folder, "140509", then);
      ASSERT_TRUE(process->Held());
    }
    if (c.other == Other::OtherProcessThatDied)
      ASSERT_EQ(Claims(folder), Names{".140509" + std::string(kDvdClaimSuffix)});

    const DvdStampClaim claim = ClaimDvdStamp(folder, "140509", 0);
    EXPECT_EQ(claim.stamp, c.stamp);
    EXPECT_NE(claim.claim, nullptr) << claim.error;
  }
}

// Claims that runs which died left under other stamps go, with the
// temporaries they were writing, as the folder is next claimed in; a live
// run's stay until it lets them go.
TEST(DvdStampClaim, ClaimsLeftByRunsThatDiedAreSweptAndOwnOnesGoWithTheRip) {
  tl::test::TempDir dir;
  const std::string folder = dir.path() + "/";
  ClaimInAnotherProcess live(folder, "130000", ClaimInAnotherProcess::Then::Hold);
  ASSERT_TRUE(live.Held());
  { ClaimInAnotherProcess died(folder, "120000", ClaimInAnotherProcess::Then::Die); }
  ASSERT_EQ(Claims(folder).size(), 2u);
  ASSERT_EQ(Holding(folder, ".tesselink-part-").size(), 2u);
  {
    const DvdStampClaim claim = ClaimDvdStamp(folder, "140509", 0);
    ASSERT_NE(claim.claim, nullptr) << claim.error;
    EXPECT_EQ(Claims(folder),
              (Names{".130000" + std::string(kDvdClaimSuffix), ".140509" + std::string(kDvdClaimSuffix)}));
  }
  EXPECT_EQ(Claims(folder), Names{".130000" + std::string(kDvdClaimSuffix)});
  const Names parts = Holding(folder, ".tesselink-part-");
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].rfind(".130000.tesselink-part-", 0), 0u) << parts[0];
}

TEST(DvdStampClaim, TheNextClaimCountsOnFromAStamp) {
  tl::test::TempDir dir;
  const std::string folder = dir.path() + "/";
  EXPECT_EQ(ClaimNextDvdStamp(folder, "140509", 0).stamp, "140509-2");
  EXPECT_EQ(ClaimNextDvdStamp(folder, "140509-3", 0).stamp, "140509-4");
  tl::test::WriteFile(folder + "140509-5.avi", "an earlier rip");
  EXPECT_EQ(ClaimNextDvdStamp(folder, "140509-4", 0).stamp, "140509-6");
}

// A folder that cannot hold the claim gives a request without one; its job
// then writes nothing, starts no tool, and fails saying why.
TEST(DvdStampClaim, AFolderThatTakesNoClaimFailsTheJobBeforeItsTools) {
  tl::test::TempDir dir;
  tl::test::WriteFile(dir / "file", "not a folder");
  DvdRipChoices choices;
  choices.folder = dir / "file/rips/";
  choices.format = 2;
  const DvdRipRequest request = BuildDvdRipCommandAt(choices, false, false, "140509");
  EXPECT_EQ(request.claim, nullptr);
  EXPECT_NE(request.claimError.find(dir / "file/rips/"), std::string::npos) << request.claimError;
  tl::MemoryLog log;
  DvdRunContext run(&log);
  const DvdJobResult result = DvdDirectRipThread(request, run);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{tl::FailureBanner("Failed !", request.claimError)});
}

}  // namespace
