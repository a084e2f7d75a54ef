#include "engine/save_codec.h"

#include <algorithm>
#include <utility>

#include "engine/compat.h"
#include "engine/file_io.h"

namespace eng {

namespace {

// A save file is a few kilobytes; anything far larger is not ours and is
// refused rather than read into memory.
constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

// A 32-bit length needs at most five 7-bit groups.
constexpr int kMaxLengthGroups = 5;

}  // namespace

void SaveWriter::writeInt32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>(u >> shift));
}

// Bit copy, so NaN payloads and negative zero survive.
void SaveWriter::writeFloat(float v) {
  writeInt32(bitCast<int32_t>(v));
}

void SaveWriter::writeString(const std::string& s) {
  uint64_t n = s.size();
  while (n >= 0x80) {
    bytes_.push_back(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  bytes_.push_back(static_cast<uint8_t>(n));
  bytes_.insert(bytes_.end(), s.begin(), s.end());
}

bool SaveWriter::writeFile(const std::string& path) const {
  return writeFileAtomically(path, bytes_.data(), bytes_.size());
}

SaveReader::SaveReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

SaveReader SaveReader::fromFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!readFileBytes(path, kMaxFileBytes, bytes, error)) {
    SaveReader failed{{}};
    failed.failed_ = true;
    return failed;
  }
  return SaveReader(std::move(bytes));
}

bool SaveReader::take(size_t n, const uint8_t*& p) {
  if (failed_ || n > remaining()) {
    failed_ = true;
    return false;
  }
  p = bytes_.data() + pos_;
  pos_ += n;
  return true;
}

bool SaveReader::readInt32(int32_t& out) {
  out = 0;
  const uint8_t* p = nullptr;
  if (!take(4, p)) return false;
  const uint32_t u =
      uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
  out = static_cast<int32_t>(u);
  return true;
}

bool SaveReader::readFloat(float& out) {
  out = 0;
  int32_t bits = 0;
  if (!readInt32(bits)) return false;
  out = bitCast<float>(bits);
  return true;
}

bool SaveReader::readString(std::string& out, size_t maxBytes) {
  out.clear();
  uint64_t n = 0;
  for (int group = 0;; ++group) {
    const uint8_t* p = nullptr;
    if (group == kMaxLengthGroups || !take(1, p)) {
      failed_ = true;
      return false;
    }
    n |= uint64_t{*p & 0x7fu} << (7 * group);
    if (!(*p & 0x80)) break;
  }
  const uint8_t* p = nullptr;
  if (n > maxBytes || !take(static_cast<size_t>(n), p)) {
    failed_ = true;
    return false;
  }
  out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  return true;
}

bool SaveReader::readCount(int32_t& out, size_t minRecordBytes) {
  int32_t n = 0;
  out = 0;
  if (!readInt32(n)) return false;
  // Every record takes at least one byte, so a count can never promise more
  // records than bytes are left, whatever the caller passes.
  const size_t perRecord = std::max<size_t>(minRecordBytes, 1);
  if (n < 0 || static_cast<size_t>(n) > remaining() / perRecord) {
    failed_ = true;
    return false;
  }
  out = n;
  return true;
}

}  // namespace eng
