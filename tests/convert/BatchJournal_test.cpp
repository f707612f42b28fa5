// The converter's batch journal: what it keeps survives any byte in a name,
// a cut or foreign file offers nothing, an ended batch leaves nothing, the
// offer counts the files still to convert and gives back the batch under its
// names, a write is whole or absent, and a journal that cannot be written
// costs the batch nothing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "convert/BatchJournal.h"
#include "convert/BatchJournalRecorder.h"
#include "convert/BatchJournalStore.h"
#include "convert/BatchResumeOffer.h"
#include "convert/ConvertWorker.h"
#include "platform/MemoryControls.h"
#include "platform/Paths.h"
#include "tests/support/BatchRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace std::string_literals;
using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::WriteFile;

// Names a user may give files; each must come back byte for byte.
const std::vector<std::string> kHostileNames = {
    "line\nbreak.avi",
    "tab\there.avi",
    "\"double\" and 'single' quotes.avi",
    "Ünïcødé 日本語 😀.avi",
    "-leading dash.avi",
    "-y",
    "back\\slash\\t and \\x41.avi",
    "carriage\rreturn.avi",
    "nul\0and\x01\x1f\x7f controls.avi"s,
    "file=1\tx\ty.avi",
    "not UTF-8 \xff\xfe.avi",
    " spaces around .avi",
};

BatchJournal HostileJournal(const std::string& outDir) {
  BatchJournal journal;
  journal.mode = 23;
  journal.format = 23;
  journal.part = true;
  journal.clipStart = "1\t\n";
  journal.clipDuration = "\\";
  journal.outDir = outDir;
  journal.toLibrary = true;
  journal.jobs = 3;
  for (std::size_t i = 0; i < kHostileNames.size(); ++i)
    journal.files.push_back({"/in/" + kHostileNames[i], outDir + "th_" + kHostileNames[i], i % 2 == 0});
  return journal;
}

class BatchJournalTest : public ::testing::Test {
 protected:
  std::string Path() const { return m_state / "tesselink/batch-journal"; }
  // What the start-up offer does with the journal: the count it asks
  // about (nothing when it does not ask) and the journal it resumes.
  struct Offer {
    std::optional<int> asked;
    std::optional<BatchJournal> resumed;
  };
  Offer OfferWith(bool answer) {
    Offer offer;
    OfferUnfinishedBatch(
        Path(),
        [&](int missing) {
          offer.asked = missing;
          return answer;
        },
        [&](const BatchJournal& journal) { offer.resumed = journal; });
    return offer;
  }

  tl::test::TempDir m_state;
};

TEST_F(BatchJournalTest, AnyByteOfANameComesBack) {
  const BatchJournal journal = HostileJournal("/out\tfolder\n\"x\"/");
  std::string error;
  ASSERT_TRUE(WriteBatchJournal(Path(), journal, &error)) << error;
  EXPECT_EQ(ReadBatchJournal(Path()), journal);
  // Each file is one line of the text, whatever its name holds.
  const std::string text = ReadFile(Path());
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12 + static_cast<long>(kHostileNames.size()));
  // The folder is this user's alone.
  struct stat st {};
  ASSERT_EQ(stat((m_state / "tesselink").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(BatchJournalTest, ACutOrForeignTextIsNoJournal) {
  const std::string whole = JournalText(HostileJournal("/out/"));
  ASSERT_TRUE(ParseJournal(whole).has_value());
  for (std::size_t size = 0; size < whole.size(); ++size)
    EXPECT_FALSE(ParseJournal(whole.substr(0, size)).has_value()) << "cut at " << size;

  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = whole;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s},
      {"an empty file", ""},
      {"another version", replaced("journal 1\n", "journal 2\n")},
      {"an escape never written", replaced("clipDuration=\\\\", "clipDuration=\\q")},
      {"a cut hex escape", replaced("clipDuration=\\\\", "clipDuration=\\x4")},
      {"a raw control byte", replaced("clipDuration=\\\\", "clipDuration=\x01")},
      {"a count that does not match", replaced("\nfiles=12\n", "\nfiles=11\n")},
      {"a line after the count", whole + "file=0\t/a\t/out/th_a\n"},
      {"a key missing", replaced("toLibrary=1\n", "")},
      {"keys out of order", replaced("part=1\nclipStart", "clipStart=0\npart=1\nclipStart")},
      {"a format that does not exist", replaced("format=23", "format=99")},
      {"no files at once", replaced("jobs=3", "jobs=0")},
      {"a number with more", replaced("jobs=3", "jobs=3x")},
      {"a flag that is no flag", replaced("ended=0", "ended=yes")},
      {"an output outside the folder", replaced("\t/out/th_", "\t/elsewhere/th_")},
      {"a file line without its output", replaced("\t/out/th_-y\n", "\n")},
  };
  std::filesystem::create_directories(m_state / "tesselink");
  for (const auto& [defect, text] : cases) {
    EXPECT_FALSE(ParseJournal(text).has_value()) << defect;
    WriteFile(Path(), text);
    const Offer offer = OfferWith(true);
    EXPECT_FALSE(offer.asked.has_value()) << defect;
    EXPECT_FALSE(offer.resumed.has_value()) << defect;
  }
}

