#include "engine/settings.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/file_io.h"
#include "engine/file_writer.h"
#include "engine/log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The settings are a few dozen short keys; a far larger file is not ours.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

void logError(Log* log, const std::string& line) {
  if (log) log->error(line);
}

}  // namespace

Settings::Settings(std::string path, Log* log) : path_(std::move(path)), log_(log) {}

void Settings::load() {
  values_.clear();
  dirty_ = false;
  if (path_.empty()) return;

  std::error_code ec;
  if (!fs::exists(path_, ec)) return;  // first launch: defaults
  if (!fs::is_regular_file(path_, ec)) {
    logError(log_, "Settings file is not a file: " + path_);
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  if (!in) {
    logError(log_, "Settings file could not be read: " + path_);
    return;
  }
  // An oversized file counts as damaged without being read into memory.
  const std::uintmax_t size = fs::file_size(path_, ec);
  if (!ec && size <= kMaxFileBytes) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.bad() && parse(text)) return;
  }

  // Kept aside rather than deleted, so a damaged file can still be looked at.
  const std::string aside = path_ + ".damaged";
  fs::rename(path_, aside, ec);
  logError(log_, "Settings file damaged, moved to " + aside + (ec ? " (failed)" : ""));
  values_.clear();
}

bool Settings::parse(const std::string& text) {
  values_.clear();
  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return false;  // also the parse failure (discarded)
  std::map<std::string, Value> parsed;
  for (const auto& [key, v] : doc.items()) {
    if (v.is_string()) {
      parsed.emplace(key, v.get<std::string>());
    } else if (v.is_number_integer()) {
      // Signed and unsigned JSON integers both land here; only int32 fits.
      const bool fits = v.is_number_unsigned()
                            ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                            : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                  v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
      if (!fits) return false;
      parsed.emplace(key, static_cast<int32_t>(v.get<int64_t>()));
    } else {
      return false;
    }
  }
  values_ = std::move(parsed);
  return true;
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
  return i ? *i : fallback;
}

std::string Settings::getString(const std::string& key, const std::string& fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const auto* s = std::get_if<std::string>(&it->second);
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
  if (!dirty_) return true;
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const std::string text = serialize();
  if (writer_) {
    dirty_ = false;
    writer_->write(path_, std::vector<uint8_t>(text.begin(), text.end()), [this](bool ok) {
      if (ok) return;
      logError(log_, "Settings file could not be written: " + path_);
      dirty_ = true;
    });
    return true;
  }
  if (!writeFileAtomically(path_, text.data(), text.size())) {
    logError(log_, "Settings file could not be written: " + path_);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace eng
