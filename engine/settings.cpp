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

// Reads the app's own simple shape, one flat object of numbers and texts,
// pair by pair, so that every pair still readable around a damaged spot is
// kept: a pair is taken only when its key, its value and what follows them
// are well formed; anything else is skipped up to the next pair. A string
// never spans a line, so damage that upsets the quoting ends with its line.
class Salvage {
 public:
  std::map<std::string, Settings::Value> kept;
  std::set<std::string> dropped;  // keys read whose value was damaged or not ours

  explicit Salvage(const std::string& text) : t_(text) {}

  void run() {
    bool inString = false, escaped = false, rooted = false;
    int depth = 0;
    for (size_t i = 0; i < t_.size(); ++i) {
      const char c = t_[i];
      if (c == '\n') {  // a line ends whatever it left open
        inString = escaped = false;
        if (rooted) depth = 1;
        continue;
      }
      if (inString) {
        if (escaped)
          escaped = false;
        else if (c == '\\')
          escaped = true;
        else if (c == '"')
          inString = false;
        continue;
      }
      if (c == '"') {
        if (depth <= 1) {
          size_t end = i;
          if (pair(i, end)) {
            i = end - 1;  // what follows the pair is looked at next
            continue;
          }
        }
        inString = true;
      } else if (c == '{' || c == '[') {
        if (!rooted && c == '{')
          rooted = true, depth = 1;
        else if (rooted)
          ++depth;
      } else if ((c == '}' || c == ']') && depth > 1) {
        --depth;
      }
    }
  }

 private:
  static bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
  void skipSpace(size_t& i) const {
    while (i < t_.size() && space(t_[i])) ++i;
  }

  // One pair starting at the key's quote; end gets the position after it.
  // False when it is not a whole, well-formed pair.
  bool pair(size_t i, size_t& end) {
    std::string key;
    if (!string(i, key)) return false;
    skipSpace(i);
    if (i >= t_.size() || t_[i] != ':') return false;
    ++i;
    while (i < t_.size() && (t_[i] == ' ' || t_[i] == '\t' || t_[i] == '\r')) ++i;
    std::optional<Settings::Value> value;
    bool cutShortAtEnd = false;  // a number the end of the text may have cut
    if (i < t_.size() && t_[i] == '"') {
      std::string v;
      if (!string(i, v)) return damaged(key);
      value = std::move(v);
    } else if (i < t_.size() && (t_[i] == '-' || (t_[i] >= '0' && t_[i] <= '9'))) {
      if (!number(i, value)) return damaged(key);
      cutShortAtEnd = i >= t_.size();
    } else if (literal(i, "true") || literal(i, "false") || literal(i, "null")) {
      // well formed, but not a value the store holds
    } else {
      return damaged(key);
    }
    // The pair ends at a comma, the end of the object or of its line.
    size_t j = i;
    while (j < t_.size() && (t_[j] == ' ' || t_[j] == '\t' || t_[j] == '\r')) ++j;
    if (cutShortAtEnd || (j < t_.size() && t_[j] != ',' && t_[j] != '}' && t_[j] != '\n'))
      return damaged(key);
    if (value) {
      kept[key] = std::move(*value);
      dropped.erase(key);
    } else if (!kept.count(key)) {
      dropped.insert(key);
    }
    end = j;
    return true;
  }

  bool damaged(const std::string& key) {
    if (!kept.count(key)) dropped.insert(key);
    return false;
  }

  bool literal(size_t& i, const char* word) const {
    const size_t n = std::strlen(word);
    if (t_.compare(i, n, word) != 0) return false;
    i += n;
    return true;
  }

