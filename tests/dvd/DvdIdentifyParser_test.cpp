// The identify parser and the four disc lists it feeds, driven by chunks of
// MEncoder-like output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dvd/DvdDiscInfo.h"
#include "dvd/DvdDiscLists.h"
#include "dvd/DvdIdentifyParser.h"
#include "platform/MemoryControls.h"

namespace {

using Entries = std::vector<std::string>;

Entries Numbered(const char* first, int count) {
  Entries entries;
  if (first) entries.emplace_back(first);
  for (int i = 1; i <= count; ++i) entries.push_back(std::to_string(i));
  return entries;
}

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
  CDvdDiscLists Ref() { return {&titles, &chapters, &audio, &subtitles}; }
};

// Parses the chunks as one probe does and fills the lists from the tables.
void Probe(Lists& lists, const std::vector<std::string>& chunks) {
  ResetDiscInfo();
  ResetDiscLists(lists.Ref());
  for (const std::string& chunk : chunks) ParseDvdIdentify(chunk);
  OnDvdInfoReady(lists.Ref());
}

struct ParseCase {
  const char* name;
  std::vector<std::string> chunks;
  Entries titles, chapters, audio, subtitles;
};

std::vector<ParseCase> ParseCases() {
  const std::string longValue(10000, 'x');
  return {
      {"disc with two titles and languages",
       {"ID_DVD_TITLES=2\nID_DVD_TITLE_1_CHAPTERS=16\nID_DVD_TITLE_1_ANGLES=1\nID_DVD_TITLE_2_CHAPTERS=4\r\n"
        "ID_AUDIO_ID=128\nID_AID_128_LANG=en\nID_AID_129_LANG=de\nID_SID_0_LANG=fr\n"},
       Numbered(nullptr, 2), Numbered("All", 16), {"(Default)", "en", "de"}, {"(None)", "fr"}},
      {"forty titles give thirty-two", {"ID_DVD_TITLES=40\n"}, Numbered(nullptr, 32), {"All"}, {"(Default)"},
       {"(None)"}},
      {"the n-th chapter line is title n, whatever its number",
       {"ID_DVD_TITLE_7_CHAPTERS=4\nID_DVD_TITLE_1_CHAPTERS=16\n"}, {"1"}, Numbered("All", 4), {"(Default)"},
       {"(None)"}},
      {"counts and tables grow across chunks",
       {"ID_DVD_TITLES=3\nID_AID_128_LANG=en\n", "ID_DVD_TITLE_1_CHAPTERS=2\nID_AID_129_LANG=de\n"},
       Numbered(nullptr, 3), Numbered("All", 2), {"(Default)", "en", "de"}, {"(None)"}},
      {"digits vanish from language values", {"ID_AID_128_LANG=e1n2\nID_SID_3_LANG=f9r\n"}, {"1"}, {"All"},
       {"(Default)", "en"}, {"(None)", "fr"}},
      {"a key split across chunks is missed",
       {"ID_DVD_TIT", "LES=5\nID_AID_128_LA", "NG=en\nID_DVD_TITLE_1_CHAP", "TERS=3\n"}, {"1"}, {"All"},
       {"(Default)"}, {"(None)"}},
      {"the first character after a key is always taken",
       {"ID_AID_128_LANG=\nID_SID_0_LANG=fr\n"}, {"1"}, {"All"}, {"(Default)", "\nID_SID__LANG=fr"},
       {"(None)", "fr"}},
      {"a value never runs past the chunk's end", {"ID_SID_0_LANG="}, {"1"}, {"All"}, {"(Default)"},
       {"(None)", ""}},
      {"a chunk still holding a chapter line once 32 counts are stored is not examined further",
       {Lines("ID_DVD_TITLE_%d_CHAPTERS=2\n", 32),
        "ID_DVD_TITLES=33\nID_DVD_TITLE_33_CHAPTERS=7\nID_AID_128_LANG=en\nID_SID_0_LANG=fr\n",
        "ID_AID_129_LANG=de\n"},
       Numbered(nullptr, 32), Numbered("All", 2), {"(Default)", "de"}, {"(None)"}},
      {"a chunk still holding an audio line once 32 languages are stored loses its subtitles",
       {Lines("ID_AID_%d_LANG=en\n", 32, 128), "ID_AID_200_LANG=de\nID_SID_0_LANG=fr\n", "ID_SID_1_LANG=es\n"},
       {"1"}, {"All"}, [] { Entries e{"(Default)"}; e.insert(e.end(), 32, "en"); return e; }(),
       {"(None)", "es"}},
      {"subtitles stop at thirty-two", {Lines("ID_SID_%d_LANG=fr\n", 40)}, {"1"}, {"All"}, {"(Default)"},
       [] { Entries e{"(None)"}; e.insert(e.end(), 32, "fr"); return e; }()},
      {"a count of 2147483647 is bounded",
       {"ID_DVD_TITLES=2147483647\nID_DVD_TITLE_1_CHAPTERS=2147483647\n"}, Numbered(nullptr, 32),
       Numbered("All", 99), {"(Default)"}, {"(None)"}},
      {"counts beyond int saturate instead of overflowing",
       {"ID_DVD_TITLES=99999999999999999999999\nID_DVD_TITLE_1_CHAPTERS=-99999999999999999999\n"},
       Numbered(nullptr, 32), {"All"}, {"(Default)"}, {"(None)"}},
      {"a negative title count lists no title", {"ID_DVD_TITLES=-3\n"}, {}, {"All"}, {"(Default)"}, {"(None)"}},
      {"a 10,000-character value is cut", {"ID_AID_128_LANG=" + longValue + "\n"}, {"1"}, {"All"},
       {"(Default)", std::string(kDvdMaxLanguageChars, 'x')}, {"(None)"}},
      {"output without any line end",
       {"ID_DVD_TITLES=3ID_DVD_TITLE_1_CHAPTERS=2ID_AID_128_LANG=enID_SID_0_LANG=fr"}, Numbered(nullptr, 3),
       Numbered("All", 2), {"(Default)", "enID_SID__LANG=f"}, {"(None)", "fr"}},
  };
}

