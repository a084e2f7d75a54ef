// The writer thread: order, atomic results, completions on the caller's loop,
// nothing lost at exit or on pause, and the synchronous fallback.

#include "engine/file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/engine.h"
#include "engine/file_io.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TempDir;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> bytesOf(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST(FileWriter, KeepsOrderAndDeliversEveryResultOnTheCallersThreadInOrder) {
  // The same expectations run with and without the writer thread, so the fallback must match it in
  // order and results.
  for (const bool threaded : {true, false}) {
    SCOPED_TRACE(threaded ? "threaded" : "synchronous");
    TempDir dir;
    // The directories in this path do not exist, so the write fails; its result must still arrive,
    // in its turn.
    const std::string a = dir.path + "/a", b = dir.path + "/b", bad = dir.path + "/no/such/c";
    // Declared before the writer, as the callbacks hold a reference to it and may run until the
    // writer is gone.
    std::vector<std::string> results;
    const std::thread::id caller = std::this_thread::get_id();
    {
      eng::FileWriter w(threaded);
      for (int i = 0; i < 50; ++i) {
        // Odd numbers go to a and even ones to b, so the last values are 49 in a and 48 in b. Both
        // files share one result order.
        w.write(i % 2 ? a : b, bytesOf("value " + std::to_string(i)),
                [&, i](bool ok, const std::string&) {
                  EXPECT_EQ(std::this_thread::get_id(), caller);
                  results.push_back(std::to_string(i) + (ok ? "" : " failed"));
                });
      }
      w.write(bad, bytesOf("x"), [&](bool ok, const std::string&) {
        results.push_back(ok ? "bad ok" : "bad failed");
      });
      w.waitFor(a);
      EXPECT_EQ(readAll(a), "value 49");  // a read after waitFor sees the last write
      w.finish();
      EXPECT_FALSE(w.pending(a));
      EXPECT_FALSE(w.pending(b));
    }
    // Fifty good writes plus the failed one. This is an ASSERT because the loop below indexes into
    // results.
    ASSERT_EQ(results.size(), 51u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(results[i], std::to_string(i));
    EXPECT_EQ(results.back(), "bad failed");
    EXPECT_EQ(readAll(b), "value 48");
    // A finished write leaves no temporary file beside its target.
    EXPECT_FALSE(std::filesystem::exists(a + ".tmp"));
  }
}

TEST(FileWriter, ThreadedResultsWaitForDeliverAndTheDestructorFinishesEveryWrite) {
  TempDir dir;
  const std::string path = dir.path + "/f";
  bool delivered = false;
  {
    eng::FileWriter w(true);
    w.write(path, bytesOf("first"), [&](bool, const std::string&) { delivered = true; });
    // waitFor() ends when the file is written, but it runs no callbacks; those stay queued until
    // the caller asks for them.
    w.waitFor(path);
    EXPECT_FALSE(delivered) << "results come back only through deliver()";
    w.deliver();
    EXPECT_TRUE(delivered);
    // The contents grow from 4 bytes to 19 * 1000 + 4, and nothing waits for them. Leaving the
    // block must complete all twenty in order, or the file would hold an earlier, shorter text.
    for (int i = 0; i < 20; ++i) w.write(path, bytesOf(std::string(1000 * i, 'x') + "last"));
  }
  EXPECT_EQ(readAll(path), std::string(19000, 'x') + "last");
}