  // A JSON number. value stays empty for one the store does not hold (a
  // fraction, an exponent, beyond 32 bits); false when it is not a number.
  bool number(size_t& i, std::optional<Settings::Value>& value) const {
    const size_t start = i;
    if (t_[i] == '-') ++i;
    const size_t digits = i;
    if (i >= t_.size() || t_[i] < '0' || t_[i] > '9') return false;
    if (t_[i] == '0') {
      ++i;
    } else {
      while (i < t_.size() && t_[i] >= '0' && t_[i] <= '9') ++i;
    }
    const size_t intEnd = i;
    bool whole = true;
    if (i < t_.size() && t_[i] == '.') {
      ++i;
      if (i >= t_.size() || t_[i] < '0' || t_[i] > '9') return false;
      while (i < t_.size() && t_[i] >= '0' && t_[i] <= '9') ++i;
      whole = false;
    }
    if (i < t_.size() && (t_[i] == 'e' || t_[i] == 'E')) {
      ++i;
      if (i < t_.size() && (t_[i] == '+' || t_[i] == '-')) ++i;
      if (i >= t_.size() || t_[i] < '0' || t_[i] > '9') return false;
      while (i < t_.size() && t_[i] >= '0' && t_[i] <= '9') ++i;
      whole = false;
    }
    if (!whole || intEnd - digits > 10) return true;
    const long long v = std::stoll(t_.substr(start, intEnd - start));
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
      value = Settings::Value(static_cast<int32_t>(v));
    return true;
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool hex4(size_t i, uint32_t& out) const {
    if (i + 4 > t_.size()) return false;
    out = 0;
    for (size_t k = i; k < i + 4; ++k) {
      const int h = hex(t_[k]);
      if (h < 0) return false;
      out = out * 16 + static_cast<uint32_t>(h);
    }
    return true;
  }
  static void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  // Length of the well-formed UTF-8 sequence at i (0 when it is not one).
  size_t utf8At(size_t i) const {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(t_[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF)
      n = 2, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
      n = 3, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
      n = 4, cp = c & 0x07;
    else
      return 0;
    if (i + n > t_.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
      if ((b(i + k) & 0xC0) != 0x80) return 0;
      cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
        (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
      return 0;
    return n;
  }

  // A JSON string at i (its opening quote); i moves past its closing quote.
  bool string(size_t& i, std::string& out) const {
    size_t k = i + 1;
    while (k < t_.size()) {
      const auto c = static_cast<unsigned char>(t_[k]);
      if (c == '"') {
        i = k + 1;
        return true;
      }
      if (c < 0x20) return false;  // a control byte, a line end among them
      if (c == '\\') {
        if (k + 1 >= t_.size()) return false;
        const char e = t_[k + 1];
        const char* plain = std::strchr("\"\\/bfnrt", e);
        if (e != '\0' && plain) {
          static const char kAs[] = "\"\\/\b\f\n\r\t";
          out += kAs[plain - "\"\\/bfnrt"];
          k += 2;
          continue;
        }
        uint32_t cp = 0;
        if (e != 'u' || !hex4(k + 2, cp)) return false;
        k += 6;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          uint32_t low = 0;
          if (k + 1 >= t_.size() || t_[k] != '\\' || t_[k + 1] != 'u' || !hex4(k + 2, low) ||
              low < 0xDC00 || low > 0xDFFF)
            return false;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          k += 6;
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
          return false;
        }
        appendUtf8(out, cp);
        continue;
      }
      if (c < 0x80) {
        out += static_cast<char>(c);
        ++k;
        continue;
      }
      const size_t n = utf8At(k);
      if (n == 0) return false;
      out.append(t_, k, n);
      k += n;
    }
    return false;  // cut off before its closing quote
  }

  const std::string& t_;
};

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

std::string Settings::backupPath() const {
  return path_.empty() ? std::string() : path_ + ".bak";
}

bool Settings::anyCopyAside() const {
  // The last good copy, or any damaged copy kept aside (".damaged", ".damaged.N").
  struct stat st {};
  if (::lstat(backupPath().c_str(), &st) == 0) return true;
  const fs::path p(path_);
  const std::string base = p.filename().string() + ".damaged";
  std::error_code ec;
  const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == base) return true;
    if (name.size() > base.size() + 1 && name.compare(0, base.size() + 1, base + ".") == 0 &&
        name.find_first_not_of("0123456789", base.size() + 1) == std::string::npos)
      return true;
  }
  return false;
}

std::string Settings::keepAside() {
  return keepAsideDamaged(path_);
}

namespace {

// What reading one settings file found.
struct FileText {
  enum class State { Missing, Unreadable, TooLarge, Read } state = State::Missing;
  std::string text;
  std::string why;  // for Unreadable
};

FileText readSettingsFile(const std::string& path) {
  FileText f;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) {
      f.state = FileText::State::Unreadable;
      f.why = "cannot be looked at (" + errnoText(errno) + ")";
    }
    return f;
  }
  f.state = FileText::State::Unreadable;
  // Non-blocking, so a pipe in its place cannot stall the start.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    f.why = "cannot be opened (" + errnoText(errno) + ")";
    return f;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    f.why = "is not a regular file";
    return f;
  }
  if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes) {
    ::close(fd);
    f.state = FileText::State::TooLarge;
    return f;
  }
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      f.why = "cannot be read (" + errnoText(errno) + ")";
      ::close(fd);
      f.text.clear();
      return f;
    }
    if (n == 0) break;
    f.text.append(buf, static_cast<size_t>(n));
    if (f.text.size() > kMaxFileBytes) {
      ::close(fd);
      f.state = FileText::State::TooLarge;
      f.text.clear();
      return f;
    }
  }
  ::close(fd);
  f.state = FileText::State::Read;
  return f;
}

}  // namespace

