// The identify parser and the four disc lists it feeds, driven by MEncoder
// output: made-up lines for the edge cases, and the real tool's output on
// the test disc, cut into reads at every byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dvd/DvdDiscLists.h"
#include "dvd/DvdIdentifyParser.h"
#include "platform/MemoryControls.h"
#include "tests/dvd/DvdDiscTables.h"
#include "tests/dvd/DvdIdentifySample.h"

namespace {

using Entries = std::vector<std::string>;

// A null first leaves out the head entry, as the title list has none: Numbered(nullptr, 2) gives
// 1, 2, while Numbered("All", 2) gives All, 1, 2. A count of zero leaves just the head.
Entries Numbered(const char* first, int count) {
  Entries entries;
  if (first) entries.emplace_back(first);
  for (int i = 1; i <= count; ++i) entries.push_back(std::to_string(i));
  return entries;
}

// The head comes on top of count, so Repeated("(Default)", 32, "en") has 33 entries: the limit of
// thirty-two is on languages, not on list entries.
Entries Repeated(const char* first, int count, const std::string& entry) {
  Entries entries{first};
  entries.insert(entries.end(), count, entry);
  return entries;
}

// The pattern must hold exactly one %d and its own line end, and the finished line must fit in 127
// characters: snprintf cuts a longer one, and the line end would go with it. Called with a count
// of 40 and a first number of 128, it numbers the streams 128 to 167.
std::string Lines(const char* pattern, int count, int firstNumber = 1) {
  std::string text;
  char line[128];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, pattern, firstNumber + i);
    text += line;
  }
  return text;
}

struct Lists {
  tl::MemoryList titles, chapters, audio, subtitles;
  DvdDiscInfo disc;  // what the latest probe read
  // Hands out pointers to this object's own members, so the Lists must stay in place for as long
  // as the result is used.
  CDvdDiscLists Ref() { return {&titles, &chapters, &audio, &subtitles}; }
};

// Parses the reads as one probe does and fills the lists from what it read.
void Probe(Lists& lists, const std::vector<std::string>& reads) {
  ResetDiscLists(lists.Ref());
  CDvdIdentifyReader reader;
  for (const std::string& read : reads) reader.Feed(read);
  // A line is read when its end arrives; Finish takes the last one if the reads stop without a
  // line end. Without this call a closing "ID_SID_0_LANG=fr" would be lost.
  reader.Finish();
  lists.disc = reader.Disc();
  OnDvdInfoReady(lists.Ref(), lists.disc);
}

using tl::test::DiscTables;
using tl::test::ParseInReads;

// The reads are fed in order, cut as they stand here. The four lists are the whole expected
// contents, head entries included, so a case that yields nothing still expects 1, All, (Default)
// and (None).
struct ParseCase {
  const char* name;
  std::vector<std::string> reads;
  Entries titles, chapters, audio, subtitles;
};

