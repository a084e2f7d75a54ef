#pragma once
// Stored settings: a persistent key-value store of integers and texts kept in one
// JSON file in the user's profile. Integer keys never written read as 0, text
// keys as empty. Changes are written atomically (temporary file, flush, rename)
// by flush(), which the frame loop calls at the end of any frame that changed
// them; with a writer the write happens on its thread.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace eng {

class FileWriter;
class Log;

class Settings {
 public:
  using Value = std::variant<int32_t, std::string>;

  // An empty path keeps the settings in memory only.
  explicit Settings(std::string path = {}, Log* log = nullptr);

  // Reads the file. A damaged file is moved aside (renamed with a ".damaged"
  // suffix, replacing an older one), logged, and the store starts empty.
  void load();
  // Parses the file's text; false (and an empty store) when it is damaged.
  bool parse(const std::string& text);
  std::string serialize() const;

  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  void setInt(const std::string& key, int32_t v);
  void setString(const std::string& key, const std::string& v);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  bool dirty() const { return dirty_; }
  // Writes the file if anything changed since the last write. False on an I/O
  // failure (logged); the values stay in memory and the next flush retries.
  // With a writer the write is queued and true returned; a failure is logged
  // when the writer reports it, and the store is dirty again so it retries.
  bool flush();
  // Writes go through writer from now on (null: written in flush itself).
  void setWriter(FileWriter* writer) { writer_ = writer; }

  const std::map<std::string, Value>& values() const { return values_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  Log* log_;
  FileWriter* writer_ = nullptr;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace eng
