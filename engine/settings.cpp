#include "engine/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/file_io.h"
#include "engine/file_writer.h"
#include "engine/log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The settings are a few dozen short keys; a far larger file is not ours.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
constexpr int kMaxCopiesAside = 1000;

// Reads the top-level object's keys one by one, so that whatever comes before
// a damaged spot is kept. Only integers that fit 32 bits and texts are values
// of the store; any other value drops its key.
class Salvage : public nlohmann::json_sax<json> {
 public:
  std::map<std::string, Settings::Value> kept;
  std::set<std::string> dropped;
  bool ended = false;  // the top-level object closed
  std::string lastKey;
  bool lastWasNumber = false;

  bool null() override { return scalar(std::nullopt); }
  bool boolean(bool) override { return scalar(std::nullopt); }
  bool number_integer(number_integer_t v) override {
    lastWasNumber = depth_ == 1;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
      return scalar(std::nullopt);
    return scalar(Settings::Value(static_cast<int32_t>(v)));
  }
  bool number_unsigned(number_unsigned_t v) override {
    lastWasNumber = depth_ == 1;
    if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return scalar(std::nullopt);
    return scalar(Settings::Value(static_cast<int32_t>(v)));
  }
  bool number_float(number_float_t, const string_t&) override {
    lastWasNumber = depth_ == 1;
    return scalar(std::nullopt);
  }
  bool string(string_t& v) override { return scalar(Settings::Value(v)); }
  bool binary(binary_t&) override { return scalar(std::nullopt); }
  bool start_object(std::size_t) override { return open(true); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (depth_ == 1) {
      key_ = k;
      haveKey_ = true;
      lastWasNumber = false;
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    if (haveKey_) dropped.insert(key_);  // its value was cut or damaged
    return false;
  }
  bool rootIsObject() const { return rootIsObject_; }

 private:
  bool scalar(std::optional<Settings::Value> v) {
    if (depth_ != 1 || !haveKey_) return true;  // inside a nested value, or the root
    haveKey_ = false;
    lastKey = key_;
    if (v) {
      kept[key_] = std::move(*v);
      dropped.erase(key_);
    } else if (!kept.count(key_)) {
      dropped.insert(key_);
    }
    return true;
  }
  bool open(bool object) {
    if (depth_ == 0) rootIsObject_ = object;
    if (depth_ == 1 && haveKey_) {  // a nested value is not one of ours
      if (!kept.count(key_)) dropped.insert(key_);
      haveKey_ = false;
    }
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    if (depth_ == 0) ended = true;
    return true;
  }

  int depth_ = 0;
  bool rootIsObject_ = false;
  std::string key_;
  bool haveKey_ = false;
};

bool numberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

std::string errnoText(int e) {
  return std::strerror(e);
}

std::string joined(const std::set<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out;
}

}  // namespace

Settings::Settings(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

void Settings::logError(const std::string& line) const {
  if (log_) log_->error(line);
}

bool Settings::anyCopyAside() const {
  struct stat st {};
  return ::lstat((path_ + ".damaged").c_str(), &st) == 0;
}

std::string Settings::keepAside() {
  for (int i = 0; i < kMaxCopiesAside; ++i) {
    const std::string name = path_ + ".damaged" + (i == 0 ? "" : "." + std::to_string(i));
    // link() never replaces an existing name, so no earlier copy is overwritten.
    if (::link(path_.c_str(), name.c_str()) == 0) {
      if (::unlink(path_.c_str()) == 0) return name;
      ::unlink(name.c_str());
      return {};
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: rename, still only onto a free name.
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT &&
        std::rename(path_.c_str(), name.c_str()) == 0)
      return name;
    return {};
  }
  return {};
}

void Settings::load() {
  values_.clear();
  dirty_ = false;
  readOnly_ = false;
  found_ = Found::Nothing;
  wrongTypeLogged_.clear();
  if (path_.empty()) return;

  auto unreadable = [this](const std::string& why) {
    found_ = Found::Unreadable;
    readOnly_ = true;
    values_.clear();
    logError("Settings file " + path_ + " " + why +
             "; it is kept as it is and settings are not stored this run");
  };

  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0) {
    if (errno != ENOENT) return unreadable("cannot be looked at (" + errnoText(errno) + ")");
    if (anyCopyAside()) {
      // Moved aside by an earlier run that ended before writing a new one.
      found_ = Found::Damaged;
      logError("Settings file missing beside a damaged copy kept aside; starting from defaults");
    }
    return;
  }
  // Non-blocking, so a pipe in its place cannot stall the start.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return unreadable("cannot be opened (" + errnoText(errno) + ")");
  std::string text;
  bool tooLarge = false;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return unreadable("is not a regular file");
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    tooLarge = true;
  } else {
    char buf[8192];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int e = errno;
        ::close(fd);
        return unreadable("cannot be read (" + errnoText(e) + ")");
      }
      if (n == 0) break;
      text.append(buf, static_cast<size_t>(n));
      if (text.size() > kMaxFileBytes) {
        tooLarge = true;
        break;
      }
    }
  }
  ::close(fd);

  std::set<std::string> dropped;
  if (!tooLarge && parse(text, &dropped)) {
    found_ = Found::File;
    return;
  }
  if (tooLarge) values_.clear();

  found_ = Found::Damaged;
  const std::string aside = keepAside();
  std::string what;
  if (tooLarge)
    what = "is far too large to be ours; every value starts from its default";
  else if (values_.empty())
    what = "could not be read; every value starts from its default";
  else
    what = "is damaged; " + std::to_string(values_.size()) + " values were kept" +
           (dropped.empty() ? "" : ", reset to their defaults: " + joined(dropped));
  if (aside.empty()) {
    // Not moved: writing now would lose the only copy of the damaged text.
    readOnly_ = true;
    logError("Settings file " + path_ + " " + what +
             "; it could not be kept aside, so it is left as it is and settings are not "
             "stored this run");
    return;
  }
  logError("Settings file " + path_ + " " + what + "; the damaged text is kept as " + aside);
  dirty_ = true;  // the kept values go back into a good file at once
}