std::vector<ParseCase> ParseCases() {
  const std::string overlong(kDvdMaxIdentifyLine + 1, 'x');
  return {
      {"disc with two titles and languages",
       {"ID_DVD_TITLES=2\nID_DVD_TITLE_1_CHAPTERS=16\nID_DVD_TITLE_1_ANGLES=1\nID_DVD_TITLE_2_CHAPTERS=4\r\n"
        "ID_AUDIO_ID=128\nID_AID_128_LANG=en\nID_AID_129_LANG=de\nID_SID_0_LANG=fr\n"},
       Numbered(nullptr, 2),
       Numbered("All", 16),
       {"(Default)", "en", "de"},
       {"(None)", "fr"}},
      {"forty titles give thirty-two",
       {"ID_DVD_TITLES=40\n"},
       Numbered(nullptr, 32),
       {"All"},
       {"(Default)"},
       {"(None)"}},
      {"a count belongs to the title its line names, not to its place",
       {"ID_DVD_TITLE_7_CHAPTERS=4\nID_DVD_TITLE_1_CHAPTERS=16\n"},
       {"1"},
       Numbered("All", 16),
       {"(Default)"},
       {"(None)"}},
      {"a line cut between two reads is read whole",
       {"ID_DVD_TIT", "LES=5\nID_AID_128_LA", "NG=en\nID_DVD_TITLE_1_CHAPTERS=1", "2\n"},
       Numbered(nullptr, 5),
       Numbered("All", 12),
       {"(Default)", "en"},
       {"(None)"}},
      {"a read ending between carriage return and line feed",
       {"ID_DVD_TITLES=2\r", "\nID_DVD_TITLE_1_CHAPTERS=3\r", "\n"},
       Numbered(nullptr, 2),
       Numbered("All", 3),
       {"(Default)"},
       {"(None)"}},
      {"progress lines ended by carriage returns",
       {"Pos: 0.1s\rID_DVD_TITLES=2\rPos: 0.2s\r"},
       Numbered(nullptr, 2),
       {"All"},
       {"(Default)"},
       {"(None)"}},
      {"the last line needs no line end",
       {"ID_DVD_TITLES=3\nID_SID_0_LANG=fr"},
       Numbered(nullptr, 3),
       {"All"},
       {"(Default)"},
       {"(None)", "fr"}},
      {"a key after another stream's text on the same line",
       {"libdvdread: unavailable.ID_AID_128_LANG=en\n**ID_DVD_TITLE_1_CHAPTERS=2\n"},
       {"1"},
       Numbered("All", 2),
       {"(Default)", "en"},
       {"(None)"}},
      {"language values are kept as they stand",
       {"ID_AID_128_LANG=e1n\nID_SID_3_LANG=pt-BR\n"},
       {"1"},
       {"All"},
       {"(Default)", "e1n"},
       {"(None)", "pt-BR"}},
      {"an empty language offers nothing",
       {"ID_AID_128_LANG=\nID_SID_0_LANG=\r\nID_SID_1_LANG=fr\n"},
       {"1"},
       {"All"},
       {"(Default)"},
       {"(None)", "fr"}},
      {"keys without a number, or with other text in its place, are no keys",
       {"ID_AID__LANG=en\nID_AID_x1_LANG=de\nID_SID_1 _LANG=fr\nID_DVD_TITLE__CHAPTERS=3\nID_DVD_TITLE_1_ANGLES=9\n"},
       {"1"},
       {"All"},
       {"(Default)"},
       {"(None)"}},
      {"titles outside 1..32 have no chapter place",
       {"ID_DVD_TITLES=2\nID_DVD_TITLE_0_CHAPTERS=5\nID_DVD_TITLE_33_CHAPTERS=7\n"
        "ID_DVD_TITLE_99999999999_CHAPTERS=3\nID_DVD_TITLE_-1_CHAPTERS=4\n"},
       Numbered(nullptr, 2),
       {"All"},
       {"(Default)"},
       {"(None)"}},
      {"a title reported again takes its latest count",
       {"ID_DVD_TITLE_1_CHAPTERS=5\nID_DVD_TITLE_1_CHAPTERS=2\n"},
       {"1"},
       Numbered("All", 2),
       {"(Default)"},
       {"(None)"}},
      {"audio languages stop at thirty-two; subtitles are still read",
       {Lines("ID_AID_%d_LANG=en\n", 40, 128) + "ID_SID_0_LANG=fr\n"},
       {"1"},
       {"All"},
       Repeated("(Default)", 32, "en"),
       {"(None)", "fr"}},
      {"subtitles stop at thirty-two",
       {Lines("ID_SID_%d_LANG=fr\n", 40)},
       {"1"},
       {"All"},
       {"(Default)"},
       Repeated("(None)", 32, "fr")},
      {"a count of 2147483647 is bounded",
       {"ID_DVD_TITLES=2147483647\nID_DVD_TITLE_1_CHAPTERS=2147483647\n"},
       Numbered(nullptr, 32),
       Numbered("All", 99),
       {"(Default)"},
       {"(None)"}},
      {"counts beyond int saturate instead of overflowing",
       {"ID_DVD_TITLES=99999999999999999999999\nID_DVD_TITLE_1_CHAPTERS=-99999999999999999999\n"},
       Numbered(nullptr, 32),
       {"All"},
       {"(Default)"},
       {"(None)"}},
      {"a negative title count lists no title", {"ID_DVD_TITLES=-3\n"}, {}, {"All"}, {"(Default)"}, {"(None)"}},
      {"a long language value is cut",
       {"ID_AID_128_LANG=" + std::string(1000, 'x') + "\n"},
       {"1"},
       {"All"},
       {"(Default)", std::string(kDvdMaxLanguageChars, 'x')},
       {"(None)"}},
      {"a line over the cap is dropped whole and the next one read",
       {"ID_AID_128_LANG=" + overlong + "\nID_AID_129_LANG=de\n"},
       {"1"},
       {"All"},
       {"(Default)", "de"},
       {"(None)"}},
      {"a line over the cap is dropped even when it comes in small reads",
       [&] {
         // The cap has to hold for the line as it grows, not for one read: twenty reads of an
         // eighth of the cap come to about two and a half caps, though each is far below it. Were
         // the line kept, its huge count would list thirty-two titles.
         std::vector<std::string> reads{"ID_DVD_TITLES=9"};
         for (int i = 0; i < 20; ++i) reads.push_back(std::string(kDvdMaxIdentifyLine / 8, '9'));
         // The line end closes the dropped line, and the key after it starts a fresh line that
         // only Finish completes, which gives the four titles.
         reads.push_back("\nID_DVD_TITLES=4");
         return reads;
       }(),
       Numbered(nullptr, 4),
       {"All"},
       {"(Default)"},
       {"(None)"}},
      {"one key per line: the first key of a line without line ends is read",
       {"ID_DVD_TITLES=3ID_DVD_TITLE_1_CHAPTERS=2ID_AID_128_LANG=enID_SID_0_LANG=fr"},
       Numbered(nullptr, 3),
       {"All"},
       {"(Default)"},
       {"(None)"}},
  };
}