TEST_F(BatchJournalTest, AJournalOthersCouldHaveWrittenIsNotRead) {
  ASSERT_TRUE(WriteBatchJournal(Path(), HostileJournal("/out/")));
  ASSERT_TRUE(ReadBatchJournal(Path()).has_value());
  chmod((m_state / "tesselink").c_str(), 0777);
  EXPECT_FALSE(ReadBatchJournal(Path()).has_value());
  EXPECT_FALSE(OfferWith(true).asked.has_value());
}

// The recorder between a batch and its view: the journal follows the
// batch's files and ends (a file may end before the window tells of its
// joining), and the offer asks about those that did not end.
TEST_F(BatchJournalTest, TheOfferCountsTheFilesThatDidNotEnd) {
  tl::MemoryLog log;
  tl::test::BatchRecorder shown(log);
  CBatchJournalRecorder recorder(Path(), shown);
  const std::string out = m_state / "out/";
  ConvertBatch batch = MakeConvertBatch({"/in/a.avi", "/in/b.avi", "/in/c.avi"}, out, 0);
  batch.jobs = 2;
  recorder.Begin(batch, 0);
  EXPECT_EQ(MissingFileCount(*ReadBatchJournal(Path())), 3);

  recorder.FileEnded({1, "/in/b.avi", "/out/th_b.wmv", FileEnd::Failed, "broken", 1});
  recorder.FileEnded({4, "/in/e.avi", "/out/th_e.wmv", FileEnd::NotConvertible, "", 0});
  std::vector<ConvertBatchFile> files = batch.files;
  files.push_back({"/in/d.avi", out + "th_d.wmv"});
  files.push_back({"/in/e.avi", out + "th_e.wmv"});
  recorder.Joined(files);
  EXPECT_EQ(recorder.WriteProblem(), "");
  EXPECT_EQ(shown.Ended().size(), 2u);  // passed on

  const std::optional<BatchJournal> journal = ReadBatchJournal(Path());
  ASSERT_TRUE(journal.has_value());
  std::vector<bool> ended;
  for (const JournalFile& file : journal->files) ended.push_back(file.ended);
  EXPECT_EQ(ended, (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(journal->jobs, 2);
  // Converted, but its end not recorded before the crash: converted again.
  std::filesystem::create_directories(out);
  WriteFile(journal->files[0].output, "media");
  EXPECT_FALSE(JournalOutputIsDone(journal->files[0]));

  // Yes: the batch comes back under its names, the ended files done.
  const Offer yes = OfferWith(true);
  EXPECT_EQ(yes.asked, 3);
  ASSERT_EQ(yes.resumed, journal);
  const ConvertBatch resumed = ResumedBatch(*yes.resumed);
  ASSERT_EQ(resumed.files.size(), 5u);
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(resumed.files[i].input, files[i].input);
    EXPECT_EQ(resumed.files[i].output, files[i].output);
    EXPECT_EQ(resumed.files[i].alreadyDone, ended[i]) << i;
  }
  EXPECT_EQ(resumed.outDir, out);
  EXPECT_EQ(resumed.jobs, 2);
  // The resumed batch keeps the journal: still offered until it ends.
  EXPECT_TRUE(FileExists(Path()));

  // No: forgotten.
  EXPECT_EQ(OfferWith(false).asked, 3);
  EXPECT_FALSE(FileExists(Path()));
  EXPECT_FALSE(OfferWith(true).asked.has_value());
}

// However a batch ends, stopped by the user included, nothing is left to
// offer; nor by a journal whose files all ended or that says it ended.
TEST_F(BatchJournalTest, AnEndedBatchOffersNothing) {
  tl::MemoryLog log;
  tl::test::BatchRecorder shown(log);
  const ConvertBatch batch = MakeConvertBatch({"/in/a.avi", "/in/b.avi"}, "/out", 0);
  for (const bool stopped : {false, true}) {
    CBatchJournalRecorder recorder(Path(), shown);
    recorder.Begin(batch, 0);
    ASSERT_TRUE(FileExists(Path()));
    recorder.FileEnded({0, "/in/a.avi", "/out/th_a.wmv", stopped ? FileEnd::Stopped : FileEnd::Converted, "", 0});
    ConvertBatchResult result;
    result.stopped = stopped;
    recorder.BatchEnded(result);
    EXPECT_FALSE(FileExists(Path())) << stopped;
    // A late join after the end writes nothing back.
    recorder.Joined({batch.files[0], batch.files[1], {"/in/c.avi", "/out/th_c.wmv"}});
    EXPECT_FALSE(FileExists(Path())) << stopped;
  }
  EXPECT_EQ(shown.BatchEnds(), 2);

  BatchJournal allDone = JournalOfBatch(batch, 0);
  for (JournalFile& file : allDone.files) file.ended = true;
  BatchJournal saysEnded = JournalOfBatch(batch, 0);
  saysEnded.ended = true;
  for (const BatchJournal& journal : {allDone, saysEnded}) {
    ASSERT_TRUE(WriteBatchJournal(Path(), journal));
    EXPECT_FALSE(OfferWith(true).asked.has_value());
    EXPECT_FALSE(FileExists(Path()));
  }
}

// A writer killed half-way leaves its temporary beside the journal: it is
// never read, the next write goes over it, and a write that fails leaves the
// journal there as it was, never cut.
TEST_F(BatchJournalTest, AWriteIsWholeOrAbsent) {
  BatchJournal first = HostileJournal("/out/");
  ASSERT_TRUE(WriteBatchJournal(Path(), first));
  const std::string temporary = BatchJournalTemporary(Path());
  WriteFile(temporary, JournalText(first).substr(0, 40));
  EXPECT_EQ(ReadBatchJournal(Path()), first);

  BatchJournal second = first;
  second.files[1].ended = true;
  ASSERT_TRUE(WriteBatchJournal(Path(), second));
  EXPECT_EQ(ReadBatchJournal(Path()), second);
  EXPECT_FALSE(FileExists(temporary));

  // The temporary cannot be made: the write fails and the journal stays.
  std::filesystem::create_directory(temporary);
  WriteFile(temporary + "/x", "");
  std::string error;
  EXPECT_FALSE(WriteBatchJournal(Path(), first, &error));
  EXPECT_NE(error, "");
  EXPECT_EQ(ReadBatchJournal(Path()), second);
}

TEST_F(BatchJournalTest, TheJournalLivesInTheStateFolder) {
  const char* state = getenv("XDG_STATE_HOME");
  const std::string saved = state != nullptr ? state : "";
  const char* home = getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  setenv("HOME", "/home/me", 1);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"/var/state", "/var/state/tesselink/batch-journal"},
      {"relative/state", "/home/me/.local/state/tesselink/batch-journal"},  // not absolute: not used
      {nullptr, "/home/me/.local/state/tesselink/batch-journal"},
  };
  for (const auto& [value, path] : cases) {
    if (value != nullptr) {
      setenv("XDG_STATE_HOME", value, 1);
    } else {
      unsetenv("XDG_STATE_HOME");
    }
    EXPECT_EQ(BatchJournalPath(), path) << (value ? value : "unset");
  }
  setenv("HOME", savedHome.c_str(), 1);
  if (state != nullptr) setenv("XDG_STATE_HOME", saved.c_str(), 1);
}

