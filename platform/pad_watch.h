#pragma once
// Lets the desktop loop sleep with no timed look at the game pads. SDL sees a
// pad's input and a pad plugged in only when it updates its joysticks; left to
// itself it does so on every event pump and, while the app waits for events,
// every 3 s (a wake-up on a screen where nothing moves). A PadWatch asks the
// kernel instead: a thread of its own sleeps on the device folders (a node
// coming, going or changing its rights) and on the open pads' own nodes (a
// report on any of them), and calls wake on each, which hands over to the loop;
// the loop then has SDL update its joysticks. SDL reads the same nodes through
// its own descriptors, so nothing the watch reads is lost to SDL.
// Linux only: elsewhere running() is false and SDL keeps its own way.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

// A folder whose device nodes come and go; only names starting with one of
// prefixes count (none given: every name).
struct DeviceFolder {
  std::string path;
  std::vector<std::string> prefixes;
};

class PadWatch {
 public:
  // Where SDL finds pads: the input event nodes, the raw HID nodes of the pads
  // it drives itself, and /dev for /dev/input appearing on a machine that had
  // no input device yet.
  static std::vector<DeviceFolder> deviceFolders();

  // Starts watching folders (a folder missing now is watched once it appears in
  // a watched one). wake runs on the watch's thread, once until taken().
  explicit PadWatch(std::function<void()> wake,
                    std::vector<DeviceFolder> folders = deviceFolders());
  // Stops the thread and closes what it watched.
  ~PadWatch();
  PadWatch(const PadWatch&) = delete;
  PadWatch& operator=(const PadWatch&) = delete;

  // True while the thread runs with at least one folder watched.
  bool running() const { return running_; }
  // The open pads' device nodes, in place of the last ones: a report on any of
  // them wakes. Returns how many could be opened (a node that cannot be read
  // is not watched; the loop then looks at its pads in short steps).
  int watchNodes(const std::vector<std::string>& nodes);
  // The loop ran on a wake: the next event wakes again. Any thread.
  void taken() { pending_ = false; }
  // Device changes seen in the folders so far. Any thread.
  long deviceChanges() const { return changes_; }

 private:
  void run();
  void readFolders();
  void watchMissingFolders();
  void wake();

  std::function<void()> wake_;
  std::vector<DeviceFolder> folders_;
  std::vector<int> folderWatch_;  // inotify watch per folder, -1 while missing
  int notify_ = -1;               // the inotify descriptor
  int control_[2] = {-1, -1};     // the nodes changed or the watch stops
  std::mutex nodesMutex_;
  std::vector<int> newNodes_;  // opened by watchNodes, taken over by the thread
  bool nodesChanged_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> pending_{false};
  std::atomic<long> changes_{0};
  bool running_ = false;
  std::thread thread_;
};

// The longest idle wait the pads allow (infinity: none): short steps while an
// open pad's node is not watched, or for a while after a device change while
// SDL may not have taken the device in yet (its own device list can lag the
// device folder). padsOpen, padsWatched: counts; sinceDeviceChange: seconds.
double padWaitLimit(int padsOpen, int padsWatched, double sinceDeviceChange);

}  // namespace platform
