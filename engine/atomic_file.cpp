/*
 * Writes the bytes to path + ".tmp" and renames that over path only if every step succeeded.
 */
#include "engine/atomic_file.h"

#include <unistd.h>

#include <cstdio>

namespace eng {

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
  if (path.empty()) return false;
  const std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  // Each call stands before "&& ok" so that it runs even after a failure; fclose must still
  // release the file.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

}  // namespace eng
