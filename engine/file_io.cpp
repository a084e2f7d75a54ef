#include "engine/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace eng {

namespace {
constexpr size_t kTempSuffixLength = 6;  // mkstemp's XXXXXX

std::string tempNameBase(const std::string& path) {
  return path + ".tmp.";
}

bool isTempName(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + kTempSuffixLength || name.compare(0, base.size(), base) != 0)
    return false;
  for (size_t i = base.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error) {
  int firstErrno = 0;
  auto step = [&firstErrno](bool ok) {
    if (!ok && firstErrno == 0) firstErrno = errno ? errno : EIO;
    return ok;
  };
  if (path.empty()) return false;
  // A fresh name made for this write alone (O_CREAT | O_EXCL): nothing
  // already there, neither a link nor a folder nor an earlier temporary,
  // is ever opened or followed.
  std::string tmp = tempNameBase(path) + std::string(kTempSuffixLength, 'X');
  errno = 0;
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (!step(fd >= 0)) {
    if (error) *error = std::strerror(firstErrno);
    return false;
  }
  const auto* bytes = static_cast<const char*>(data);
  bool ok = true;
  for (size_t done = 0; ok && done < size;) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    ok = step(n > 0);
    if (n > 0) done += static_cast<size_t>(n);
  }
  ok = step(::fsync(fd) == 0) && ok;
  ok = step(::close(fd) == 0) && ok;
  // rename replaces the name itself: a link standing at path is replaced, not followed.
  if (ok) ok = step(std::rename(tmp.c_str(), path.c_str()) == 0);
  if (!ok) {
    ::unlink(tmp.c_str());
    if (error) *error = std::strerror(firstErrno);
    return false;
  }
  syncFolderOf(path);
  return true;
}

void syncFolderOf(const std::string& path) {
  // A rename is on disk only once its folder is.
  const size_t slash = path.find_last_of('/');
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

void removeStaleTemporaries(const std::string& dir, const std::string& prefix) {
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dirFd < 0) return;
  std::vector<std::string> stale;
  if (DIR* d = ::fdopendir(dirFd)) {
    while (const dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.compare(0, prefix.size(), prefix) != 0) continue;
      // "<own name>.tmp.XXXXXX" (or the fixed ".tmp" of older builds).
      const size_t at = name.rfind(".tmp");
      if (at == std::string::npos) continue;
      const std::string base = name.substr(0, at + 4) + ".";
      if (name.size() == at + 4 || isTempName(name, base)) stale.push_back(name);
    }
    for (const std::string& name : stale) {
      struct stat st {};
      // Only our own regular files: a link or a folder of that name stays.
      if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
        ::unlinkat(::dirfd(d), name.c_str(), 0);
    }
    ::closedir(d);
  } else {
    ::close(dirFd);
  }
}

bool writeFilePlain(const std::string& path, const void* data, size_t size, std::string* error) {
  auto fail = [error](int e) {
    if (error) *error = std::strerror(e ? e : EIO);
    return false;
  };
  if (path.empty()) return fail(ENOENT);
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return fail(errno);
  const bool wrote = size == 0 || std::fwrite(data, 1, size, f) == size;
  // Taken at once, before fflush or fclose can change errno.
  int e = wrote ? 0 : errno;
  if (std::fflush(f) != 0 && e == 0) e = errno ? errno : EIO;
  if (std::fclose(f) != 0 && e == 0) e = errno ? errno : EIO;
  if (!wrote || e != 0) return fail(e);
  return true;
}

bool readFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot be opened";
    return false;
  }
  // The stream was opened at its end, so this position is the file's size.
  const std::streamoff size = in.tellg();
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) {
    error = "has an impossible size";
    return false;
  }
  in.seekg(0);
  out.resize(static_cast<size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
    error = "cannot be read";
    return false;
  }
  return true;
}

std::string keepAsideDamaged(const std::string& path) {
  constexpr int kMaxCopiesAside = 1000;
  for (int i = 0; i < kMaxCopiesAside; ++i) {
    std::string name = path + ".damaged";
    if (i > 0) name.append(".").append(std::to_string(i));
    // link() never replaces an existing name, so no earlier copy is overwritten.
    if (::link(path.c_str(), name.c_str()) == 0) {
      if (::unlink(path.c_str()) == 0) return name;
      ::unlink(name.c_str());
      return {};
    }
    if (errno == EEXIST) continue;
    // A file system without hard links: rename, still only onto a free name.
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT &&
        std::rename(path.c_str(), name.c_str()) == 0)
      return name;
    return {};
  }
  return {};
}

}  // namespace eng
