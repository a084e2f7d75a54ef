/*
 * Turns the reported result of each file write into a retry time, a failing state and log lines.
 * It does no writing itself.
 */
#include "engine/write_policy.h"

#include <algorithm>

#include "engine/log.h"

namespace eng {

void WritePolicy::settingsWritten(bool ok, const std::string& path, const std::string& error,
                                  double now) {
  if (ok) {
    if (settingsFailing_) log_.info("Settings file written again: " + path);
    settingsFailing_ = false;
    retryDelay_ = kFirstRetrySeconds;
    nextSettingsTry_ = 0;
    // A later failure is a new episode, logged again.
    std::erase_if(logged_, [](const std::string& k) { return k.rfind("settings:", 0) == 0; });
    return;
  }
  settingsFailing_ = true;
  ++settingsFailures_;
  nextSettingsTry_ = now + retryDelay_;
  // The delay is used before it doubles, so failures in a row wait 1, 2, 4, 8, 16, 32 and then 60
  // seconds.
  retryDelay_ = std::min(retryDelay_ * 2, kLongestRetrySeconds);
  if (logged_.insert("settings:" + error).second)
    log_.error("Settings file could not be written (" + error + "): " + path +
               "; progress cannot be stored, retrying now and then");
}

void WritePolicy::fileWritten(bool ok, const std::string& what, const std::string& path,
                              const std::string& error) {
  // A success clears no key here, and the path is not part of the key.
  if (ok) return;
  if (logged_.insert(what + ":" + error).second)
    log_.error(what + " could not be written: " + path + " (" + error + ")");
}

}  // namespace eng
