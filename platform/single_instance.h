#pragma once
// One running copy per profile. The first start takes a lock on a file inside
// the profile folder itself ("instance.lock", user-only), which only the
// player can reach and which every spelling of the folder's path shares; it
// listens on a socket in the user's runtime folder ($XDG_RUNTIME_DIR, else a
// private folder of the user's own under the temporary folder). A second start
// with the same profile finds the lock taken and, when it wants to and the
// socket is there, asks the first to come to the front. A runtime folder that
// is not private only costs the raising, never the guard.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {

class SingleInstance {
 public:
  enum class Outcome {
    First,   // this copy holds the lock
    Raised,  // another copy holds it and was asked to come to the front
    Busy,    // another copy holds it (and was not reached, or not asked)
    Failed,  // the profile folder cannot be opened at all: message says why
  };

  // Takes the lock for the profile folder; with raiseOther, a copy already
  // holding it is asked to come to the front.
  static std::unique_ptr<SingleInstance> acquire(const std::string& profileDir, bool raiseOther,
                                                 Outcome& outcome, std::string& message);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // Starts answering later starts: onRaise runs on a listener thread for each
  // one, so it must only hand the request over (SDL_PushEvent does).
  void listen(std::function<void()> onRaise);

  static constexpr const char* kLockName = "instance.lock";

  // The lock and socket paths for a profile (for messages and tests).
  static std::string lockPath(const std::string& profileDir);
  static std::string runtimeFolder(std::string& error);
  static std::string baseName(const std::string& profileDir);

 private:
  SingleInstance() = default;
  // The lock file (or, in a profile that takes no new file, the folder itself).
  static int openLock(const std::string& profileDir, std::string& error);
#ifndef __EMSCRIPTEN__  // the page is one copy by nature: no lock, no socket
  int lockFd_ = -1;
  int listenFd_ = -1;
#endif
  std::string socketPath_;
  std::thread listener_;
  std::atomic<bool> stopping_{false};
};

}  // namespace platform