TEST(FileWriter, EngineWritesSettingsOffTheFrameAndFinishesThemOnPauseAndExit) {
  TempDir dir;
  const std::string file = dir.path + "/settings.json";
  {
    eng::EngineConfig cfg;
    cfg.profileDir = dir.path;
    cfg.writerThread = true;
    eng::Engine engine(cfg);
    engine.settings().setInt("best", 10);
    engine.frame(1 / 60.0);  // queued at the end of the frame
    // The frame just hands the write to the thread, so reading without this wait would be a race.
    engine.files().waitFor(file);
    EXPECT_NE(readAll(file).find("\"best\": 10"), std::string::npos);

    engine.settings().setInt("best", 20);
    // The event is handled in the next frame, which must save the new value and wait for it: there
    // is no waitFor() before the checks this time.
    engine.pushEvent({eng::InputEvent::Type::AppPause});
    engine.frame(1 / 60.0);
    EXPECT_FALSE(engine.files().pending(file)) << "a pause leaves nothing in flight";
    EXPECT_NE(readAll(file).find("\"best\": 20"), std::string::npos);

    // No frame follows, so the engine's destructor has to notice the change, write it and finish
    // the write before the block ends.
    engine.settings().setInt("best", 30);  // never flushed by a frame
  }
  EXPECT_NE(readAll(file).find("\"best\": 30"), std::string::npos);
}

}  // namespace

// Names planted where older builds put their temporaries (a link to another
// file, a folder) are never followed nor in the way: the write goes through a
// fresh name of its own, the other file stays as it was, and the result is a
// plain file of ours. Temporaries a crash left behind go at the next start.
TEST(FileWriter, TemporariesNeverFollowALinkNorWaitBehindAFolder) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string profile = dir.path + "/profile", victim = dir.path + "/victim";
  fs::create_directories(profile + "/data");
  std::ofstream(victim) << "not the game's";
  fs::create_symlink(victim, profile + "/settings.json.tmp");
  fs::create_symlink(victim, profile + "/data/saveFile_block_classic.tmp");
  fs::create_directories(profile + "/data/saveFile_block_easy.tmp/inside");
  std::ofstream(profile + "/data/saveFile_block_hard.tmp.a1B2c3") << "cut short";
  std::ofstream(profile + "/data/saveFile_block_hard.tmp.keep") << "not one of ours";
  {
    eng::EngineConfig cfg;
    cfg.profileDir = profile;
    eng::Engine e(cfg);
    EXPECT_FALSE(fs::exists(profile + "/data/saveFile_block_hard.tmp.a1B2c3"));
    EXPECT_TRUE(fs::exists(profile + "/data/saveFile_block_hard.tmp.keep"));
    e.settings().setInt("BlockHiScore", 77);
    for (const char* name : {"saveFile_block_classic", "saveFile_block_easy"}) {
      std::string error;
      EXPECT_TRUE(eng::writeFileAtomically(e.data().path(name), "game", 4, &error)) << error;
    }
    e.frame(1 / 60.0);
  }
  EXPECT_EQ(readAll(victim), "not the game's");
  EXPECT_TRUE(fs::is_symlink(profile + "/settings.json.tmp")) << "left alone";
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(profile + "/settings.json")));
  EXPECT_NE(readAll(profile + "/settings.json").find("\"BlockHiScore\": 77"), std::string::npos);
  EXPECT_EQ(readAll(profile + "/data/saveFile_block_classic"), "game");
  EXPECT_EQ(readAll(profile + "/data/saveFile_block_easy"), "game");
  for (const auto& e : fs::directory_iterator(profile + "/data")) {
    const std::string name = e.path().filename().string();
    EXPECT_TRUE(name.find(".tmp.") == std::string::npos || name.ends_with(".keep")) << name;
  }

  // settings.json itself a link: replaced by our own file, its target untouched.
  fs::remove(profile + "/settings.json");
  fs::create_symlink(victim, profile + "/settings.json");
  std::ofstream(victim, std::ios::trunc) << "{\"BlockHiScore\": 5}";
  {
    eng::EngineConfig cfg;
    cfg.profileDir = profile;
    eng::Engine e(cfg);
    e.settings().setInt("BlockHiScore", 6);
    e.frame(1 / 60.0);
  }
  EXPECT_EQ(readAll(victim), "{\"BlockHiScore\": 5}");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(profile + "/settings.json")));
}
