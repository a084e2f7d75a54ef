#pragma once
// The app log. Every line is kept (for dumps and tests); when echo is on, error
// lines are also printed to standard error, and info lines too with echoInfo.
// Lines may hold any bytes; each byte that is not part of well-formed UTF-8
// (and NUL) is kept as the text \xNN.

#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  void info(const std::string& line);
  void error(const std::string& line);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& line) const;
  void clear() { lines_.clear(); }
  void setEcho(bool on) { echo_ = on; }
  void setEchoInfo(bool on) { echoInfo_ = on; }
  // Keeps memory bounded in long runs: the oldest lines go first.
  static constexpr size_t kMaxLines = 10000;

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
  bool echoInfo_ = false;
};

}  // namespace eng