// A state folder that cannot be made (a file stands where it would go):
// the batch runs as it runs with a journal, file for file, and the problem
// is known.
TEST_F(BatchJournalTest, AJournalThatCannotBeWrittenCostsTheBatchNothing) {
  tl::test::TempDir app, src, work;
  g_strAppDir = app.path();
  g_strWorkDir = work.path();
  // Stand-in FFmpeg: writes the file it is given last.
  tl::test::InstallFakeTool(app / "codec.dll", {{"output", "media"}});
  std::vector<std::string> inputs;
  for (const char* name : {"a.avi", "b.avi", "c.avi"}) {
    WriteFile(src / name, "media");
    inputs.push_back(src / name);
  }
  WriteFile(m_state / "blocked", "a file, not a folder");

  struct Run {
    std::vector<FileEnd> ends;
    ConvertBatchResult result;
    std::string problem;
  };
  const auto run = [&](const std::string& journal, const std::string& out) {
    tl::MemoryLog log;
    tl::test::BatchRecorder shown(log);
    CBatchJournalRecorder recorder(journal, shown);
    const ConvertBatch batch = MakeConvertBatch(inputs, out, 0);
    recorder.Begin(batch, 0);
    ConvertWorker worker(batch, recorder);
    EXPECT_TRUE(worker.Start());
    Run result{{}, worker.Wait(), recorder.WriteProblem()};
    for (const ConvertFileEnded& ended : shown.Ended()) result.ends.push_back(ended.end);
    EXPECT_EQ(shown.BatchEnds(), 1);
    return result;
  };
  const Run unwritable = run(m_state / "blocked/tesselink/batch-journal", src / "out1");
  const Run writable = run(Path(), src / "out2");
  EXPECT_NE(unwritable.problem, "");
  EXPECT_EQ(writable.problem, "");
  EXPECT_EQ(unwritable.ends.size(), 3u);
  EXPECT_EQ(unwritable.ends, writable.ends);
  EXPECT_EQ(unwritable.result.convertedFiles, writable.result.convertedFiles);
  EXPECT_EQ(unwritable.result.failedFiles, writable.result.failedFiles);
  EXPECT_FALSE(unwritable.result.stopped);
  EXPECT_EQ(tl::test::ListDir(src / "out1"), tl::test::ListDir(src / "out2"));
  g_strWorkDir.clear();
  g_strAppDir.clear();
}

}  // namespace
