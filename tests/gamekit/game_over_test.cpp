// The shared end of a game: its timeline, its steps at once, the menu it
// closes and a restart that stops it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/object.h"
#include "gamekit/game_over.h"
#include "gamekit/gamekit.h"
#include "gamekit/save_slot.h"
#include "mode/game_mode.h"
#include "screens/options_menu_host.h"
#include "screens/screens.h"
#include "tests/support/test_host.h"

namespace {

using testing_support::TempDir;
using testing_support::TestWorld;

// A controller in miniature: owns the sequence and answers for the menu.
struct MiniGame : eng::Component, screens::PausingOptionsMenuHost {
  gamekit::GameOverSequence gameOver;
  // Empty until SetUp creates the parts. The menu reaches the options code through
  // optionsMenuCanvas, the sign reaches the sequence through a function, and the other two are
  // passed to begin.
  eng::Ref<eng::Object> menu, blocker, fade, sign;
  bool paused = false;
  std::vector<std::string> steps;
  Game optionsMenuGame() const override { return Game::VorovUv; }
  eng::Object* optionsMenuCanvas() const override { return menu.get(); }
  void setMenuPaused(bool on) override { paused = on; }
  void restartFromMenu() override {}
  std::string typeName() const override { return "MiniGame"; }
};

struct GameOverTest : ::testing::Test {
  void SetUp() override {
    gamekit::resetProcessState();
    w.open("S", [&](eng::Screen& s) {
      g = s.createObject("game")->addComponent<MiniGame>();
      // All four start hidden, so a part found active later was switched on during the test.
      for (auto* r : {&g->menu, &g->blocker, &g->fade, &g->sign}) {
        *r = s.createObject("part");
        (*r)->setActive(false);
      }
    });
    g->gameOver.preStep = [this] { g->steps.push_back("pre " + clock()); };
    g->gameOver.sign = [this] { return g->sign; };
    g->gameOver.afterSign = [this] { g->steps.push_back("after sign " + clock()); };
    g->gameOver.handOver = [this] { g->steps.push_back("hand-over " + clock()); };
    slot = gamekit::SaveSlot(*w.engine, w.engine->data().path("save"), "File_Save_DateTime_x");
  }
  // The screen's clock in whole hundredths of a second, rounded: 10.25 s reads as "1025".
  std::string clock() { return std::to_string(int(w.screen().clock() * 100 + 0.5)); }
  void begin() { g->gameOver.begin(*g, {g->blocker, g->fade, {}, {}, g}, 321, slot); }

