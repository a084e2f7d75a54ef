/*
 * The constructor hands the real environment and two file probes to a decision function that makes
 * no system calls itself, and the destructor undoes only what the constructor set.
 */
#include "platform/session_bus.h"

#include <cstdlib>
#include <string_view>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

bool sessionBusOutOfReach(const char* address, const char* runtimeDir, const char* path,
                          const std::function<bool(const std::string&)>& isSocket,
                          const std::function<bool(const std::string&)>& isProgram) {
  if (address && *address) return false;
  if (runtimeDir && *runtimeDir && isSocket(std::string(runtimeDir) + "/bus")) return false;
  std::string_view dirs = path ? path : "";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    // The last entry has no colon, and substr then takes all that is left: "/usr/bin::/bin" gives
    // "/usr/bin", an empty entry that is skipped, then "/bin".
    const std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty() && isProgram(std::string(dir) + "/dbus-launch")) return false;
    // npos + 1 wraps to 0, so without this break the last entry would be searched forever.
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return true;
}

QuietSessionBus::QuietSessionBus() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  auto isSocket = [](const std::string& p) {
    struct stat st {};
    return stat(p.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
  };
  auto isProgram = [](const std::string& p) { return access(p.c_str(), X_OK) == 0; };
  if (sessionBusOutOfReach(std::getenv(kVariable), std::getenv("XDG_RUNTIME_DIR"),
                           std::getenv("PATH"), isSocket, isProgram))
    active_ = setenv(kVariable, kOutOfReach, 1) == 0;
#endif
}

QuietSessionBus::~QuietSessionBus() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // active_ implies the variable held no address before, so there is none to put back.
  if (active_) unsetenv(kVariable);
#endif
}

}  // namespace platform
