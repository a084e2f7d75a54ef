/*
 * Manages the files directly inside one data folder: builds their paths, lists and deletes them,
 * and finds the one whose write time matches a stored text. With a writer attached, lookups and
 * deletions first wait for its pending writes, so they see the finished files. While held_ is set,
 * both deleting calls report success and leave the disk alone.
 */
#include "engine/data_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/file_writer.h"
#include "engine/log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

}  // namespace

std::string dateTimeText(std::time_t t) {
  std::tm local{};
  // A time that cannot be converted gives an empty text, which callers treat as no time at all.
  if (!localtime_r(&t, &local)) return {};
  char text[32];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(text, n);
}

std::string nowDateTimeText() {
  return dateTimeText(std::time(nullptr));
}

DataFolder::DataFolder(std::string dir, Log* log) : dir_(std::move(dir)), log_(log) {
  std::error_code ec;
  if (!dir_.empty()) fs::create_directories(dir_, ec);
  if (ec && log_) log_->error("Data folder could not be created: " + dir_ + ": " + ec.message());
}

std::string DataFolder::path(const std::string& fileName) const {
  if (dir_.empty() || fileName.empty() || fileName == "." || fileName == "..") return {};
  // The explicit length 3 keeps the NUL character in the set; without it the string would end
  // after the backslash. Refusing separators keeps the result directly inside dir_.
  if (fileName.find_first_of(std::string("/\\\0", 3)) != std::string::npos) return {};
  return (fs::path(dir_) / fileName).string();
}

void DataFolder::settle(const std::string& path) const {
  if (writer_ && !path.empty()) writer_->waitFor(path);
}

bool DataFolder::exists(const std::string& path) const {
  settle(path);
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

bool DataFolder::remove(const std::string& path, bool quiet) const {
  if (path.empty()) return false;
  if (held_) return true;
  settle(path);
  std::error_code ec;
  // Only files: a folder that happens to carry a save file's name stays.
  if (fs::is_directory(fs::symlink_status(path, ec))) {
    if (log_) log_->error("Not a file: " + path);
    return false;
  }
  // Removing a missing file returns false without setting ec. That case is logged only when not
  // quiet, while a real error is logged either way.
  if (fs::remove(path, ec)) return true;
  if (log_ && (ec || !quiet)) {
    if (ec)
      log_->error("File could not be deleted: " + path + ": " + ec.message());
    else
      log_->info("File not found: " + path);
  }
  return false;
}

std::vector<std::string> DataFolder::listFiles() const {
  std::vector<std::string> files;
  std::error_code ec;
  if (dir_.empty()) return files;
  if (writer_) writer_->waitIdle();
  // A failure to open or advance ends the loop, and the files gathered so far are returned.
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status: a link is not one of our files, whatever it points at.
    std::error_code statEc;
    if (fs::is_regular_file(it->symlink_status(statEc))) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// True means the folder was gone through, or held_ is set; a file that could not be deleted is
// only logged.
bool DataFolder::removeOwnFiles(const std::vector<std::string>& names) const {
  if (held_) return true;
  if (writer_) writer_->waitIdle();
  auto info = [this](const std::string& line) {
    if (log_) log_->info(line);
  };
  if (dir_.empty()) {
    info("not exist");
    return false;
  }
  // O_NOFOLLOW: a data folder that is a link to somewhere else is left alone.
  const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) {
    // Saved at once, because the logging below may itself change errno.
    const int e = errno;
    if (e == ENOENT)
      info("not exist");
    else if (log_)
      log_->error("Data folder " + dir_ + " is not cleaned up: " +
                  (e == ELOOP || e == ENOTDIR ? std::string("it is not a real folder")
                                              : std::string(std::strerror(e))));
    return false;
  }
  const std::set<std::string> own(names.begin(), names.end());
  std::vector<std::string> found;
  // fdopendir takes over the descriptor and closedir closes it. Listing through a duplicate leaves
  // dirFd open for the checks and deletions below, which stay tied to this folder even if its path
  // is renamed meanwhile.
  if (const int listFd = ::dup(dirFd); listFd >= 0) {
    if (DIR* d = ::fdopendir(listFd)) {
      while (const dirent* e = ::readdir(d))
        if (own.count(e->d_name)) found.emplace_back(e->d_name);
      ::closedir(d);
    } else {
      ::close(listFd);
    }
  }
  std::sort(found.begin(), found.end());
  // Deleting starts only after the listing is complete, so the folder does not change under
  // readdir.
  for (const std::string& name : found) {
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      info("File vanished before clean-up: " + name);
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;  // a link or a folder of that name stays
    if (::unlinkat(dirFd, name.c_str(), 0) != 0) {
      if (errno == ENOENT)
        info("File vanished before clean-up: " + name);
      else if (log_)
        log_->error("File could not be deleted: " + name + ": " + std::strerror(errno));
    }
  }
  ::close(dirFd);
  return true;
}

std::string DataFolder::datedFile(const std::string& path, const std::string& stored) const {
  // An empty stored text must stop here: lastWriteText gives an empty text for a missing file, and
  // the two would compare equal.
  if (path.empty() || stored.empty()) return {};
  // The next file is tried first, so it wins when both were written within the same second, the
  // finest step the text can tell apart.
  if (const std::string next = nextPath(path); lastWriteText(next) == stored) return next;
  if (lastWriteText(path) == stored) return path;
  return {};
}

std::string DataFolder::lastWriteText(const std::string& path) const {
  settle(path);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return dateTimeText(st.st_mtime);
}

}  // namespace eng
