// Writes that fail: the settings file is retried with growing pauses, each
// kind of failure is logged once, the player sees that progress cannot be
// stored, and a save file is never written without its date.

#include "engine/write_policy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/host.h"
#include "tests/support/test_host.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int linesWith(const eng::Log& log, const std::string& part) {
  int n = 0;
  for (const auto& l : log.lines()) n += l.find(part) != std::string::npos;
  return n;
}

// A profile whose settings file cannot be replaced, once it has been read: a
// folder with something in it stands where the file goes (the owner of the
// process may ignore file permissions). The file itself waits aside.
void blockSettingsWrites(const std::string& profile) {
  if (fs::exists(profile + "/settings.json"))
    fs::rename(profile + "/settings.json", profile + "/settings.json.held");
  fs::create_directories(profile + "/settings.json/inside");
}

void unblockSettingsWrites(const std::string& profile) {
  fs::remove_all(profile + "/settings.json");
  if (fs::exists(profile + "/settings.json.held"))
    fs::rename(profile + "/settings.json.held", profile + "/settings.json");
}

// With the writer thread and without it: the policy follows each write's
// reported result, wherever the write ran.
TEST(WritePolicy, UnwritableSettingsAreRetriedNowAndThenLoggedOnceAndNoticed) {
  for (const bool threaded : {false, true}) {
    SCOPED_TRACE(threaded ? "writer thread" : "in the frame");
    testing_support::TempDir dir;
    std::ofstream(dir.path + "/settings.json") << "{\"BlockHiScore\": 900}";
    eng::EngineConfig cfg;
    cfg.profileDir = dir.path;
    cfg.writerThread = threaded;
    eng::Engine engine(cfg);
    blockSettingsWrites(dir.path);
    eng::Host host(engine);
    engine.registry().addScreen("S", [](eng::Screen& s) { s.createObject("o"); });
    engine.openScreen("S");
    for (int i = 0; i < 3000; ++i) {  // 50 s at 60 frames a second, a change every frame
      engine.settings().setInt("ScoreTmp", i);
      host.step();
      if (threaded) engine.files().waitIdle();  // as if the disk answered within the frame
    }
    EXPECT_EQ(linesWith(engine.log(), "Settings file could not be written"), 1);
    EXPECT_LE(engine.writes().settingsFailures(), 8) << "1 s, doubling";
    EXPECT_GE(engine.writes().settingsFailures(), 5);
    EXPECT_EQ(engine.notice(), eng::WritePolicy::kNotice);
    EXPECT_EQ(eng::dumpState(engine)["notice"], eng::WritePolicy::kNotice);

    unblockSettingsWrites(dir.path);
    for (int i = 0; i < 61 * 60; ++i) {
      host.step();
      if (threaded) engine.files().waitIdle();
    }
    EXPECT_EQ(engine.notice(), "");
    EXPECT_EQ(linesWith(engine.log(), "Settings file written again"), 1);
    EXPECT_NE(readAll(dir.path + "/settings.json").find("\"ScoreTmp\": 2999"), std::string::npos);
    EXPECT_NE(readAll(dir.path + "/settings.json").find("\"BlockHiScore\": 900"),
              std::string::npos);
  }
}

// A save and its date from an earlier run stay a pair the start screen can
// offer while the settings cannot be stored: the save is not replaced by one
// whose date would be lost.
TEST(WritePolicy, NoSaveIsWrittenWhileItsDateCannotBeStored) {
  testing_support::TempDir dir;
  const std::string key = "File_Save_DateTime_block_classic";
  std::string save;
  {
    testing_support::TestWorld world(dir.path);
    world.open("S", [](eng::Screen& s) { s.createObject("o"); });
    save = world.engine->data().path("saveFile_block_classic");
    ASSERT_TRUE(world.engine->storeSave("Block save file", save, {1, 2, 3}, key));
    world.step();
  }
  const std::string date = [&] {
    testing_support::TestWorld world(dir.path);
    return world.engine->settings().getString(key);
  }();
  ASSERT_FALSE(date.empty());

  {
    testing_support::TestWorld world(dir.path);
    blockSettingsWrites(dir.path);
    world.open("S", [](eng::Screen& s) { s.createObject("o"); });
    world.step();  // the first frame's write shows the profile takes none
    auto& engine = *world.engine;
    EXPECT_EQ(engine.notice(), eng::WritePolicy::kNotice);
    for (int i = 0; i < 50; ++i) {
      EXPECT_FALSE(engine.storeSave("Block save file", save, {9, 9}, key));
      world.step();
    }
    EXPECT_EQ(linesWith(engine.log(), "Block save file could not be written"), 1);
  }
  unblockSettingsWrites(dir.path);
  testing_support::TestWorld later(dir.path);
  EXPECT_EQ(readAll(save), std::string("\x01\x02\x03"));
  EXPECT_EQ(later.engine->settings().getString(key), later.engine->data().lastWriteText(save));
}

TEST(WritePolicy, AnUnreadableSettingsFileStoresNoProgress) {
  testing_support::TempDir dir;
  fs::create_directories(dir.path + "/settings.json");
  testing_support::TestWorld world(dir.path);
  world.open("S", [](eng::Screen& s) { s.createObject("o"); });
  world.step();
  EXPECT_EQ(world.engine->notice(), eng::WritePolicy::kNotice);
  EXPECT_FALSE(world.engine->storeSave("Block save file",
                                       world.engine->data().path("saveFile_block_easy"), {1},
                                       "File_Save_DateTime_block_easy"));
  EXPECT_FALSE(fs::exists(world.engine->data().path("saveFile_block_easy")));
  EXPECT_TRUE(fs::is_directory(dir.path + "/settings.json"));
}

}  // namespace
