#pragma once
// The save-file encoding: a flat sequence of 32-bit little-endian signed integers,
// 32-bit little-endian IEEE floats and strings (UTF-8 byte count in 7-bit groups,
// low group first, high bit set on every byte but the last, then the bytes).
// No header, version or checksum.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class SaveWriter {
 public:
  void writeInt32(int32_t v);
  void writeFloat(float v);
  void writeString(const std::string& s);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Replaces the file at path with the bytes written so far. False when the
  // file cannot be created or written; an old file is then left untouched.
  bool writeFile(const std::string& path) const;

 private:
  std::vector<uint8_t> bytes_;
};

// Bounds-checked reader. Every read returns false once the data runs out or is
// damaged, and the reader stays failed: nothing is ever read past the end.
class SaveReader {
 public:
  explicit SaveReader(std::vector<uint8_t> bytes);
  // Reads a whole file; a missing or unreadable file gives a failed reader.
  static SaveReader fromFile(const std::string& path);

  bool readInt32(int32_t& out);
  bool readFloat(float& out);
  // Refuses a length prefix longer than 5 groups, over maxBytes, or past the end.
  bool readString(std::string& out, size_t maxBytes = 4096);
  // Reads an int32 record count and refuses it when negative or when count
  // records of at least minRecordBytes each cannot fit in what is left.
  bool readCount(int32_t& out, size_t minRecordBytes);

  bool failed() const { return failed_; }
  size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }

 private:
  bool take(size_t n, const uint8_t*& p);
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace eng
