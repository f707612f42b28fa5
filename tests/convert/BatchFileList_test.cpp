// The list a window's batch works off: its order, the window's list that
// follows the worker's removals, and the end after which no file joins.
#include "convert/BatchFileList.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/MemoryControls.h"

namespace {

std::vector<std::string> Entries(CBatchFileList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Remaining(); ++i) out.push_back(list.GetText(i));
  return out;
}

TEST(BatchFileList, KeepsItsOrderTakesLateFilesAtTheEndAndTheWindowFollows) {
  const std::vector<std::string> start{"/in/long.avi", "/in/mid1.avi"};
  tl::MemoryList shown;
  for (const std::string& e : start) shown.AddString(e);
  CBatchFileList list(start, &shown);
  ASSERT_TRUE(list.Append({"/other/a.avi", "/other/B.avi"}));
  shown.AddString("/other/a.avi");
  shown.AddString("/other/B.avi");
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"/in/long.avi", "/in/mid1.avi", "/other/a.avi", "/other/B.avi"}));
  list.DeleteString(0);
  EXPECT_EQ(list.GetText(0), "/in/mid1.avi");
  EXPECT_EQ(shown.Entries(), Entries(list));
  EXPECT_EQ(list.Taken(), 1);
  EXPECT_EQ(list.Remaining(), 3);
  list.DeleteString(7);  // no such entry: nothing changes
  EXPECT_EQ(list.Taken(), 1);
  EXPECT_EQ(shown.GetCount(), 3);
}

TEST(BatchFileList, OnceFoundEmptyItTakesNoFurtherFile) {
  CBatchFileList list({"/in/a.avi"}, nullptr);
  EXPECT_EQ(list.GetCount(), 1);
  EXPECT_FALSE(list.IsClosed());
  list.DeleteString(0);
  EXPECT_FALSE(list.IsClosed());  // a file may still join before the worker looks
  EXPECT_TRUE(list.Append({"/in/b.avi"}));
  list.DeleteString(0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(list.IsClosed());
  EXPECT_FALSE(list.Append({"/in/c.avi"}));
  list.AddString("/in/c.avi");
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.Taken(), 2);
}

// The window's list: changed on the window's thread only, one handler at a
// time, as the Qt list is; the worker's removals wait for that thread.
class WindowList : public tl::MemoryList {
 public:
  std::mutex uiThread;
  void DeleteString(int index) override {
    std::lock_guard<std::mutex> lock(uiThread);
    MemoryList::DeleteString(index);
  }
};

// The worker takes entries off the front while the window's thread adds to
// the end: both lists still agree, and every file is taken once.
TEST(BatchFileList, WorkerAndWindowAtOnceStillAgree) {
  constexpr int kLate = 200;
  const std::vector<std::string> start{"/in/0", "/in/1"};
  WindowList shown;
  for (const std::string& e : start) shown.AddString(e);
  CBatchFileList list(start, &shown);
  std::vector<std::string> taken;
  std::thread worker([&] {
    while (list.GetCount() > 0) {
      taken.push_back(list.GetText(0));
      list.DeleteString(0);
      std::this_thread::yield();
    }
  });
  int joined = 0;
  for (int i = 0; i < kLate; ++i) {
    const std::string file = "/late/" + std::to_string(i);
    std::lock_guard<std::mutex> lock(shown.uiThread);  // one drop handler
    if (!list.Append({file})) break;
    shown.AddString(file);
    ++joined;
  }
  worker.join();
  EXPECT_EQ(static_cast<int>(taken.size()) + list.Remaining(), 2 + joined);
  EXPECT_EQ(shown.Entries(), Entries(list));
  for (int i = 0; i < static_cast<int>(taken.size()); ++i) {
    EXPECT_EQ(taken[i], i < 2 ? start[i] : "/late/" + std::to_string(i - 2));
  }
}

}  // namespace
