// The replays folder: last and best games per slot, the cap with the oldest
// last games dropped first, and a write that fails touching nothing else.

#include "engine/replay_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/file_writer.h"
#include "engine/log.h"
#include "tests/support/test_host.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> bytes(size_t n, uint8_t v) {
  return std::vector<uint8_t>(n, v);
}

std::vector<std::string> names(const std::vector<std::string>& paths) {
  std::vector<std::string> out;
  for (const auto& p : paths) out.push_back(fs::path(p).filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Files get times a second apart, so "oldest" does not hang on the clock's grain.
void age(const std::string& dir) {
  auto t = fs::file_time_type::clock::now() - std::chrono::hours(1);
  std::vector<std::string> sorted;
  for (auto& e : fs::directory_iterator(dir)) sorted.push_back(e.path().string());
  std::sort(sorted.begin(), sorted.end());
  std::error_code ec;  // a dangling link has no time to set
  for (const auto& p : sorted) fs::last_write_time(p, t += std::chrono::seconds(1), ec);
}

TEST(ReplayStore, KeepsTheLastAndTheBestGameOfEachSlot) {
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "threaded" : "synchronous");
    TempDir profile;
    eng::Log log;
    eng::FileWriter writer(threaded);
    eng::ReplayStore store(profile.path + "/replays", writer, log);
    ASSERT_TRUE(store.store("vorovuv-classic", "vorovuv", bytes(10, 1)));
    ASSERT_TRUE(store.store("vorovuv-classic", "", bytes(10, 2)));
    ASSERT_TRUE(store.store("breaker-hard", "", bytes(5, 3)));
    writer.finish();
    EXPECT_EQ(readAll(store.lastPath("vorovuv-classic")), std::string(10, '\2'));
    EXPECT_EQ(readAll(store.bestPath("vorovuv")), std::string(10, '\1'));
    EXPECT_EQ(readAll(store.lastPath("breaker-hard")), std::string(5, '\3'));
    EXPECT_FALSE(fs::exists(store.bestPath("breaker")));
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(ReplayStore, SlotsThatNameNoFileOfOursAreRefused) {
  TempDir profile;
  eng::Log log;
  eng::FileWriter writer(false);
  eng::ReplayStore store(profile.path + "/replays", writer, log);
  for (const char* slot : {"", "../settings", "a/b", "Upper", "a.b", "x\n"}) {
    EXPECT_FALSE(store.store(slot, "", bytes(3, 0))) << slot;
    if (*slot) {
      EXPECT_FALSE(store.store("block-easy", slot, bytes(3, 0))) << slot;
    }
  }
  eng::ReplayStore none("", writer, log);
  EXPECT_FALSE(none.store("vorovuv-classic", "vorovuv", bytes(3, 0)));
  EXPECT_FALSE(fs::exists(profile.path + "/replays"));
}

TEST(ReplayStore, TheCapDropsTheOldestLastGamesFirstThenTheOldestBests) {
  TempDir profile;
  eng::Log log;
  eng::FileWriter writer(false);
  const std::string dir = profile.path + "/replays";
  eng::ReplayStore store(dir, writer, log, 100);
  store.store("a", "a", bytes(20, 1));  // a.best, a.last
  store.store("b", "", bytes(20, 2));   // b.last
  store.store("c", "c", bytes(20, 3));  // c.best, c.last
  // 100 bytes, a.best oldest ... c.last newest (by name order here).
  age(dir);
  fs::create_symlink(dir + "/a.last.replay", dir + "/link.last.replay");  // never followed
  store.store("d", "", bytes(30, 4));
  // 130 bytes: the two oldest last games go; every best stays.
  EXPECT_EQ(names(store.list()), (std::vector<std::string>{"a.best.replay", "c.best.replay",
                                                           "c.last.replay", "d.last.replay"}));
  age(dir);
  store.store("e", "e", bytes(40, 5));  // 170 bytes: the other last games, then the oldest best
  EXPECT_EQ(names(store.list()),
            (std::vector<std::string>{"c.best.replay", "e.best.replay", "e.last.replay"}));
  EXPECT_FALSE(store.store("f", "", bytes(101, 6)));  // alone over the cap: not written
  EXPECT_FALSE(fs::exists(store.lastPath("f")));
  EXPECT_TRUE(fs::is_symlink(dir + "/link.last.replay"));
}

// A replay that cannot be written is the replay's failure alone: the save of
// the same moment is still stored and the settings keep their best score.
TEST(ReplayStore, AFailedWriteLeavesSavesAndBestScoresAlone) {
  TempDir profile;
  { std::ofstream(profile.path + "/replays") << "a file where the folder goes"; }
  {
    eng::EngineConfig cfg;
    cfg.profileDir = profile.path;
    eng::Engine engine(cfg);
    engine.frame(1.0 / 60);
    eng::ReplayStore store(profile.path + "/replays", engine.files(), engine.log());
    engine.settings().setInt("best", 900);
    engine.settings().markDirty();
    const std::string save = engine.data().path("saveFile_Test");
    ASSERT_TRUE(engine.storeSave("the save", save, {7, 7, 7}, "saveDate"));
    EXPECT_TRUE(store.store("vorovuv-classic", "vorovuv", bytes(10, 1)));
    engine.frame(1.0 / 60);
    engine.frame(1.0 / 60);
    EXPECT_EQ(readAll(save), "\7\7\7");
    EXPECT_TRUE(engine.notice().empty());
    bool logged = false;
    for (const auto& l : engine.log().lines())
      logged |= l.find("Replay vorovuv-classic could not be stored") != std::string::npos;
    EXPECT_TRUE(logged);
  }
  EXPECT_EQ(readAll(profile.path + "/replays"), "a file where the folder goes");
  eng::EngineConfig cfg;
  cfg.profileDir = profile.path;
  eng::Engine again(cfg);
  EXPECT_EQ(again.settings().getInt("best"), 900);
}

}  // namespace