TEST(DvdIdentifyParser, FillsTheListsAsTheChunksSay) {
  for (const ParseCase& c : ParseCases()) {
    SCOPED_TRACE(c.name);
    Lists lists;
    Probe(lists, c.chunks);
    EXPECT_EQ(lists.titles.Entries(), c.titles);
    EXPECT_EQ(lists.chapters.Entries(), c.chapters);
    EXPECT_EQ(lists.audio.Entries(), c.audio);
    EXPECT_EQ(lists.subtitles.Entries(), c.subtitles);
    EXPECT_EQ(lists.titles.GetCurSel(), c.titles.empty() ? -1 : 0);
    EXPECT_EQ(lists.chapters.GetCurSel(), 0);
    EXPECT_EQ(lists.audio.GetCurSel(), 0);
    EXPECT_EQ(lists.subtitles.GetCurSel(), 0);
  }
}

TEST(DvdIdentifyParser, LeavesTheCallersChunkAlone) {
  ResetDiscInfo();
  const std::string chunk = "ID_DVD_TITLE_1_CHAPTERS=16\nID_AID_128_LANG=en\n";
  const std::string copy = chunk;
  EXPECT_FALSE(ParseDvdIdentify(chunk));
  EXPECT_EQ(chunk, copy);
  EXPECT_TRUE(ParseDvdIdentify("x ID_DVD_TITLES=2\n"));
}

TEST(DvdIdentifyParser, SaturatingAtoiReadsLikeAtoi) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"42", 42}, {"  \t-7x", -7}, {"+3", 3}, {"", 0}, {"abc", 0}, {"\n5", 5},
      {"2147483647", 2147483647}, {"2147483648", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"-99999999999999999999", -2147483647 - 1}, {std::string(5000, '9'), 2147483647}};
  for (const auto& [text, value] : cases) EXPECT_EQ(SaturatingAtoi(text), value) << text;
}

TEST(DvdDiscLists, PickingATitleShowsItsChapters) {
  Lists lists;
  Probe(lists, {"ID_DVD_TITLES=3\nID_DVD_TITLE_1_CHAPTERS=16\nID_DVD_TITLE_2_CHAPTERS=4\n"
                "ID_DVD_TITLE_3_CHAPTERS=0\n"});
  const std::vector<std::pair<int, Entries>> picks = {
      {1, Numbered("All", 4)}, {2, {"All"}}, {0, Numbered("All", 16)}, {-1, {"All"}}};
  for (const auto& [position, chapters] : picks) {
    lists.chapters.SetCurSel(3);
    lists.titles.SetCurSel(position);
    OnTitleChange(lists.Ref());
    EXPECT_EQ(lists.chapters.Entries(), chapters) << "title position " << position;
    EXPECT_EQ(lists.chapters.GetCurSel(), 0);
  }
}

TEST(DvdDiscLists, ChapterCountsOfAnEarlierDiscAreNotOffered) {
  Lists lists;
  Probe(lists, {"ID_DVD_TITLES=3\nID_DVD_TITLE_1_CHAPTERS=5\nID_DVD_TITLE_2_CHAPTERS=6\nID_DVD_TITLE_3_CHAPTERS=7\n"});
  // The next disc reports its titles but only title 1's chapters.
  Probe(lists, {"ID_DVD_TITLES=2\nID_DVD_TITLE_1_CHAPTERS=2\n"});
  lists.titles.SetCurSel(1);
  OnTitleChange(lists.Ref());
  EXPECT_EQ(lists.chapters.Entries(), Entries{"All"});
  // And a probe that reads nothing offers no chapters for title 1 either.
  Probe(lists, {"no disc here\n"});
  EXPECT_EQ(lists.chapters.Entries(), Entries{"All"});
  EXPECT_EQ(lists.titles.Entries(), Entries{"1"});
}

TEST(DvdDiscLists, ResetGivesEachListItsDefault) {
  Lists lists;
  Probe(lists, {"ID_DVD_TITLES=2\nID_DVD_TITLE_1_CHAPTERS=3\nID_AID_128_LANG=en\nID_SID_0_LANG=fr\n"});
  ResetDiscLists(lists.Ref());
  EXPECT_EQ(lists.titles.Entries(), Entries{"1"});
  EXPECT_EQ(lists.chapters.Entries(), Entries{"All"});
  EXPECT_EQ(lists.audio.Entries(), Entries{"(Default)"});
  EXPECT_EQ(lists.subtitles.Entries(), Entries{"(None)"});
  for (tl::MemoryList* list : {&lists.titles, &lists.chapters, &lists.audio, &lists.subtitles})
    EXPECT_EQ(list->GetCurSel(), 0);
}

}  // namespace