TEST(DvdIdentifyParser, FillsTheListsAsTheLinesSay) {
  for (const ParseCase& c : ParseCases()) {
    SCOPED_TRACE(c.name);
    Lists lists;
    Probe(lists, c.reads);
    EXPECT_EQ(lists.titles.Entries(), c.titles);
    EXPECT_EQ(lists.chapters.Entries(), c.chapters);
    EXPECT_EQ(lists.audio.Entries(), c.audio);
    EXPECT_EQ(lists.subtitles.Entries(), c.subtitles);
    // An empty list can have no selection, which happens here for the count of -3; the other three
    // lists hold their head entry in every case and so select it.
    EXPECT_EQ(lists.titles.GetCurSel(), c.titles.empty() ? -1 : 0);
    EXPECT_EQ(lists.chapters.GetCurSel(), 0);
    EXPECT_EQ(lists.audio.GetCurSel(), 0);
    EXPECT_EQ(lists.subtitles.GetCurSel(), 0);
  }
}

// The real tool's output on the test disc: its tables as the disc holds them.
DiscTables SampleTables() {
  DiscTables tables;
  tables.disc.titleCount = 3;
  tables.disc.chapterCounts[0] = 3;
  tables.disc.chapterCounts[1] = 2;
  tables.disc.chapterCounts[2] = 4;
  tables.disc.audioLanguages = {"en", "de"};
  tables.disc.subtitleLanguages = {"fr"};
  tables.sawTitles = true;
  return tables;
}

