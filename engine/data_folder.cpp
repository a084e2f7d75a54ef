#include "engine/data_folder.h"

#include <sys/stat.h>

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

bool DataFolder::remove(const std::string& path) const {
  if (path.empty()) return false;
  settle(path);
  std::error_code ec;
  // Only files: a folder that happens to carry a save file's name stays.
  if (fs::is_directory(fs::symlink_status(path, ec))) {
    if (log_) log_->error("Not a file: " + path);
    return false;
  }
  if (fs::remove(path, ec)) return true;
  if (log_) {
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
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    // symlink_status: a link is not one of our files, whatever it points at.
    std::error_code statEc;
    if (fs::is_regular_file(it->symlink_status(statEc))) files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string DataFolder::lastWriteText(const std::string& path) const {
  settle(path);
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  return dateTimeText(st.st_mtime);
}

}  // namespace eng
