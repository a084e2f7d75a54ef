/*
 * Checks when a session bus counts as out of reach, and that the guard object puts the address
 * variable back when it goes. The first test hands the decision plain strings and its own socket
 * and program lookups; the second changes the real process environment around a guard that lives
 * for one inner block.
 */
#include "platform/session_bus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using platform::sessionBusOutOfReach;

TEST(SessionBus, OutOfReachOnlyWhenNothingCouldAnswer) {
  const std::set<std::string> sockets = {"/run/user/1000/bus"};
  const std::set<std::string> programs = {"/opt/x/bin/dbus-launch"};
  // The lookups match whole strings, so a folder helps a row only when the path asked for is
  // spelled exactly as in these sets.
  auto isSocket = [&](const std::string& p) { return sockets.count(p) > 0; };
  auto isProgram = [&](const std::string& p) { return programs.count(p) > 0; };
  struct Row {
    const char* address;
    const char* runtimeDir;
    const char* path;
    bool outOfReach;
  };
  const Row rows[] = {
      {"unix:path=/run/user/1000/bus", nullptr, "/usr/bin", false},  // an address given
      {nullptr, "/run/user/1000", "/usr/bin", false},                // the session's own socket
      {nullptr, "/run/user/1001", "/usr/bin:/opt/x/bin", false},     // dbus-launch can look
      {nullptr, "/run/user/1001", "/usr/bin:/opt/x/bin/", true},     // not that folder's name
      {"", "", "", true},
      {nullptr, nullptr, nullptr, true},
      {nullptr, "/run/user/1001", "::/usr/bin:", true},  // empty entries are no folder
  };
  for (const Row& r : rows) {
    // A null is written as a dash, because building a std::string from a null pointer is
    // undefined.
    SCOPED_TRACE(std::string(r.address ? r.address : "-") + " " +
                 (r.runtimeDir ? r.runtimeDir : "-") + " " + (r.path ? r.path : "-"));
    EXPECT_EQ(sessionBusOutOfReach(r.address, r.runtimeDir, r.path, isSocket, isProgram),
              r.outOfReach);
  }
}

TEST(SessionBus, TheAddressIsSetForTheWhileAndTheEnvironmentIsAsItWasAfter) {
  using platform::QuietSessionBus;
  const char* var = QuietSessionBus::kVariable;
  // Copied before setenv runs, which may invalidate the pointer getenv returned.
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtimeDir = runtime ? runtime : "";
  setenv("PATH", "/nonexistent/bin", 1);  // no dbus-launch to look with
  unsetenv("XDG_RUNTIME_DIR");
  // The cast gives both entries one type; a bare nullptr beside a string literal would not deduce.
  for (const char* given : {static_cast<const char*>(nullptr), "unix:path=/run/user/7/bus"}) {
    SCOPED_TRACE(given ? given : "no address");
    if (given)
      setenv(var, given, 1);
    else
      unsetenv(var);
    {
      // The guard ends with this block, so the checks after it see the restored variable.
      const QuietSessionBus quiet;
      EXPECT_EQ(quiet.active(), given == nullptr);
      EXPECT_STREQ(std::getenv(var), given ? given : QuietSessionBus::kOutOfReach);
    }
    if (given) {
      EXPECT_STREQ(std::getenv(var), given);
    } else {
      EXPECT_EQ(std::getenv(var), nullptr);
    }
  }
  unsetenv(var);
  setenv("PATH", path.c_str(), 1);
  if (runtime) setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
}

}  // namespace
