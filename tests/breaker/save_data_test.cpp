// The 12-byte Breaker save file: its layout and every way a file is refused.

#include "breaker/save_data.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(BreakerSaveData, LevelTwoWithTwoHundredPointsAndThreeLivesIsTwelveBytes) {
  // 200 is 0xC8, and each field puts its low byte first: level at byte 0, score at 4, lives at 8.
  const Bytes expected{0x02, 0, 0, 0, 0xC8, 0, 0, 0, 0x03, 0, 0, 0};
  EXPECT_EQ(breaker::encodeSavedGame({2, 200, 3}).bytes(), expected);
  std::string error;
  // The 30 is the last level accepted: 30 itself passes below, while 31 is refused in the next
  // test.
  auto g = breaker::decodeSavedGame(expected, 30, error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(*g, (breaker::SavedGame{2, 200, 3}));
  // Little-endian across all four bytes of each field.
  g = breaker::decodeSavedGame(breaker::encodeSavedGame({30, 0x01020304, 1000}).bytes(), 30, error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(g->Breaker_Score, 0x01020304);
  g = breaker::decodeSavedGame(breaker::encodeSavedGame({2, breaker::kMaxScore, 3}).bytes(), 30,
                               error);
  ASSERT_TRUE(g) << error;
  EXPECT_EQ(g->Breaker_Score, breaker::kMaxScore);
}

TEST(BreakerSaveData, DamagedFilesAreRefusedWithAReason) {
  // Encoding does not refuse bad values, so it can build the files that decoding must turn down.
  auto file = [](int32_t level, int32_t score, int32_t lives) {
    return breaker::encodeSavedGame({level, score, lives}).bytes();
  };
  // Both start from valid fields, so only the length, 13 or 11 bytes, can be the reason for
  // refusal.
  Bytes longer = file(2, 0, 3);
  longer.push_back(0);
  Bytes shorter = file(2, 200, 3);
  shorter.pop_back();
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"short", shorter},
      {"longer", longer},
      {"level 0", file(0, 0, 3)},
      {"a level past the last", file(31, 0, 3)},
      {"negative level", file(-1, 0, 3)},
      {"negative score", file(2, -5, 3)},
      {"a score past the cap", file(2, breaker::kMaxScore + 1, 3)},
      {"the largest score a field holds", file(2, INT32_MAX, 3)},
      {"no life", file(2, 0, 0)},
      {"negative lives", file(2, 0, -3)},
      {"runaway lives", file(2, 0, breaker::kMaxSavedLives + 1)},
  };
  for (const auto& c : cases) {
    // Fresh for each case, so a reason left by the one before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(breaker::decodeSavedGame(c.bytes, 30, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