void Settings::load() {
  values_.clear();
  dirty_ = false;
  readOnly_ = false;
  found_ = Found::Nothing;
  wrongTypeLogged_.clear();
  if (path_.empty()) return;

  const FileText main = readSettingsFile(path_);
  if (main.state == FileText::State::Unreadable) {
    found_ = Found::Unreadable;
    readOnly_ = true;
    logError("Settings file " + path_ + " " + main.why +
             "; it is kept as it is and settings are not stored this run");
    return;
  }
  std::set<std::string> dropped;
  if (main.state == FileText::State::Read && parse(main.text, &dropped)) {
    found_ = Found::File;
    return;
  }
  std::map<std::string, Value> mainValues;
  if (main.state == FileText::State::Read) mainValues = values_;

  // The last good file, written beside this one after each write: whatever
  // the damage cost, every value stored before the last write is there.
  std::map<std::string, Value> backup;
  const FileText bak = readSettingsFile(backupPath());
  if (bak.state == FileText::State::Read) {
    Settings b(std::string{}, nullptr);
    b.parse(bak.text);
    backup = b.values_;
  }
  values_ = backup;
  for (auto& [key, value] : mainValues) values_[key] = std::move(value);
  size_t restored = 0;
  for (const auto& [key, value] : backup)
    if (!mainValues.count(key)) ++restored;
  for (const auto& [key, value] : backup) dropped.erase(key);
  const std::string fromBackup =
      restored == 0 ? std::string()
                    : "; " + std::to_string(restored) + " values came back from " + backupPath();

  if (main.state == FileText::State::Missing) {
    if (!backup.empty()) {
      found_ = Found::Damaged;
      logError("Settings file " + path_ + " missing; its values came back from " + backupPath());
      dirty_ = true;
    } else if (anyCopyAside()) {
      // Moved aside by an earlier run that ended before writing a new one.
      found_ = Found::Damaged;
      logError("Settings file missing beside a damaged copy kept aside; starting from defaults");
    }
    return;
  }

  found_ = Found::Damaged;
  const bool tooLarge = main.state == FileText::State::TooLarge;
  const std::string aside = keepAside();
  std::string what;
  if (tooLarge)
    what = "is far too large to be ours; no value in it is read";
  else if (mainValues.empty())
    what = "could not be read";
  else
    what = "is damaged; " + std::to_string(mainValues.size()) + " values were kept";
  if (!dropped.empty()) what += ", reset to their defaults: " + joined(dropped);
  what += fromBackup;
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
  Salvage s(text);
  s.run();
  values_ = std::move(s.kept);
  if (dropped) *dropped = s.dropped;
  // Whole only when the text is one well-formed object and nothing in it was dropped.
  return s.dropped.empty() && json::accept(text) && json::parse(text, nullptr, false).is_object();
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
  if (readOnly_) {
    dirty_ = false;
    return true;
  }
  if (path_.empty()) {  // kept in memory: stored as soon as it is set
    dirty_ = false;
    written(true, {}, ++generation_);
    return true;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const std::string text = serialize();
  dirty_ = false;
  const uint64_t generation = ++generation_;
  // The file, then the same text as the last good copy beside it: a file
  // damaged later, from outside, loses nothing stored up to this write.
  if (writer_) {
    writer_->write(
        path_, std::vector<uint8_t>(text.begin(), text.end()),
        [this, generation](bool ok, const std::string& error) { written(ok, error, generation); });
    writer_->write(backupPath(), std::vector<uint8_t>(text.begin(), text.end()));
    return true;
  }
  std::string error;
  const bool ok = writeFileAtomically(path_, text.data(), text.size(), &error);
  if (ok) writeFileAtomically(backupPath(), text.data(), text.size());
  written(ok, error, generation);
  return ok;
}

void Settings::written(bool ok, const std::string& error, uint64_t generation) {
  lastError_ = ok ? std::string() : (error.empty() ? std::string("write failed") : error);
  if (!ok) dirty_ = true;  // kept for a later try
  if (ok && generation > storedGeneration_) storedGeneration_ = generation;
  if (onWritten_) onWritten_(ok, lastError_);
}

}  // namespace eng
