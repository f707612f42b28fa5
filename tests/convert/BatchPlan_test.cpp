// Output names of a parallel batch, decided before any file starts.
#include "convert/BatchPlan.h"

#include <gtest/gtest.h>

namespace {

TEST(BatchPlan, NamesFollowTheListOrderWhateverOrderTheFilesCameIn) {
  const std::vector<std::string> files = {"/m/two/clip.avi", "/m/clip (2).mkv", "/m/one/clip.avi", "/m/B.mov",
                                          "/m/a.avi"};
  const std::vector<PlannedFile> expected = {
      {"/m/a.avi", "/out/th_a.wmv"},
      {"/m/B.mov", "/out/th_B.wmv"},                // the list sorts without regard to case
      {"/m/clip (2).mkv", "/out/th_clip (2).wmv"},  // sorts first, so keeps its own name
      {"/m/one/clip.avi", "/out/th_clip.wmv"},
      {"/m/two/clip.avi", "/out/th_clip (3).wmv"},  // "(2)" is taken already
  };
  for (const char* outDir : {"/out", "/out/"}) {
    SCOPED_TRACE(outDir);
    const std::vector<PlannedFile> plan = PlanBatch(files, outDir, 0);
    ASSERT_EQ(plan.size(), expected.size());
    for (size_t i = 0; i < plan.size(); ++i) {
      EXPECT_EQ(plan[i].input, expected[i].input);
      EXPECT_EQ(plan[i].output, expected[i].output);
    }
  }
  EXPECT_EQ(PlanBatch({"/m/a.avi", "/n/a.avi"}, "/o", 23)[1].output, "/o/th_a (2).mp3");
}

}  // namespace
