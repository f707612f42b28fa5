// A file reaches the converter's list once.
#include "convert/NewFiles.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Each row holds a drop of paths, the list as it stands and the result NewFilesOnly must give: the
// drop's paths in their own order, minus those already listed and minus repeats, with upper and
// lower case kept distinct.
TEST(NewFiles, ListsEachFileOnce) {
  struct {
    const char* what;
    Strings paths, listed, fresh;
  } cases[] = {
      {"all new", {"/in/b.avi", "/in/a.avi"}, {}, {"/in/b.avi", "/in/a.avi"}},
      {"one listed already", {"/in/a.avi", "/in/b.avi"}, {"/in/a.avi"}, {"/in/b.avi"}},
      {"a repeat within one drop", {"/in/a.avi", "/in/a.avi"}, {}, {"/in/a.avi"}},
      {"case tells files apart", {"/in/A.avi"}, {"/in/a.avi"}, {"/in/A.avi"}},
      {"nothing new", {"/in/a.avi"}, {"/in/a.avi", "/in/b.avi"}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NewFilesOnly(c.paths, c.listed), c.fresh) << c.what;
}

}  // namespace
