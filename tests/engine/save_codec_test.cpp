/*
 * Writes values with SaveWriter, compares the bytes, then reads them with SaveReader in the same
 * order, because the format has no type tags and only the order of calls gives the bytes meaning.
 * Numbers take four little-endian bytes, and a string follows a length prefix of seven-bit groups.
 * A refused read returns false and leaves the reader failed for good. The last tests go through
 * real files, in a folder made afresh for each test.
 */
#include "engine/save_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::SaveReader;
using eng::SaveWriter;
using Bytes = std::vector<uint8_t>;

TEST(SaveCodec, IntsAndFloatsRoundTripBitForBit) {
  const int32_t ints[] = {0,
                          1,
                          -1,
                          100,
                          0x12345678,
                          std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()};
  // Bit patterns: 0.5, -2.5, -0.0, +inf, a quiet NaN with payload, a negative NaN.
  const uint32_t floatBits[] = {0x3F000000, 0xC0200000, 0x80000000,
                                0x7F800000, 0x7FC12345, 0xFFC00001};
  SaveWriter w;
  for (int32_t v : ints) w.writeInt32(v);
  for (uint32_t b : floatBits) w.writeFloat(std::bit_cast<float>(b));
  // Thirteen values of four bytes give 52, so there is no header, tag or padding.
  ASSERT_EQ(w.bytes().size(), 4 * (std::size(ints) + std::size(floatBits)));
  // 0x12345678 is the fifth int, so it starts at offset 4 * 4 = 16.
  EXPECT_EQ((Bytes(w.bytes().begin() + 16, w.bytes().begin() + 20)),
            (Bytes{0x78, 0x56, 0x34, 0x12}));  // little-endian

  SaveReader r(w.bytes());
  for (int32_t v : ints) {
    int32_t got = 0;
    ASSERT_TRUE(r.readInt32(got));
    EXPECT_EQ(got, v);
  }
  for (uint32_t b : floatBits) {
    float got = 0;
    ASSERT_TRUE(r.readFloat(got));
    // Bits are compared, not floats: a NaN never equals itself, and -0.0 == 0.0 would hide a lost
    // sign.
    EXPECT_EQ(std::bit_cast<uint32_t>(got), b);
  }
  EXPECT_TRUE(r.atEnd());
  EXPECT_FALSE(r.failed());
}

