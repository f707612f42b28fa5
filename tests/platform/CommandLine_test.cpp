/*
 * Checks splitting a command line into arguments, quoting a path as one argument and taking quotes
 * off again. The splitter is tested first against fixed lines, and then serves as the judge of the
 * quoting: a quoted name set between two other words has to come back as exactly one unchanged
 * argument.
 */
#include "platform/CommandLine.h"

#include <gtest/gtest.h>

using tl::QuotePath;
using tl::SplitCommandLine;
using tl::StripQuotes;
using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheMicrosoftRuntimeRules) {
  struct Case {
    const char* line;
    Args expected;
  } cases[] = {
      {"codec.dll  -i \"/in/a b.avi\" -y   \"/out/th_a.wmv\"",
       {"codec.dll", "-i", "/in/a b.avi", "-y", "/out/th_a.wmv"}},
      {"  prog   a\tb  ", {"prog", "a", "b"}},
      {"", {}},
      {"   ", {}},
      {"prog \"\"", {"prog", ""}},
      {"prog a\\\\b", {"prog", "a\\\\b"}},         // backslashes not before a quote are literal
      {"prog \"a\\\\\" b", {"prog", "a\\", "b"}},  // 2n backslashes + quote: n and a delimiter
      {"prog a\\\"b", {"prog", "a\"b"}},           // 2n+1: n and a literal quote
      {"prog \"a\"\"b\"", {"prog", "a\"b"}},       // doubled quote inside quotes
      {"prog a\"b c\"d", {"prog", "ab cd"}},       // quotes group mid-word
      {"\"my prog\" x", {"my prog", "x"}},         // program name: quotes only group
      {"prog\\\" x", {"prog\\ x"}},                // no escapes in the program name
      {"prog \"unterminated arg", {"prog", "unterminated arg"}},
      {"dvd:// -o \"/dvd/140509.avi\" -endpos 60 ", {"dvd://", "-o", "/dvd/140509.avi", "-endpos", "60"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.expected) << c.line;
}

TEST(QuotePath, PlainNamesKeepTheirSimpleFormAndHostileNamesRoundTrip) {
  EXPECT_EQ(QuotePath("/out/th_a.wmv"), "\"/out/th_a.wmv\"");
  EXPECT_EQ(QuotePath("C:\\Out\\a b.mp4"), "\"C:\\Out\\a b.mp4\"");
  const char* names[] = {"/in/a b.avi",         "/in/say \"hi\".avi", "/in/back\\slash.avi", "/in/trailing\\",    "-y",
                         "/in/-leading.avi",    "/in/100% sure.avi",  "/in/$$PART$$.avi",    "/in/\\\"mixed\\\\", "",
                         "\\\\server\\share\\", "/in/tab\there"};
  for (const std::string name : names) {
    const Args args = SplitCommandLine("prog " + QuotePath(name) + " next");
    // Stops here on a wrong count, since the lines below index into args.
    ASSERT_EQ(args.size(), 3u) << name;
    EXPECT_EQ(args[1], name);
    EXPECT_EQ(args[2], "next");
    // For a text that is one quoted argument, StripQuotes also undoes the backslash escapes, so it
    // gives the name back even with quotes inside.
    EXPECT_EQ(StripQuotes(QuotePath(name)), name);
  }
}

TEST(StripQuotes, RemovesEveryQuoteFromTextsThatAreNotOneArgument) {
  EXPECT_EQ(StripQuotes("/out/RIP140509.mp4"), "/out/RIP140509.mp4");
  EXPECT_EQ(StripQuotes("\"/out/a.mp4\""), "/out/a.mp4");
  EXPECT_EQ(StripQuotes("\"/a\" \"/b\""), "/a /b");
}
