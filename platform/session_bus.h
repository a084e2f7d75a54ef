#pragma once
// SDL connects to the desktop session's message bus when it starts (for the
// screen saver and input methods). With no bus address in the environment and
// no bus socket in the session's runtime folder, libdbus forks dbus-launch to
// look for a bus on the X display; where dbus-launch is not installed that fork
// can find nothing, yet every start pays for it. While a QuietSessionBus lives
// in that case, libdbus is told the bus is out of reach (an address nothing
// listens at); the environment is as it was once it goes, so programs the app
// starts later (the browser) see the environment the app was given.

#include <functional>
#include <string>

namespace platform {

// True when no session bus can be reached: no address given, no socket at
// runtimeDir/bus and no dbus-launch on path. isSocket and isProgram look at
// the file system (injected for tests).
bool sessionBusOutOfReach(const char* address, const char* runtimeDir, const char* path,
                          const std::function<bool(const std::string&)>& isSocket,
                          const std::function<bool(const std::string&)>& isProgram);

class QuietSessionBus {
 public:
  QuietSessionBus();
  ~QuietSessionBus();
  QuietSessionBus(const QuietSessionBus&) = delete;
  QuietSessionBus& operator=(const QuietSessionBus&) = delete;
  // Whether the address was set for the while.
  bool active() const { return active_; }

  static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
  static constexpr const char* kOutOfReach = "unix:path=/nonexistent/no-session-bus";

 private:
  bool active_ = false;
};

}  // namespace platform