TEST(SaveCodec, StringLengthsAcrossSevenBitGroups) {
  struct Case {
    size_t length;
    Bytes prefix;
  };
  // The low group comes first, and the top bit says another follows. 300 is 2 * 128 + 44: 44 is
  // 0x2C, with the top bit 0xAC, then 0x02.
  const Case cases[] = {
      {0, {0x00}},
      {127, {0x7F}},
      {128, {0x80, 0x01}},
      {300, {0xAC, 0x02}},
      {20000, {0xA0, 0x9C, 0x01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string s(c.length, '\0');
    // 7 shares no factor with 256, so the bytes repeat only after 256 steps. The two longest
    // strings therefore hold zero bytes too, which a codec that stopped at a terminator would cut
    // short.
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 7);  // every byte value
    SaveWriter w;
    w.writeString(s);
    w.writeInt32(-7);  // the string must end exactly where its length says
    ASSERT_EQ(w.bytes().size(), c.prefix.size() + c.length + 4);
    EXPECT_EQ(Bytes(w.bytes().begin(), w.bytes().begin() + c.prefix.size()), c.prefix);

    SaveReader r(w.bytes());
    std::string got;
    int32_t tail = 0;
    // The limit equals the longest case, so a string exactly at its limit has to be accepted.
    ASSERT_TRUE(r.readString(got, 20000));
    EXPECT_EQ(got, s);
    ASSERT_TRUE(r.readInt32(tail));
    EXPECT_EQ(tail, -7);
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(SaveCodec, BlockSaveExampleByteForByte) {
  // score 100; one cell, no piece, no bomb; bomb counter 1; the cell: colour 3 at (2, 0, 0.5).
  SaveWriter w;
  for (int32_t v : {100, 1, 0, 0, 1, 3}) w.writeInt32(v);
  for (float v : {2.0f, 0.0f, 0.5f}) w.writeFloat(v);
  // clang-format off
  const Bytes expected = {
      0x64, 0x00, 0x00, 0x00,  0x01, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00,  0x01, 0x00, 0x00, 0x00,  0x03, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x40,  0x00, 0x00, 0x00, 0x00,  0x00, 0x00, 0x00, 0x3F,
  };
  // clang-format on
  EXPECT_EQ(w.bytes(), expected);

  // And the reader takes it apart the way a loader would.
  SaveReader r(expected);
  int32_t score = 0, cells = 0, pieces = 0, bombs = 0, counter = 0, colour = 0;
  float x = 0, y = 0, z = 0;
  // The second argument of readCount is the least size of one record: a cell is a colour and three
  // floats, 16 bytes. After the cell count 28 bytes are left, so one cell fits. The && chain keeps
  // the reads in file order and stops at the first failure.
  ASSERT_TRUE(r.readInt32(score) && r.readCount(cells, 16) && r.readCount(pieces, 17) &&
              r.readCount(bombs, 16) && r.readInt32(counter) && r.readInt32(colour) &&
              r.readFloat(x) && r.readFloat(y) && r.readFloat(z));
  EXPECT_EQ(score, 100);
  EXPECT_EQ(cells, 1);
  EXPECT_EQ(pieces + bombs, 0);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(colour, 3);
  EXPECT_EQ(x, 2.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(z, 0.5f);
  EXPECT_TRUE(r.atEnd());

  SaveWriter name;
  name.writeString("BL_Tet_O");
  EXPECT_EQ(name.bytes(), (Bytes{0x08, 'B', 'L', '_', 'T', 'e', 't', '_', 'O'}));
}

TEST(SaveCodec, ReaderRefusesDamageAndStaysFailed) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<bool(SaveReader&)> read;
  };
  auto readInt = [](SaveReader& r) {
    int32_t v;
    return r.readInt32(v);
  };
  auto readString = [](SaveReader& r) {
    std::string s;
    return r.readString(s);
  };
  // Every case leaves enough bytes that a later read would succeed if the
  // reader forgot that it failed.
  const Case cases[] = {
      {"truncated int", {0x01, 0x02, 0x03}, readInt},
      {"truncated float",
       {0x01, 0x02, 0x03},
       [](SaveReader& r) {
         float f;
         return r.readFloat(f);
       }},
      {"string past the end", {0x09, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, readString},
      {"length prefix runs out", {0x80}, readString},
      {"length prefix of six groups", {0x81, 0x80, 0x80, 0x80, 0x80, 0x00, 1, 2, 3, 4}, readString},
      {"string over its limit",
       {0x05, 'a', 'b', 'c', 'd', 'e', 1, 2, 3, 4},
       [](SaveReader& r) {
         std::string s;
         // All five characters are present, so only the limit of 4 can refuse this string.
         return r.readString(s, 4);
       }},
      {"count past the end",
       {0x03, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8},
       [](SaveReader& r) {
         int32_t n;
         // Three records of 4 bytes need 12, but 8 are left.
         return r.readCount(n, 4);
       }},
      {"negative count",
       {0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4},
       [](SaveReader& r) {
         int32_t n;
         return r.readCount(n, 1);
       }},
      {"count of empty records past the end",
       {0x09, 0, 0, 0, 1, 2, 3, 4},
       [](SaveReader& r) {
         int32_t n;
         // A record size of 0 still counts as at least one byte; otherwise 9 * 0 would fit in any
         // file and a damaged count could drive a huge loop.
         return r.readCount(n, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Failure sticks to a reader, so each case needs a new one.
    SaveReader r(c.bytes);
    EXPECT_FALSE(c.read(r));
    EXPECT_TRUE(r.failed());
    EXPECT_FALSE(readInt(r));
    EXPECT_FALSE(readString(r));
    EXPECT_TRUE(r.failed());
  }
}

TEST(SaveCodec, CountThatFitsExactlyIsAccepted) {
  SaveWriter w;
  w.writeInt32(2);
  w.writeInt32(10);
  w.writeInt32(20);
  SaveReader r(w.bytes());
  int32_t n = 0;
  // Two records of 4 bytes fill the 8 left exactly. readCount consumes only the count itself, so
  // the records are still unread afterwards.
  ASSERT_TRUE(r.readCount(n, 4));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(r.remaining(), 8u);
}

class SaveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run side by side out of each other's folders.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("save_codec_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(SaveFile, WriteReplacesTheFileAndReadsBack) {
  const std::string path = (dir_ / "save").string();
  // The temporary stream closes at the end of this statement, so the old text is on disk before
  // writeFile runs. It has 21 bytes and the new save 6, so any remainder would make atEnd false
  // below.
  std::ofstream(path) << "an older, longer file";
  SaveWriter w;
  w.writeInt32(42);
  w.writeString("x");
  ASSERT_TRUE(w.writeFile(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  SaveReader r = SaveReader::fromFile(path);
  int32_t v = 0;
  std::string s;
  ASSERT_TRUE(r.readInt32(v));
  ASSERT_TRUE(r.readString(s));
  EXPECT_EQ(v, 42);
  EXPECT_EQ(s, "x");
  EXPECT_TRUE(r.atEnd());
}

TEST_F(SaveFile, MissingFileOrFolderFails) {
  // A missing file gives a reader that has already failed, so a loader can go straight to its
  // reads and check their results.
  SaveReader r = SaveReader::fromFile((dir_ / "none").string());
  int32_t v = 0;
  EXPECT_TRUE(r.failed());
  EXPECT_FALSE(r.readInt32(v));

  SaveWriter w;
  w.writeInt32(1);
  // writeFile does not create missing parent folders.
  EXPECT_FALSE(w.writeFile((dir_ / "no_folder" / "save").string()));
  EXPECT_FALSE(w.writeFile(""));
}

}  // namespace