TEST(DvdIdentifyParser, RealOutputCutAtEveryByteParsesAsWhole) {
  const std::string sample = tl::test::DvdIdentifySample();
  const std::string_view text = sample;
  ASSERT_GT(text.size(), 4095u) << "the sample spans more than one read of the probe";
  const DiscTables whole = ParseInReads({text});
  // Checked against the known tables first: the cuts below are compared with whole, and a parser
  // that is wrong in the same way for every cut would otherwise pass.
  ASSERT_EQ(whole, SampleTables());

  EXPECT_EQ(tl::test::FirstCutThatDiffers(text, whole), "");
}

TEST(DvdIdentifyParser, SaysWhetherTheTitleCountWasNamed) {
  DvdDiscInfo disc;
  // The result speaks for the title count alone: the chapter count of the same text is stored
  // although the call returns false.
  EXPECT_FALSE(ParseDvdIdentify("ID_DVD_TITLE_1_CHAPTERS=16\nID_AID_128_LANG=en\n", disc));
  EXPECT_EQ(disc.ChapterCountOf(0), 16);
  // The key's 14 characters and a value as long as the cap make a line over it, so it is dropped
  // whole and the count is not taken as named.
  EXPECT_FALSE(ParseDvdIdentify("ID_DVD_TITLES=" + std::string(kDvdMaxIdentifyLine, '2') + "\n", disc));
  EXPECT_TRUE(ParseDvdIdentify("x\nID_DVD_TITLES=2", disc));
  EXPECT_EQ(disc.titleCount, 2);
  CDvdIdentifyReader reader;
  reader.Feed("ID_DVD_TITLES=");
  EXPECT_FALSE(reader.SawTitles()) << "a line is read at its end";
  // A carriage return alone ends a line, so the count is known before any line feed or Finish.
  reader.Feed("2\r");
  EXPECT_TRUE(reader.SawTitles());
}

TEST(DvdIdentifyParser, SaturatingAtoiReadsLikeAtoi) {
  // Leading blanks are skipped, one sign is taken, reading stops at the first character that is no
  // digit, and no digits give 0, so "  \t-7x" is -7. Outside int the nearest bound comes back:
  // 2147483648 gives 2147483647. The lowest int is written as -2147483647 - 1 because 2147483648
  // by itself is beyond int.
  const std::vector<std::pair<std::string, int>> cases = {{"42", 42},
                                                          {"  \t-7x", -7},
                                                          {"+3", 3},
                                                          {"", 0},
                                                          {"abc", 0},
                                                          {"\n5", 5},
                                                          {"2147483647", 2147483647},
                                                          {"2147483648", 2147483647},
                                                          {"-2147483648", -2147483647 - 1},
                                                          {"-99999999999999999999", -2147483647 - 1},
                                                          {std::string(5000, '9'), 2147483647}};
  for (const auto& [text, value] : cases) EXPECT_EQ(SaturatingAtoi(text), value) << text;
}

TEST(DvdDiscLists, PickingATitleShowsItsChapters) {
  Lists lists;
  // Reported out of order, and title 3 with no chapter line at all.
  Probe(lists, {"ID_DVD_TITLES=4\nID_DVD_TITLE_2_CHAPTERS=4\nID_DVD_TITLE_1_CHAPTERS=16\n"
                "ID_DVD_TITLE_4_CHAPTERS=0\n"});
  // Positions count from zero, titles from one: position 1 is title 2 with its 4 chapters. Title 3
  // has no count and title 4 a count of 0, and both leave All alone, as does -1, where no title is
  // selected.
  const std::vector<std::pair<int, Entries>> picks = {
      {1, Numbered("All", 4)}, {2, {"All"}}, {3, {"All"}}, {0, Numbered("All", 16)}, {-1, {"All"}}};
  for (const auto& [position, chapters] : picks) {
    // Asks for another chapter entry before each title change, so the check for 0 below shows that
    // the refill itself sets the selection.
    lists.chapters.SetCurSel(3);
    lists.titles.SetCurSel(position);
    OnTitleChange(lists.Ref(), lists.disc);
    EXPECT_EQ(lists.chapters.Entries(), chapters) << "title position " << position;
    EXPECT_EQ(lists.chapters.GetCurSel(), 0);
  }
}

