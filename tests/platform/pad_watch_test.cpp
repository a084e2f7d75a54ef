// The pad watch: how long an idle loop may sleep for its pads' sake, and the
// kernel's reports that wake it (a device node coming in a watched folder, a
// folder appearing, a report on an open pad's node, the node hanging up).
// Folders and nodes are stand-ins under a temporary folder (a FIFO plays the
// pad's node), so no device is needed.

#include "platform/pad_watch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>

#include "tests/support/test_host.h"

namespace {

using platform::PadWatch;

TEST(PadWatch, WaitLimitFollowsThePadsAndRecentDeviceChanges) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    int open, watched;
    double sinceChange;  // -1: no change seen
    double limit;
  };
  const Row rows[] = {
      {0, 0, -1, inf},       // no pad, nothing plugged: sleep until something happens
      {2, 2, -1, inf},       // every pad's node watched
      {2, 2, 60, inf},       // a change long ago
      {1, 0, -1, 1 / 60.0},  // a pad whose node cannot be watched: looked at each frame
      {2, 1, 60, 1 / 60.0},  //
      {0, 0, 0, 0.1},        // just plugged: SDL's own list may lag the folder
      {1, 1, 3.4, 0.1},      //
      {1, 1, 3.5, inf},      // settled
      {1, 0, 1, 1 / 60.0},   // the shorter of the two
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.open) + " " + std::to_string(r.watched) + " " +
                 std::to_string(r.sinceChange));
    EXPECT_EQ(platform::padWaitLimit(r.open, r.watched, r.sinceChange), r.limit);
  }
}

// Counts the watch's wakes; waits for the next one.
struct Wakes {
  std::function<void()> callback() {
    return [this] {
      const std::lock_guard<std::mutex> lock(m);
      ++count;
      changed.notify_all();
    };
  }
  // True once count reaches n (false after a long while: no wake came).
  bool reach(int n) {
    std::unique_lock<std::mutex> lock(m);
    return changed.wait_for(lock, std::chrono::seconds(10), [&] { return count >= n; });
  }
  int now() {
    const std::lock_guard<std::mutex> lock(m);
    return count;
  }
  std::mutex m;
  std::condition_variable changed;
  int count = 0;
};

void touch(const std::string& path) {
  std::ofstream(path).put('x');
}

TEST(PadWatch, ADeviceComingInAWatchedFolderWakesAndAFolderAppearingIsWatchedToo) {
  testing_support::TempDir dev;
  const std::string input = dev.path + "/input";  // missing at the start
  Wakes wakes;
  PadWatch watch(wakes.callback(), {{input, {}}, {dev.path, {"input", "hidraw"}}});
  if (!watch.running()) GTEST_SKIP() << "no inotify here";

  touch(dev.path + "/tty0");  // not a name the folder's rule counts
  touch(dev.path + "/hidraw0");
  ASSERT_TRUE(wakes.reach(1));
  EXPECT_EQ(watch.deviceChanges(), 1);

  // Until taken, further changes wake no more (one wake stands for them all).
  watch.taken();
  ASSERT_EQ(mkdir(input.c_str(), 0755), 0);
  ASSERT_TRUE(wakes.reach(2));
  watch.taken();
  touch(input + "/event3");  // inside the folder that was missing
  ASSERT_TRUE(wakes.reach(3));
  EXPECT_EQ(watch.deviceChanges(), 3);
  watch.taken();
  chmod((input + "/event3").c_str(), 0600);  // rights changed: SDL may read it now
  ASSERT_TRUE(wakes.reach(4));
}

TEST(PadWatch, AReportOnAnOpenPadsNodeWakesUntilTheNodeHangsUp) {
  testing_support::TempDir dev;
  Wakes wakes;
  PadWatch watch(wakes.callback(), {{dev.path, {"event"}}});
  if (!watch.running()) GTEST_SKIP() << "no inotify here";
  const std::string node = dev.path + "/pad";
  ASSERT_EQ(mkfifo(node.c_str(), 0600), 0);
  const int pad = open(node.c_str(), O_RDWR | O_NONBLOCK);  // the device's side
  ASSERT_GE(pad, 0);

  EXPECT_EQ(watch.watchNodes({node, dev.path + "/missing"}), 1);
  ASSERT_EQ(write(pad, "r", 1), 1);
  ASSERT_TRUE(wakes.reach(1));
  watch.taken();
  ASSERT_EQ(write(pad, "r", 1), 1);
  ASSERT_TRUE(wakes.reach(2));

  // Pulled out: one wake, then the node is let go (a hung-up node would
  // otherwise wake again at once, for ever).
  watch.taken();
  close(pad);
  ASSERT_TRUE(wakes.reach(3));
  watch.taken();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(wakes.now(), 3);

  // The watch goes on: a new set of nodes, and the folder still.
  EXPECT_EQ(watch.watchNodes({}), 0);
  touch(dev.path + "/event4");
  ASSERT_TRUE(wakes.reach(4));
}

}  // namespace
