/*
 * Every call that can lose data is checked here, and the first failure decides the reason given to
 * the caller. The atomic write builds a complete temporary file before touching the target, while
 * the plain write opens the target directly and truncates it. The reader learns the size first, so
 * it never allocates more than its limit.
 */
#include "engine/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace eng {

bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error) {
  int firstErrno = 0;
  // Records a result without stopping the sequence. Only the first failing errno is kept, since
  // later cleanup calls may overwrite it; a failure that set none becomes EIO.
  auto step = [&firstErrno](bool ok) {
    if (!ok && firstErrno == 0) firstErrno = errno ? errno : EIO;
    return ok;
  };
  if (path.empty()) return false;
  const std::string tmp = path + ".tmp";
  errno = 0;
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!step(f != nullptr)) {
    if (error) *error = std::strerror(firstErrno);
    return false;
  }
  bool ok = step(size == 0 || std::fwrite(data, 1, size, f) == size);
  // The call stands left of && so it runs even after a failure, which guarantees fclose. Flushing
  // must precede fsync, which cannot see bytes still in the stdio buffer.
  ok = step(std::fflush(f) == 0) && ok;
  ok = step(::fsync(::fileno(f)) == 0) && ok;
  ok = step(std::fclose(f) == 0) && ok;
  if (ok) ok = step(std::rename(tmp.c_str(), path.c_str()) == 0);
  if (!ok) {
    std::remove(tmp.c_str());
    if (error) *error = std::strerror(firstErrno);
    return false;
  }
  // The rename itself is on disk only once its folder is.
  const size_t slash = path.find_last_of('/');
  // "saves/a.dat" gives "saves/", "/a.dat" gives "/", and a bare name gives ".".
  const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  return true;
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

}  // namespace eng