TEST(DvdDiscLists, ChapterCountsOfAnEarlierDiscAreNotOffered) {
  Lists lists;
  Probe(lists, {"ID_DVD_TITLES=3\nID_DVD_TITLE_1_CHAPTERS=5\nID_DVD_TITLE_2_CHAPTERS=6\nID_DVD_TITLE_3_CHAPTERS=7\n"});
  // The next disc reports its titles but only title 1's chapters.
  Probe(lists, {"ID_DVD_TITLES=2\nID_DVD_TITLE_1_CHAPTERS=2\n"});
  // Position 1 is title 2, which had 6 chapters on the first disc and has no count on the second.
  lists.titles.SetCurSel(1);
  OnTitleChange(lists.Ref(), lists.disc);
  EXPECT_EQ(lists.chapters.Entries(), Entries{"All"});
  // And a probe that reads nothing offers no chapters for title 1 either.
  Probe(lists, {"no disc here\n"});
  EXPECT_EQ(lists.chapters.Entries(), Entries{"All"});
  EXPECT_EQ(lists.titles.Entries(), Entries{"1"});
}

TEST(DvdDiscLists, ResetGivesEachListItsDefault) {
  Lists lists;
  // Each list is first given more than its default, or the reset could pass by doing nothing.
  Probe(lists, {"ID_DVD_TITLES=2\nID_DVD_TITLE_1_CHAPTERS=3\nID_AID_128_LANG=en\nID_SID_0_LANG=fr\n"});
  // Only the four lists are passed, so lists.disc still holds the probe's counts afterwards.
  ResetDiscLists(lists.Ref());
  EXPECT_EQ(lists.titles.Entries(), Entries{"1"});
  EXPECT_EQ(lists.chapters.Entries(), Entries{"All"});
  EXPECT_EQ(lists.audio.Entries(), Entries{"(Default)"});
  EXPECT_EQ(lists.subtitles.Entries(), Entries{"(None)"});
  for (tl::MemoryList* list : {&lists.titles, &lists.chapters, &lists.audio, &lists.subtitles})
    EXPECT_EQ(list->GetCurSel(), 0);
}

// The first of MEncoder's words that it could not open the disc is kept,
// wherever it stands in its line and however the reads cut it.
TEST(DvdIdentifyParser, KeepsTheFirstWordThatTheDiscCouldNotBeOpened) {
  // The expected text starts at the failure's own words, not at the start of its line, and ends
  // before the line end: the second case leaves out the libdvdread text and the carriage return.
  // Output without such words gives an empty text.
  const struct {
    std::string output;
    std::string failure;
  } cases[] = {
      {"MEncoder 1.5\nCouldn't open DVD device: /dev/sr0 (No medium found)\nCannot open file/device.\nExiting...\n",
       "Couldn't open DVD device: /dev/sr0 (No medium found)"},
      {"libdvdread: Encrypted DVD support unavailable.***Can't open VMG info!\r\nNo stream found\nExiting...",
       "Can't open VMG info!"},
      {"Invalid DVD title number: 9\nCannot open file/device.\n", "Invalid DVD title number: 9"},
      {"ID_DVD_TITLES=3\nPos: 1.0s\nExiting...\n", ""},
  };
  for (const auto& c : cases) {
    // Runs up to and including the size, so the first and last rounds have an empty read before or
    // after the whole text.
    for (std::size_t cut = 0; cut <= c.output.size(); ++cut) {
      // A new reader for each cut, since a reader keeps the first failure it finds and would carry
      // it into the next round.
      CDvdIdentifyReader reader;
      reader.Feed(std::string_view(c.output).substr(0, cut));
      reader.Feed(std::string_view(c.output).substr(cut));
      reader.Finish();
      ASSERT_EQ(reader.OpenFailure(), c.failure) << c.output << " cut at " << cut;
    }
  }
}

}  // namespace
