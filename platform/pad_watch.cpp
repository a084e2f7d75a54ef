/*
 * Sleeps in poll on the kernel's news about device folders and open pads, and turns it into calls
 * of wake_. The constructor sets up inotify and a control pipe, then starts the thread that runs
 * run(). Other threads reach it through the pipe: watchNodes leaves opened descriptors in
 * newNodes_ under nodesMutex_ and writes a byte, while the destructor sets stopping_ and writes
 * one. After a wake, further ones are held back until taken() clears pending_. Where inotify is
 * not used, the members do nothing and running_ stays false.
 */
#include "platform/pad_watch.h"

#include <limits>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define MORVANE_PAD_WATCH 1
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

constexpr double kUnwatchedPadStep = 1 / 60.0;  // seconds: a report is seen within a frame
constexpr double kDeviceSettleSeconds = 3.5;    // longer than SDL's own 3 s look at a folder
constexpr double kDeviceSettleStep = 0.1;

}  // namespace

// An unwatched pad outweighs the rest: 2 open and 1 watched gives 1/60 s whatever the time. With
// all watched, 2.0 s after a change gives steps of 0.1 s, while 4.0 s or a negative time gives no
// limit.
double padWaitLimit(int padsOpen, int padsWatched, double sinceDeviceChange) {
  if (padsWatched < padsOpen) return kUnwatchedPadStep;
  if (sinceDeviceChange >= 0 && sinceDeviceChange < kDeviceSettleSeconds) return kDeviceSettleStep;
  return std::numeric_limits<double>::infinity();
}

std::vector<DeviceFolder> PadWatch::deviceFolders() {
  return {{"/dev/input", {}}, {"/dev", {"input", "hidraw"}}};
}

#ifdef MORVANE_PAD_WATCH

namespace {

// IN_ATTRIB matters because a node may be created before its rights let it be opened; the later
// change then counts too.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB;

bool counts(const DeviceFolder& folder, const char* name) {
  if (folder.prefixes.empty()) return true;
  for (const std::string& p : folder.prefixes)
    if (std::string(name).compare(0, p.size(), p) == 0) return true;
  return false;
}

// Reads what fd holds; false once it is gone (end of file, or a device pulled out).
bool drain(int fd) {
  char buffer[1024];
  // Reads until empty, since poll would return at once for anything left over. The descriptor must
  // be non-blocking, or the last read would hang.
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
}

}  // namespace

PadWatch::PadWatch(std::function<void()> wake, std::vector<DeviceFolder> folders)
    : wake_(std::move(wake)), folders_(std::move(folders)), folderWatch_(folders_.size(), -1) {
  notify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify_ < 0) return;
  if (pipe2(control_, O_NONBLOCK | O_CLOEXEC) != 0) {
    control_[0] = control_[1] = -1;
    return;
  }
  watchMissingFolders();
  bool any = false;
  for (int w : folderWatch_) any = any || w >= 0;
  if (!any) return;
  running_ = true;
  thread_ = std::thread([this] { run(); });
}

PadWatch::~PadWatch() {
  if (thread_.joinable()) {
    stopping_ = true;
    const char stop = 's';
    while (write(control_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : newNodes_) close(fd);
  for (int fd : control_)
    if (fd >= 0) close(fd);
  if (notify_ >= 0) close(notify_);
}

int PadWatch::watchNodes(const std::vector<std::string>& nodes) {
  if (!running_) return 0;
  std::vector<int> opened;
  for (const std::string& node : nodes) {
    const int fd = open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) opened.push_back(fd);
  }
  const int count = static_cast<int>(opened.size());
  {
    const std::lock_guard<std::mutex> lock(nodesMutex_);
    for (int fd : newNodes_) close(fd);  // never handed over
    newNodes_ = std::move(opened);
    nodesChanged_ = true;
  }
  // A full pipe refuses the byte, which does no harm: the bytes already in it wake the thread.
  const char changed = 'n';
  while (write(control_[1], &changed, 1) < 0 && errno == EINTR) {
  }
  return count;
}

void PadWatch::wake() {
  if (!pending_.exchange(true)) wake_();
}

// Watches the folders that are not watched yet and exist now.
void PadWatch::watchMissingFolders() {
  for (size_t i = 0; i < folders_.size(); ++i)
    if (folderWatch_[i] < 0)
      folderWatch_[i] = inotify_add_watch(notify_, folders_[i].path.c_str(), kFolderEvents);
}

void PadWatch::readFolders() {
  alignas(inotify_event) char buffer[4096];
  bool changed = false;
  for (;;) {
    const ssize_t n = read(notify_, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      // Events vary in length: len counts the name with its padding, so the next event starts
      // after the header plus len.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      for (size_t i = 0; i < folders_.size(); ++i) {
        if (folderWatch_[i] != e->wd) continue;
        if (e->mask & IN_IGNORED)
          folderWatch_[i] = -1;  // the folder itself went away
        else if (e->len > 0 && counts(folders_[i], e->name))
          changed = true;
      }
    }
  }
  if (!changed) return;
  // Done before the change is reported: a /dev/input that has just appeared is watched by the time
  // the loop looks, and later nodes bring events of their own.
  watchMissingFolders();
  ++changes_;
  wake();
}

void PadWatch::run() {
  std::vector<int> nodes;
  std::vector<pollfd> fds;
  while (!stopping_) {
    fds.assign({{control_[0], POLLIN, 0}, {notify_, POLLIN, 0}});
    for (int fd : nodes) fds.push_back({fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) {
      // Emptied before the lock is taken: a byte written afterwards stays in the pipe and brings
      // another round, so a new set is not missed.
      drain(control_[0]);
      const std::lock_guard<std::mutex> lock(nodesMutex_);
      if (nodesChanged_) {
        for (int fd : nodes) close(fd);
        nodes = std::move(newNodes_);
        newNodes_.clear();
        nodesChanged_ = false;
      }
      continue;  // the descriptors polled may have changed
    }
    if (fds[1].revents) readFolders();
    bool reported = false;
    // Goes from the back, so erasing nodes[i - 2] does not shift the entries still to be visited;
    // the first two places in fds are the pipe and inotify.
    for (size_t i = fds.size(); i-- > 2;) {
      if (!fds[i].revents) continue;
      reported = true;
      if ((fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) || !drain(fds[i].fd)) {
        close(fds[i].fd);  // pulled out: its removal comes through SDL
        nodes.erase(nodes.begin() + static_cast<long>(i - 2));
      }
    }
    if (reported) wake();
  }
  for (int fd : nodes) close(fd);
}

#else  // no watch: SDL looks at its pads itself

PadWatch::PadWatch(std::function<void()> wake, std::vector<DeviceFolder> folders)
    : wake_(std::move(wake)), folders_(std::move(folders)) {}
PadWatch::~PadWatch() = default;
int PadWatch::watchNodes(const std::vector<std::string>&) {
  return 0;
}
void PadWatch::run() {}
void PadWatch::readFolders() {}
void PadWatch::watchMissingFolders() {}
void PadWatch::wake() {}

#endif

}  // namespace platform
