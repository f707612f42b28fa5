// The converter's file chooser offers what the command line's completion
// offers (which ManPages_test holds to the desktop entry's media types).
#include "convert/ConvertInputTypes.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace {

TEST(ConvertInputTypes, AreTheCompletionsExtensions) {
  const std::string completion = std::string(TESSELINK_SOURCE_DIR) + "/packaging/completion/tesselink-cli";
  const tl::test::CommandResult r = tl::test::RunProgram(
      {"bash", "-c", "source \"$1\" && echo \"$_tesselink_cli_input_extensions\"", "bash", completion});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::set<std::string> completed;
  std::istringstream words(r.output);
  for (std::string word; words >> word;) completed.insert(word);
  ASSERT_GT(completed.size(), 10u);
  const std::vector<std::string>& offered = ConvertInputExtensions();
  EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), completed);
  EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()).size(), offered.size());
}

}  // namespace
