// The logic's translated texts: values put into a pattern in one pass, and
// Tr / TrN asking the translator the windows set, English without one.
#include "platform/Translatable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/DeliveryCheck.h"

namespace {

TEST(Translatable, FormatPutsEachValueWhereItsMarkerStands) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* expected;
  };
  const Case cases[] = {
      {"%1: %2 written of the %3 asked", {"a.wmv", "1.0 s", "5.0 s"}, "a.wmv: 1.0 s written of the 5.0 s asked"},
      {"%2 before %1", {"one", "two"}, "two before one"},
      {"%1 and %1", {"x"}, "x and x"},
      // A value is never read again: a file named "%2.avi" stays as it is.
      {"%1 then %2", {"%2.avi", "b"}, "%2.avi then b"},
      {"%1", {"100%"}, "100%"},
      // A marker without its value stays; values without a marker go.
      {"%1 of %2", {"a"}, "a of %2"},
      {"no markers", {"a", "b"}, "no markers"},
      // Only %1 to %9 are markers: %n is the translator's count, %0 and a
      // lone % are text.
      {"%n files, %0, 50 %", {"a"}, "%n files, %0, 50 %"},
      {"ends in %", {}, "ends in %"},
      {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
  };
  for (const Case& c : cases) EXPECT_EQ(tl::FormatArgs(c.pattern, c.args), c.expected) << c.pattern;
  EXPECT_EQ(tl::Format("%1: %2", std::string("name"), "why"), "name: why");
}

TEST(Translatable, WithoutATranslatorEveryTextIsTheEnglishSource) {
  tl::SetTranslator(nullptr);
  EXPECT_EQ(tl::Tr("Messages", "the probe was stopped"), "the probe was stopped");
  EXPECT_EQ(tl::TrN("Messages", "%1: %n decode error(s)", nullptr, 1), "%1: 1 decode error");
  EXPECT_EQ(tl::TrN("Messages", "%1: %n decode error(s)", nullptr, 3), "%1: 3 decode errors");
  EXPECT_EQ(tl::TrN("Messages", "%n file(s)", nullptr, 0), "0 files");
}

// Stands for the windows' translator: it knows one text, in German.
std::string German(const char* context, const char* text, const char* /*disambiguation*/, int count) {
  const std::string source = text;
  if (std::string(context) == "Messages" && source == "%1: nothing written") return "%1: nichts geschrieben";
  if (source == "%1: %n decode error(s) (first: %2)")
    return "%1: " + std::to_string(count) + " Decodierfehler (erster: %2)";
  return source;
}

class WithTranslator : public ::testing::Test {
 protected:
  void SetUp() override { tl::SetTranslator(&German); }
  void TearDown() override { tl::SetTranslator(nullptr); }
};

TEST_F(WithTranslator, TheLogicBuildsItsTextsAroundTheTranslatedPattern) {
  EXPECT_EQ(tl::Tr("Messages", "%1: nothing written"), "%1: nichts geschrieben");
  // A context the translator does not know gives the source back.
  EXPECT_EQ(tl::Tr("Other", "%1: nothing written"), "%1: nothing written");
  tl::MediaFacts empty;
  empty.opened = true;
  EXPECT_EQ(tl::JudgeDelivery(empty, {}, "a.wmv"), "a.wmv: nichts geschrieben");
  tl::MediaFacts damaged = empty;
  damaged.hasVideo = true;
  damaged.videoSeconds = 5;
  damaged.decodeErrors = 3;
  damaged.firstDecodeError = "%1 bad";
  EXPECT_EQ(tl::JudgeDelivery(damaged, {5, true, false}, "a.wmv"), "a.wmv: 3 Decodierfehler (erster: %1 bad)");
}

}  // namespace
