#pragma once
// What the app does when writes of its own files fail. It is decided from each
// write's reported result, wherever the write itself ran:
//  - the settings file is retried less and less often (1 s of real time,
//    doubling up to a minute), never every frame;
//  - each kind of failure (file and reason) is logged once, and its end once;
//  - while the settings cannot be stored, a save file could not be paired with
//    its date, so progress cannot be stored: the player sees a small notice.

#include <set>
#include <string>

namespace eng {

class Log;

class WritePolicy {
 public:
  static constexpr const char* kNotice = "Progress cannot be stored";
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 60;

  explicit WritePolicy(Log& log) : log_(log) {}

  // Whether a write of the settings file may be tried at real time `now`.
  bool settingsDue(double now) const { return now >= nextSettingsTry_; }
  double secondsToRetry(double now) const {
    return now >= nextSettingsTry_ ? 0 : nextSettingsTry_ - now;
  }
  // The next settings write may go at once (exit).
  void retryNow() { nextSettingsTry_ = 0; }
  // The result of a settings write: error is the system's reason when !ok.
  void settingsWritten(bool ok, const std::string& path, const std::string& error, double now);
  // The result of any other write (a save file): logged once per kind.
  void fileWritten(bool ok, const std::string& what, const std::string& path,
                   const std::string& error);
  // The settings file is kept as it is for this run (unreadable or damaged in place).
  void setSettingsReadOnly(bool on) { settingsReadOnly_ = on; }

  // False while stored settings cannot be written.
  bool progressStorable() const { return !settingsReadOnly_ && !settingsFailing_; }
  // Settings writes that failed in this run.
  int settingsFailures() const { return settingsFailures_; }
  // The notice the player sees, or empty.
  std::string notice() const { return progressStorable() ? std::string() : kNotice; }

 private:
  Log& log_;
  bool settingsReadOnly_ = false;
  bool settingsFailing_ = false;
  int settingsFailures_ = 0;
  double retryDelay_ = kFirstRetrySeconds;
  double nextSettingsTry_ = 0;
  std::set<std::string> logged_;  // failure kinds already in the log
};

}  // namespace eng