  // Declared before the world, which is built from its path, and so destroyed after it.
  TempDir dir;
  TestWorld w{dir.path};
  MiniGame* g = nullptr;
  gamekit::SaveSlot slot;
};

TEST_F(GameOverTest, StepsAtOnceThenTheTimelineOnce) {
  slot.write({1}, "Test");
  // The write completes on the frame loop, so the file is only checked after a step.
  w.step();
  ASSERT_TRUE(slot.exists());
  const double start = w.screen().clock();
  begin();
  begin();  // a second end while one runs changes nothing
  EXPECT_TRUE(g->blocker->activeSelf());
  EXPECT_EQ(w.engine->settings().getInt("ScoreTmp"), 321);
  EXPECT_FALSE(slot.exists());
  // Runs up to t seconds after the start. It takes the difference from the clock each time, so
  // small overshoots do not add up.
  auto at = [&](double t) { w.host->runSeconds(start + t - w.screen().clock()); };
  // Pairs of checks close in on each moment: the sign appears between 1.45 and 1.55 s, the fade
  // between 3.95 and 4.05 s.
  at(1.45);
  EXPECT_FALSE(g->sign->activeSelf());
  at(1.55);
  EXPECT_TRUE(g->sign->activeSelf());
  at(3.95);
  EXPECT_FALSE(g->fade->activeSelf());
  at(4.05);
  EXPECT_TRUE(g->fade->activeSelf());
  at(8.05);
  EXPECT_FALSE(g->sign->activeSelf());
  at(11);
  ASSERT_EQ(g->steps.size(), 3u);
  // substr skips the label, 4, 11 or 10 characters, to reach the number. The readings count from
  // the screen's clock and not from begin, so the 0.02 s of tolerance must also cover the frame
  // stepped before it.
  EXPECT_NEAR(std::stoi(g->steps[0].substr(4)), 50, 2);
  EXPECT_NEAR(std::stoi(g->steps[1].substr(11)), 800, 2);
  EXPECT_NEAR(std::stoi(g->steps[2].substr(10)), 1025, 2);
  EXPECT_FALSE(g->gameOver.running());
}

// Most games end with no save: nothing to delete, and nothing logged about it.
TEST_F(GameOverTest, AGameWithoutASaveEndsWithoutAMissingFileLine) {
  ASSERT_FALSE(slot.exists());
  begin();
  EXPECT_FALSE(w.engine->log().contains("File not found: " + slot.path()));
  EXPECT_FALSE(slot.exists());
}

TEST_F(GameOverTest, AnOpenMenuClosesAndTheGameUnfreezes) {
  g->Options_Menu_Open();
  ASSERT_EQ(w.engine->time().timeScale, 0);
  ASSERT_TRUE(g->paused);
  begin();
  EXPECT_FALSE(g->menu->activeSelf());
  EXPECT_FALSE(g->paused);
  EXPECT_EQ(w.engine->time().timeScale, 1);
  // Just past the last step at 10.25 s, so all three steps must have run.
  w.host->runSeconds(10.5);
  EXPECT_EQ(g->steps.size(), 3u);
}

// The best score is on disk the moment the game ends, before its save goes:
// an app closed before the game-over screen keeps it. The screen then shows
// and celebrates the end exactly as it would have stored it itself.
TEST_F(GameOverTest, ANewBestIsStoredAtTheEndAndTheGameOverScreenStillCelebratesIt) {
  screens::registerAll(w.engine->registry());
  struct Case {
    int stored;  // -1: never written
    bool newBest;
  };
  for (const Case c : {Case{-1, true}, Case{300, true}, Case{321, false}, Case{900, false}}) {
    SCOPED_TRACE(c.stored);
    mode::GameMode::Set_Block_Game_Global_State();
    auto& settings = w.engine->settings();
    settings.deleteKey("BlockHiScore");
    if (c.stored >= 0) settings.setInt("BlockHiScore", c.stored);
    w.step();
    g->gameOver.stop();
    begin();  // 321
    nlohmann::json onDisk;
    {
      std::ifstream in(dir.path + "/settings.json");
      onDisk = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    EXPECT_EQ(onDisk.value("BlockHiScore", 0), std::max(c.stored, 321));
    w.engine->openScreen("GameOver");
    w.step();
    EXPECT_EQ(w.screen().find("kubok_new_best", true)->activeSelf(), c.newBest);
    EXPECT_EQ(settings.getInt("BlockHiScore"), std::max(c.stored, 321));
    // The next case's game.
    w.open("S", [&](eng::Screen& s) {
      g = s.createObject("game")->addComponent<MiniGame>();
      for (auto* r : {&g->menu, &g->blocker, &g->fade, &g->sign}) *r = s.createObject("part");
    });
  }
}

TEST_F(GameOverTest, StopEndsTheTimeline) {
  begin();
  // Falls between the pre-step at 0.5 s and the sign at 1.5 s.
  w.host->runSeconds(1);
  g->gameOver.stop();
  EXPECT_FALSE(g->gameOver.running());
  w.host->runSeconds(11);
  EXPECT_EQ(g->steps.size(), 1u) << "only the pre-step had run";
  EXPECT_FALSE(g->fade->activeSelf());
}

}  // namespace
