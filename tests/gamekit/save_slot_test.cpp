// The save slot: names from the variant table, the date key only after a safe
// write, a bounded read, one rule for a file already gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "gamekit/gamekit.h"
#include "gamekit/save_slot.h"
#include "tests/support/test_host.h"

namespace {

using gamekit::SaveSlot;
using testing_support::TempDir;
using testing_support::TestWorld;

struct SaveSlotTest : ::testing::Test {
  void SetUp() override { gamekit::resetProcessState(); }
  TempDir dir;
  TestWorld w{dir.path};
  eng::Engine& e = *w.engine;
};

TEST_F(SaveSlotTest, NamesComeFromTheVariantTable) {
  const SaveSlot s = SaveSlot::of(e, mode::Variant::BlockBomb, mode::Difficulty::Hard);
  EXPECT_EQ(s.path(), e.data().path("saveFile_block_bomb_hard"));
  EXPECT_EQ(s.dateKey(), "File_Save_DateTime_block_bomb_hard");
}

TEST_F(SaveSlotTest, TheDateKeyFollowsOnlyASafeWrite) {
  const SaveSlot s = SaveSlot::of(e, mode::Variant::Block, mode::Difficulty::Classic);
  s.write({1, 2, 3}, "Test");
  w.step();  // the write's completion comes back on the frame loop
  ASSERT_TRUE(s.exists());
  EXPECT_EQ(e.settings().getString(s.dateKey()), e.data().lastWriteText(s.path()));
  EXPECT_TRUE(s.dateMatches());

  // A write that cannot land (a folder stands where the file goes) keeps the old key.
  const SaveSlot blocked(e, e.data().path("blocked"), "File_Save_DateTime_blocked");
  std::filesystem::create_directories(blocked.path() + "/inside");
  e.settings().setString(blocked.dateKey(), "old");
  blocked.write({4, 5}, "Test");
  w.step();
  EXPECT_EQ(e.settings().getString(blocked.dateKey()), "old");
  const auto& lines = e.log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind("Test save file could not be written: " + blocked.path(), 0) == 0;
  }));
  EXPECT_FALSE(blocked.dateMatches());
}

TEST_F(SaveSlotTest, ReadIsBoundedAndRemoveLogsAFileAlreadyGone) {
  const SaveSlot s = SaveSlot::of(e, mode::Variant::VorovUvMatch3, mode::Difficulty::Easy);
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_FALSE(s.read(64, bytes, error));
  EXPECT_FALSE(error.empty());
  std::ofstream(s.path(), std::ios::binary) << std::string(100, 'x');
  EXPECT_FALSE(s.read(64, bytes, error)) << "longer than the bound";
  ASSERT_TRUE(s.read(100, bytes, error)) << error;
  EXPECT_EQ(bytes.size(), 100u);

  e.settings().setString(s.dateKey(), "kept");
  s.remove();
  EXPECT_FALSE(s.exists());
  EXPECT_EQ(e.settings().getString(s.dateKey()), "kept");
  e.log().clear();
  s.remove();
  EXPECT_TRUE(e.log().contains("File not found: " + s.path()));
}

}  // namespace
