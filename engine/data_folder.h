#pragma once
// The app's private data folder (inside the profile, never shared) and the
// date-time text form used to compare a save file's last-write time.

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileWriter;
class Log;

// Fixed local date-time text with seconds: "YYYY-MM-DD HH:MM:SS".
std::string dateTimeText(std::time_t t);
std::string nowDateTimeText();

class DataFolder {
 public:
  DataFolder(std::string dir, Log* log);

  const std::string& dir() const { return dir_; }
  // Every look at a file first waits for the writer's writes to it in flight.
  void setWriter(FileWriter* writer) { writer_ = writer; }
  // While held (a replay plays) removals change nothing and report success.
  void setHeld(bool held) { held_ = held; }
  // dir joined with a plain file name. Names with a path separator or ".."
  // never leave the folder: they yield an empty path, which every call refuses.
  std::string path(const std::string& fileName) const;

  bool exists(const std::string& path) const;
  // Deletes one file; a vanished file is logged (unless quiet) and ignored.
  // True when deleted.
  bool remove(const std::string& path, bool quiet = false) const;
  // Where a save's newer state waits beside it until its date is stored.
  static std::string nextPath(const std::string& path) { return path + ".new"; }
  // The file of the pair a save-date text names: the newer state beside the
  // save when the text is its last-write time, else the save itself when the
  // text is its; empty when neither matches (or stored is empty).
  std::string datedFile(const std::string& path, const std::string& stored) const;
  // Regular files directly inside the folder (no subfolders), full paths, sorted.
  std::vector<std::string> listFiles() const;
  // The first-launch clean-up: deletes the regular files directly inside the
  // folder whose names are listed (the app's own files), one by one. Never
  // follows a link, neither the folder's own nor an entry's, and never touches
  // a file of another name. A file that vanished before its turn is logged and
  // skipped. False (logged) when the folder is missing or is not a real folder.
  bool removeOwnFiles(const std::vector<std::string>& names) const;
  // Last-write time of a file as date-time text; empty when it does not exist.
  std::string lastWriteText(const std::string& path) const;

 private:
  void settle(const std::string& path) const;

  std::string dir_;
  Log* log_;
  FileWriter* writer_ = nullptr;
  bool held_ = false;
};

}  // namespace eng
