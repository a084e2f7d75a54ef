// The save slot: names from the variant table, the date key only after a safe
// write, a bounded read, one rule for a file already gone.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/engine.h"
#include "gamekit/gamekit.h"
#include "gamekit/save_slot.h"
#include "tests/support/test_host.h"

namespace {

using gamekit::SaveSlot;
using testing_support::TempDir;
using testing_support::TestWorld;
namespace fs = std::filesystem;

// A copy of a folder tree with every file's last-write time kept.
void copyTree(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& e : fs::recursive_directory_iterator(from)) {
    const fs::path dst = to / fs::relative(e.path(), from);
    std::error_code ec;
    if (e.is_directory(ec)) {
      fs::create_directories(dst, ec);
    } else if (e.is_regular_file(ec)) {
      fs::copy_file(e.path(), dst, fs::copy_options::overwrite_existing, ec);
      fs::last_write_time(dst, fs::last_write_time(e.path(), ec), ec);
    }
  }
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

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

// Whenever the app stops while a save is on its way to disk (a kill, a power
// cut), the next start offers the game saved before or the new one, never
// neither: the profile is copied after every single write step, and each copy
// is opened as the next start would open it.
TEST(SavePair, AStopAtAnyStepOfASaveLeavesTheOldGameOrTheNewOneToResume) {
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "writer thread" : "in the frame");
    gamekit::resetProcessState();
    TempDir dir;
    const std::string profile = dir.path + "/profile";
    const std::vector<uint8_t> oldGame{1, 1, 1}, newGame{2, 2, 2, 2};
    std::vector<std::string> copies;
    {
      eng::EngineConfig cfg;
      cfg.profileDir = profile;
      cfg.writerThread = threaded;
      eng::Engine e(cfg);
      auto settle = [&] {
        for (int i = 0; i < 20 && (i < 2 || e.savesInFlight()); ++i) {
          e.frame(1 / 60.0);
          e.files().waitIdle();
        }
      };
      const SaveSlot s = SaveSlot::of(e, mode::Variant::Block, mode::Difficulty::Classic);
      s.write(oldGame, "Test");
      settle();
      // An hour old, so the two saves' times differ in their text.
      fs::last_write_time(s.path(), fs::last_write_time(s.path()) - std::chrono::hours(1));
      e.settings().setString(s.dateKey(), e.data().lastWriteText(s.path()));
      settle();
      ASSERT_TRUE(s.dateMatches());

      std::mutex m;
      auto snapshot = [&] {
        std::lock_guard lock(m);
        const std::string copy = dir.path + "/copy" + std::to_string(copies.size());
        copyTree(profile, copy);
        copies.push_back(copy);
      };
      snapshot();
      e.files().setAfterEach([&](const std::string&) { snapshot(); });
      s.write(newGame, "Test");
      settle();
      e.files().setAfterEach({});
      EXPECT_FALSE(e.savesInFlight());
    }
    ASSERT_GE(copies.size(), 4u) << "the new file, the settings, their copy, the swap";
    for (size_t i = 0; i < copies.size(); ++i) {
      SCOPED_TRACE("stopped after step " + std::to_string(i));
      TestWorld next(copies[i]);
      const SaveSlot s =
          SaveSlot::of(*next.engine, mode::Variant::Block, mode::Difficulty::Classic);
      EXPECT_TRUE(s.dateMatches());
      std::vector<uint8_t> bytes;
      std::string error;
      ASSERT_TRUE(s.read(64, bytes, error)) << error;
      EXPECT_TRUE(bytes == oldGame || bytes == newGame);
      if (i == 0) {
        EXPECT_EQ(bytes, oldGame);
      }
      if (i + 1 == copies.size()) {
        EXPECT_EQ(bytes, newGame);
      }
      // The next save of that start settles what the stop left beside the file.
      s.write({3}, "Test");
      next.step(2);
      EXPECT_TRUE(s.dateMatches());
      EXPECT_EQ(readBytes(s.path()), std::vector<uint8_t>{3});
      EXPECT_FALSE(fs::exists(eng::DataFolder::nextPath(s.path())));
    }
  }
}

// A game that ends while its save is still on its way to disk (at any step of
// it) leaves nothing to resume: neither the file, nor its newer state, nor a
// held one that would follow.
TEST(SavePair, AGameThatEndsWhileItsSaveIsOnItsWayLeavesNothingToResume) {
  for (int framesBefore = 0; framesBefore < 4; ++framesBefore) {
    SCOPED_TRACE(framesBefore);
    gamekit::resetProcessState();
    TempDir dir;
    eng::EngineConfig cfg;
    cfg.profileDir = dir.path;
    cfg.writerThread = true;
    eng::Engine e(cfg);
    const SaveSlot s = SaveSlot::of(e, mode::Variant::Block, mode::Difficulty::Easy);
    s.write({1}, "Test");
    s.write({2}, "Test");  // held behind the first
    for (int i = 0; i < framesBefore; ++i) {
      e.frame(1 / 60.0);
      e.files().waitIdle();
    }
    s.discard();
    for (int i = 0; i < 10; ++i) {
      e.frame(1 / 60.0);
      e.files().waitIdle();
    }
    EXPECT_FALSE(e.savesInFlight());
    EXPECT_FALSE(fs::exists(s.path()));
    EXPECT_FALSE(fs::exists(eng::DataFolder::nextPath(s.path())));
    EXPECT_FALSE(s.dateMatches());
    EXPECT_FALSE(s.exists());
  }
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
