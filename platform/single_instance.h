#pragma once
// One running copy per profile. The first start takes a lock in the user's
// runtime folder ($XDG_RUNTIME_DIR, else a private folder of the user's own
// under the temporary folder; user-only permissions either way) and listens on
// a socket beside it; a second start with the same profile finds the lock
// taken and, when it wants to, asks the first through the socket to come to
// the front.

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
    Failed,  // no safe runtime folder or lock: message says why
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

  // The lock and socket paths for a profile (for messages and tests).
  static std::string runtimeFolder(std::string& error);
  static std::string baseName(const std::string& profileDir);

 private:
  SingleInstance() = default;
#ifndef __EMSCRIPTEN__  // the page is one copy by nature: no lock, no socket
  int lockFd_ = -1;
  int listenFd_ = -1;
#endif
  std::string socketPath_;
  std::thread listener_;
  std::atomic<bool> stopping_{false};
};

}  // namespace platform