bool Settings::parse(const std::string& text, std::set<std::string>* dropped) {
  values_.clear();
  Salvage s;
  const bool whole = json::sax_parse(text, &s, json::input_format_t::json, /*strict=*/true);
  if (!s.rootIsObject()) {
    if (dropped) dropped->clear();
    return false;
  }
  // A number at the very end of a cut-off text may itself be cut short.
  if (!s.ended && s.lastWasNumber && !text.empty() && numberChar(text.back()) &&
      s.kept.erase(s.lastKey))
    s.dropped.insert(s.lastKey);
  values_ = std::move(s.kept);
  if (dropped) *dropped = s.dropped;
  return whole && s.ended && s.dropped.empty();
}

std::string Settings::serialize() const {
  json doc = json::object();
  for (const auto& [key, v] : values_) {
    if (const auto* i = std::get_if<int32_t>(&v)) {
      doc[key] = *i;
    } else {
      doc[key] = std::get<std::string>(v);
    }
  }
  // Texts set by the app are not checked for UTF-8; replace bad bytes rather
  // than throw, so a stray byte never stops the settings being saved.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

int32_t Settings::getInt(const std::string& key, int32_t fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* i = std::get_if<int32_t>(&it->second);
  if (!i && wrongTypeLogged_.insert(key).second)
    logError("Setting " + key + " holds a text where a number belongs; it reads as " +
             std::to_string(fallback));
  return i ? *i : fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* s = std::get_if<std::string>(&it->second);
  if (!s && wrongTypeLogged_.insert(key).second)
    logError("Setting " + key + " holds a number where a text belongs; it reads as empty");
  return s ? *s : fallback;
}

void Settings::setInt(const std::string& key, int32_t v) {
  auto [it, added] = values_.try_emplace(key, v);
  if (!added && it->second == Value(v)) return;
  it->second = v;
  dirty_ = true;
}

void Settings::setString(const std::string& key, const std::string& v) {
  auto [it, added] = values_.try_emplace(key, v);
  if (!added && it->second == Value(v)) return;
  it->second = v;
  dirty_ = true;
}

bool Settings::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void Settings::deleteKey(const std::string& key) {
  if (values_.erase(key) != 0) dirty_ = true;
}

void Settings::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool Settings::flush() {
  lastError_.clear();
  if (!dirty_) return true;
  if (path_.empty() || readOnly_) {
    dirty_ = false;
    return true;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const std::string text = serialize();
  dirty_ = false;
  if (writer_) {
    writer_->write(path_, std::vector<uint8_t>(text.begin(), text.end()),
                   [this](bool ok, const std::string& error) { written(ok, error); });
    return true;
  }
  std::string error;
  const bool ok = writeFileAtomically(path_, text.data(), text.size(), &error);
  written(ok, error);
  return ok;
}

void Settings::written(bool ok, const std::string& error) {
  lastError_ = ok ? std::string() : (error.empty() ? std::string("write failed") : error);
  if (!ok) dirty_ = true;  // kept for a later try
  if (onWritten_) onWritten_(ok, lastError_);
}

}  // namespace eng
