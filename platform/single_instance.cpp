#include "platform/single_instance.h"

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

constexpr const char kRaise[] = "raise\n";

// A folder fit to hold the lock: a real folder (no link), the user's own,
// nobody else may enter it.
bool privateFolder(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return st.st_uid == getuid() && (st.st_mode & 077) == 0;
}

bool ensurePrivateFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return privateFolder(path);
}

bool socketAddress(const std::string& path, sockaddr_un& addr) {
  std::memset(&addr, 0, sizeof addr);
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool askToRaise(const std::string& socketPath) {
  sockaddr_un addr{};
  if (!socketAddress(socketPath, addr)) return false;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
            write(fd, kRaise, sizeof kRaise - 1) == static_cast<ssize_t>(sizeof kRaise - 1);
  close(fd);
  return ok;
}

}  // namespace

std::string SingleInstance::runtimeFolder(std::string& error) {
  std::string base;
  if (const char* x = std::getenv("XDG_RUNTIME_DIR"); x && *x && privateFolder(x)) {
    base = x;
  } else {
    // No usable runtime folder: a folder of the user's own in the temporary
    // folder, refused when someone else made it first or may enter it.
    std::error_code ec;
    base =
        std::filesystem::temp_directory_path(ec).string() + "/morvane-" + std::to_string(getuid());
    if (!ensurePrivateFolder(base)) {
      error = base + " is not a private folder of this user";
      return {};
    }
    return base;
  }
  const std::string dir = base + "/morvane";
  if (!ensurePrivateFolder(dir)) {
    error = dir + " is not a private folder of this user";
    return {};
  }
  return dir;
}

std::string SingleInstance::lockPath(const std::string& profileDir) {
  return (std::filesystem::path(profileDir) / kLockName).string();
}

std::string SingleInstance::baseName(const std::string& profileDir) {
  std::error_code ec;
  std::string key = std::filesystem::weakly_canonical(profileDir, ec).string();
  if (ec || key.empty()) key = profileDir;
  // FNV-1a: a short, stable name per profile folder.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
  char name[32];
  std::snprintf(name, sizeof name, "profile-%016llx", static_cast<unsigned long long>(h));
  return name;
}

int SingleInstance::openLock(const std::string& profileDir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(profileDir, ec);
  const std::string path = lockPath(profileDir);
  // The player's own file in the player's own folder: nobody else can make,
  // replace or take it, and every spelling of the folder meets the same one.
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);  // a profile that takes no writes
  if (fd < 0 && errno != ELOOP)
    fd = open(profileDir.c_str(),
              O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);  // nor a new file
  if (fd < 0) error = "cannot open the lock " + path + ": " + std::strerror(errno);
  return fd;
}

std::unique_ptr<SingleInstance> SingleInstance::acquire(const std::string& profileDir,
                                                        bool raiseOther, Outcome& outcome,
                                                        std::string& message) {
  std::unique_ptr<SingleInstance> self(new SingleInstance);
  // The socket that brings a running copy to the front lives in the private
  // runtime folder; without one a second start is still refused, just not raised.
  std::string runtimeError;
  if (const std::string dir = runtimeFolder(runtimeError); !dir.empty())
    self->socketPath_ = dir + "/" + baseName(profileDir) + ".socket";
  std::string error;
  self->lockFd_ = openLock(profileDir, error);
  if (self->lockFd_ < 0) {
    outcome = Outcome::Failed;
    message = error;
    return nullptr;
  }
  if (flock(self->lockFd_, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    outcome = busy ? Outcome::Busy : Outcome::Failed;
    message = busy ? "another copy is running with the profile " + profileDir
                   : "cannot take the lock " + lockPath(profileDir) + ": " + std::strerror(errno);
    if (busy && raiseOther && !self->socketPath_.empty() && askToRaise(self->socketPath_)) {
      outcome = Outcome::Raised;
      message = "already running with the profile " + profileDir + "; brought it to the front";
    }
    return nullptr;
  }
  outcome = Outcome::First;
  return self;
}

void SingleInstance::listen(std::function<void()> onRaise) {
  sockaddr_un addr{};
  if (listener_.joinable() || socketPath_.empty() || !socketAddress(socketPath_, addr)) return;
  // The lock is ours, so a socket file left here belongs to a copy that died.
  unlink(socketPath_.c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return;
  if (bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      chmod(socketPath_.c_str(), 0600) != 0 || ::listen(listenFd_, 4) != 0) {
    close(listenFd_);
    listenFd_ = -1;
    return;
  }
  listener_ = std::thread([this, onRaise = std::move(onRaise)] {
    while (!stopping_) {
      const int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR) continue;
        return;  // shut down
      }
      // A caller that connects and says nothing must not hold the listener up.
      const timeval limit{1, 0};
      setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
      char buf[16] = {};
      const ssize_t n = read(fd, buf, sizeof buf - 1);
      close(fd);
      // Only the one request there is; anything else is ignored.
      if (n == static_cast<ssize_t>(sizeof kRaise - 1) && std::strcmp(buf, kRaise) == 0 &&
          !stopping_)
        onRaise();
    }
  });
}

SingleInstance::~SingleInstance() {
  stopping_ = true;
  if (listenFd_ >= 0) shutdown(listenFd_, SHUT_RDWR);  // wakes the blocked accept
  if (listener_.joinable()) listener_.join();
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
  }
  if (lockFd_ >= 0) close(lockFd_);  // releases the lock
}

}  // namespace platform

#else  // __EMSCRIPTEN__

namespace platform {

// A page in a browser has no second start to answer: every run is the first.
std::unique_ptr<SingleInstance> SingleInstance::acquire(const std::string&, bool, Outcome& outcome,
                                                        std::string&) {
  outcome = Outcome::First;
  return std::unique_ptr<SingleInstance>(new SingleInstance);
}
void SingleInstance::listen(std::function<void()>) {}
std::string SingleInstance::runtimeFolder(std::string&) {
  return {};
}
std::string SingleInstance::baseName(const std::string&) {
  return {};
}
std::string SingleInstance::lockPath(const std::string&) {
  return {};
}
SingleInstance::~SingleInstance() = default;

}  // namespace platform

#endif
