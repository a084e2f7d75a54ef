#pragma once
// Stored settings: a persistent key-value store of integers and texts kept in one
// JSON file in the user's profile. Integer keys never written read as 0, text
// keys as empty. Changes are written atomically (temporary file, flush, rename)
// by flush(), which the frame loop calls at the end of any frame that changed
// them; with a writer the write happens on its thread.
//
// Nothing stored is lost to a damaged file: every well-typed pair that can be
// read, before or after the damage, is kept; the last good file is kept beside
// the current one ("<path>.bak", rewritten after each write) and fills in what
// the damage cost; the damaged text is kept aside under a fresh name; and a
// file that cannot be read is left alone and never written over.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace eng {

class FileWriter;
class Log;

class Settings {
 public:
  using Value = std::variant<int32_t, std::string>;

  // What load() found at the settings path.
  enum class Found {
    Nothing,     // no settings file and no copy kept aside: a first launch
    File,        // a good file, read whole
    Damaged,     // read in part; the text is kept aside and the good values kept
    Unreadable,  // there but not readable (or not a file): left alone, read-only
  };

  // An empty path keeps the settings in memory only.
  explicit Settings(std::string path = {}, Log* log = nullptr);

  // Reads the file (see Found). Logs once what was reset or why the file is
  // kept as it is.
  void load();
  // Parses the file's text; false when it is damaged. Every well-typed key read
  // before the damage is kept either way; `dropped` gets the keys whose value
  // was damaged or of a type the store does not hold.
  bool parse(const std::string& text, std::set<std::string>* dropped = nullptr);
  std::string serialize() const;

  // A key holding the other type reads as the fallback, logged once per key.
  int32_t getInt(const std::string& key, int32_t fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = {}) const;
  void setInt(const std::string& key, int32_t v);
  void setString(const std::string& key, const std::string& v);
  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  Found found() const { return found_; }
  // True when a settings file exists or has existed in this profile (load()
  // found one in any state, or a copy kept aside); false on a real first launch.
  bool everStored() const { return found_ != Found::Nothing; }
  // The file is kept as it is for this run: values live in memory only.
  bool readOnly() const { return readOnly_; }

  bool dirty() const { return dirty_; }
  // Asks for the file to be written at the next flush even if nothing changed
  // (start-up does, so a profile that cannot take writes is known at once).
  void markDirty() { dirty_ = !readOnly_; }
  // The values are what the file holds again (put back as they were after a
  // replay): nothing to write.
  void markClean() { dirty_ = false; }
  // Writes the file if anything changed since the last write. False on an I/O
  // failure, with its reason in lastError(); the values stay in memory and
  // the store is dirty again, so a later flush retries. A read-only store
  // writes nothing and reports success. With a writer the write is queued and
  // true returned; its result comes later, on the frame loop.
  bool flush();
  const std::string& lastError() const { return lastError_; }
  // Writes go through writer from now on (null: written in flush itself).
  void setWriter(FileWriter* writer) { writer_ = writer; }
  // Told the result of every write of the file, on the frame loop.
  void onWritten(std::function<void(bool ok, const std::string& error)> fn) {
    onWritten_ = std::move(fn);
  }

  // Every flush that writes the file is numbered. A value set now is on disk
  // once stored() reaches the number of the next flush, nextFlush().
  uint64_t nextFlush() const { return generation_ + 1; }
  uint64_t stored() const { return storedGeneration_; }

  const std::map<std::string, Value>& values() const { return values_; }
  const std::string& path() const { return path_; }

 private:
  void logError(const std::string& line) const;
  // Moves the damaged file to the first free "<path>.damaged[.N]" name; the
  // name used, or empty when it could not be moved.
  std::string keepAside();
  bool anyCopyAside() const;

  void written(bool ok, const std::string& error, uint64_t generation);
  std::string backupPath() const;

  std::string path_;
  Log* log_;
  FileWriter* writer_ = nullptr;
  std::function<void(bool, const std::string&)> onWritten_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  uint64_t generation_ = 0;        // flushes that wrote (or queued) the file
  uint64_t storedGeneration_ = 0;  // the latest of them known to be on disk
  bool readOnly_ = false;
  Found found_ = Found::Nothing;
  std::string lastError_;
  mutable std::set<std::string> wrongTypeLogged_;
};

}  // namespace eng
