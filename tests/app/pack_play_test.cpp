// A player's level pack played through the app's real screens: PLAY in the
// editor plays the whole pack to its win under the pack's own best; a pack
// game left midway is offered on the start screen's resume prompt (from the
// editor and from --levels) and resumed at its level, score and lives; a
// damaged pack save starts afresh; leaving a TEST or PLAY game comes back to
// the editor on its pack and level; the built-in game's keys and files stay
// byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/app.h"
#include "breaker/breaker_brick.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/level_editor_screen.h"
#include "breaker/level_pack.h"
#include "breaker/pack_store.h"
#include "engine/file_io.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/save_slot.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "tests/breaker/controller_state.h"
#include "tests/support/scripted_ad_sdk.h"
#include "tests/support/test_host.h"

namespace {

namespace fs = std::filesystem;
using breaker_test::flowOf;
using breaker_test::playOf;
using breaker_test::sceneOf;

// Level n of a pack: n + 1 bricks in its top row, so each level tells itself apart.
breaker::LevelPack packOf(int levels) {
  breaker::LevelPack pack;
  for (int n = 0; n < levels; ++n) {
    breaker::PackLevel l;
    for (int c = 0; c <= n; ++c) l.grid.cells[c] = 1;
    pack.levels.push_back(l);
  }
  return pack;
}

// Everything stored of the built-in Breaker game: its keys and its files.
std::string builtIn(eng::Engine& engine) {
  const mode::VariantInfo& info = mode::variantInfo(mode::Variant::Breaker);
  std::string out = std::to_string(engine.settings().getInt(info.bestScoreKey));
  for (size_t i = 0; i < 3; ++i) {
    out.append("|").append(engine.settings().getString(info.saveDateKey[i])).append("|");
    std::vector<uint8_t> bytes;
    std::string error;
    if (eng::readFileBytes(engine.data().path(info.saveFile[i]), 1024, bytes, error))
      out.append(bytes.begin(), bytes.end());
  }
  return out;
}

struct PackPlay : ::testing::Test {
  PackPlay() : world(dir.path) {
    eng::Engine& e = *world.engine;
    e.setAdSdk(&sdk);
    app::registerAll(e.registry());
    sdk.initialize({});
    // Terms agreed, age given, no first-launch clean-up: the start screen asks nothing.
    for (auto [key, value] : {std::pair{mode::keys::AgreeCount, 1},
                              {mode::keys::PlayerAge, 30},
                              {mode::keys::CheckOldSavedFiles, 1}})
      e.settings().setInt(key, value);
    // A built-in game in progress and a best, which no pack game touches.
    const mode::VariantInfo& info = mode::variantInfo(mode::Variant::Breaker);
    e.settings().setInt(info.bestScoreKey, 777);
    gamekit::SaveSlot(e, e.data().path(info.saveFile[0]), info.saveDateKey[0])
        .write({3, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0}, "Breaker");
    e.files().waitIdle();
    e.files().deliver();
    before = builtIn(e);
  }
  void SetUp() override { app::resetProcessState(); }
  void TearDown() override { app::resetProcessState(); }

  eng::Engine& engine() { return *world.engine; }
  std::string screenName() { return world.screen().name(); }
  void tap(const std::string& name) {
    ASSERT_TRUE(world.host->tap(name)) << name << " on " << screenName();
    world.step();
  }
  void seconds(double s) { world.host->runSeconds(s); }
  breaker::LevelEditorController& editor() {
    return *world.screen().findComponent<breaker::LevelEditorController>();
  }
  breaker::Breaker_GameController& game() {
    return *world.screen().findComponent<breaker::Breaker_GameController>();
  }
  // Opens the editor on the stored pack "pack-1".
  void openEditor(const breaker::LevelPack& pack) {
    ASSERT_TRUE(breaker::PackStore(engine()).save("pack-1", pack));
    engine().openScreen(breaker::kLevelsScreenName);
    world.step(2);
    ASSERT_EQ(editor().packName(), "pack-1");
  }
  // Steps until the level's bricks stand.
  bool waitForField() {
    for (int i = 0; i < 240; ++i) {
      if (screenName() == "BreakerGame" && playOf(game()).Breaker_BricksCount > 0 &&
          !eng::liveChildren(sceneOf(game()).BricksGr).empty())
        return true;
      world.step();
    }
    return false;
  }
  // Wins the level on show through its bricks' own hits, with that score.
  void winLevel(int32_t score) {
    for (eng::Object* b : eng::liveChildren(sceneOf(game()).BricksGr))
      if (auto* brick = b->getComponent<breaker::Breaker_Brick>())
        for (int i = 0; i < 5 && !b->destroyed(); ++i) brick->CollisionLogic();
    playOf(game()).Breaker_Score = score;
    seconds(1.5);
  }
  // Home from the options menu, once home is open to a tap.
  void homeFromOptions() {
    seconds(7);
    tap("b_options_menu_gr");
    tap("b_opt_menu_home_gr");
    world.step(3);
  }
  std::string prompt() {
    eng::Object* text = world.screen().find("load_game_text", true);
    return text ? text->getComponent<eng::TextLabel>()->text : "";
  }
  bool promptShown() {
    eng::Object* menu = world.screen().find("load_game_menu", true);
    return menu && menu->activeInHierarchy();
  }
  std::string packSave() { return engine().data().path("saveFile_breaker_pack_pack_1_hard"); }

  testing_support::ScriptedAdSdk sdk;  // outlives the world, like the app's services
  testing_support::TempDir dir;
  testing_support::TestWorld world;
  std::string before;
};

TEST_F(PackPlay, TestAndPlayComeBackToTheEditorOnTheirLevel) {
  // TEST plays the level on show and stores nothing; PLAY plays the pack from
  // its first level to its win under the pack's own best. Leaving either from
  // the game-over screen's menu button opens the editor on that pack and level.
  struct Case {
    const char* button;
    int levelsPlayed;
    const char* bestKey;
  };
  for (const Case& c :
       {Case{"b_levels_test", 1, ""}, Case{"b_levels_play", 2, "BreakerPackHiScore_pack_1"}}) {
    SCOPED_TRACE(c.button);
    app::resetProcessState();
    openEditor(packOf(2));
    tap("b_levels_next");
    ASSERT_EQ(editor().editor()->levelIndex(), 1);
    tap(c.button);
    world.step();
    ASSERT_TRUE(waitForField()) << screenName();
    // TEST plays the level on show (two bricks), PLAY starts at level 1 (one).
    EXPECT_EQ(playOf(game()).Breaker_BricksCount, c.levelsPlayed == 1 ? 2 : 1);
    EXPECT_EQ(game().settings_HiScore_String, c.bestKey);
    for (int n = 1; n <= c.levelsPlayed; ++n) {
      ASSERT_TRUE(waitForField()) << "level " << n;
      EXPECT_EQ(playOf(game()).CurrentLevel, n);
      winLevel(100 * n);
    }
    seconds(11);
    ASSERT_EQ(screenName(), "GameOver");
    if (*c.bestKey) {
      EXPECT_EQ(engine().settings().getInt(c.bestKey), 100 * c.levelsPlayed);
    }
    tap("b_go_main_menu_gr");
    world.step();
    ASSERT_EQ(screenName(), breaker::kLevelsScreenName);
    EXPECT_EQ(editor().packName(), "pack-1");
    EXPECT_EQ(editor().editor()->levelIndex(), 1);
    EXPECT_EQ(mode::customLevels(), nullptr);
    // No pack save is left, and the built-in game is as it was.
    engine().files().waitIdle();
    EXPECT_FALSE(fs::exists(engine().data().path("saveFile_breaker_pack_pack_1_classic")));
    EXPECT_EQ(builtIn(engine()), before);
  }
}

TEST_F(PackPlay, APackGameLeftMidwayIsOfferedAndResumed) {
  // Left from the options menu at level 2 of 3 at Hard: back in the editor,
  // PLAY asks on the start screen's prompt. Yes resumes the saved level,
  // score and lives; no starts afresh; back returns to the editor.
  struct Case {
    const char* answer;
    const char* screen;
    int32_t level, score;
  };
  for (const Case& c : {Case{"b_load_menu_yes_gr", "BreakerGame", 2, 250},
                        Case{"b_load_menu_no_gr", "BreakerGame", 1, 0},
                        Case{"", breaker::kLevelsScreenName, 0, 0}}) {
    SCOPED_TRACE(*c.answer ? c.answer : "back");
    app::resetProcessState();
    gamekit::SaveSlot(engine(), packSave(), "File_Save_DateTime_breaker_pack_pack_1_hard")
        .discard();
    openEditor(packOf(3));
    tap("b_levels_difficulty");
    tap("b_levels_difficulty");
    tap("b_levels_play");
    world.step();
    ASSERT_TRUE(waitForField());
    EXPECT_TRUE(mode::GameMode::Global_Hard_Bool);
    winLevel(250);
    ASSERT_TRUE(waitForField());
    ASSERT_EQ(playOf(game()).CurrentLevel, 2);
    playOf(game()).Breaker_LivesCount = 2;  // a life lost on level 2 is not saved
    homeFromOptions();
    ASSERT_EQ(screenName(), breaker::kLevelsScreenName);
    EXPECT_EQ(editor().editor()->levelIndex(), 0);

    tap("b_levels_play");
    world.step();
    ASSERT_EQ(screenName(), "MainMenu");
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(prompt(), "HARD BREAKER GAME OF PACK-1?");
    if (*c.answer) {
      tap(c.answer);
    } else {
      world.host->keyTap(eng::Key::Escape);
      world.step();
    }
    world.step();
    ASSERT_EQ(screenName(), c.screen);
    if (!*c.answer) {
      EXPECT_EQ(editor().packName(), "pack-1");
      continue;
    }
    ASSERT_TRUE(waitForField());
    EXPECT_EQ(playOf(game()).CurrentLevel, c.level);
    EXPECT_EQ(playOf(game()).Breaker_Score, c.score);
    EXPECT_EQ(playOf(game()).Breaker_LivesCount, 3);
    EXPECT_EQ(playOf(game()).Breaker_BricksCount, c.level);
    EXPECT_EQ(builtIn(engine()), before);
  }
}

TEST_F(PackPlay, TheSameGameIsOfferedWhenTheFileIsPlayedFromTheCommandLine) {
  const breaker::LevelPack pack = packOf(2);
  ASSERT_TRUE(breaker::PackStore(engine()).save("pack-1", pack));
  engine().files().waitIdle();
  app::Options o;
  o.levels = breaker::PackStore(engine()).pathOf("pack-1");
  ASSERT_EQ(app::openFirstScreen(engine(), o), 0);
  world.step();
  ASSERT_TRUE(waitForField());
  EXPECT_FALSE(promptShown());
  winLevel(180);
  ASSERT_TRUE(waitForField());
  ASSERT_EQ(playOf(game()).CurrentLevel, 2);
  engine().files().waitIdle();

  // The next runs on the same file, the terms agreed and not yet: the start
  // screen asks (after the terms); home from the pack game goes there, to the
  // built-in games.
  for (const bool agreed : {true, false}) {
    SCOPED_TRACE(agreed ? "agreed" : "terms first");
    app::resetProcessState();
    engine().settings().setInt(mode::keys::AgreeCount, agreed ? 1 : 0);
    ASSERT_EQ(app::openFirstScreen(engine(), o), 0);
    world.step();
    ASSERT_EQ(screenName(), "MainMenu");
    if (!agreed) {
      EXPECT_FALSE(promptShown());
      tap("b_agree_gr");
    }
    ASSERT_TRUE(promptShown());
    EXPECT_EQ(prompt(), "CLASSIC BREAKER GAME OF PACK-1?");
    tap("b_load_menu_yes_gr");
    world.step();
    ASSERT_TRUE(waitForField());
    EXPECT_EQ(playOf(game()).CurrentLevel, 2);
    EXPECT_EQ(playOf(game()).Breaker_Score, 180);
    homeFromOptions();
    EXPECT_EQ(screenName(), "MainMenu");
    EXPECT_EQ(mode::customLevels(), nullptr);
    EXPECT_EQ(builtIn(engine()), before);
  }
}

TEST_F(PackPlay, ADamagedPackSaveStartsAfreshAndIsLogged) {
  // A file cut short, and a level the pack no longer has (a save of a longer
  // pack): offered by its date, then refused, removed and logged.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  for (const Case& c : {Case{"short", {2, 0, 0, 0, 9}},
                        Case{"level 9 of 2", {9, 0, 0, 0, 50, 0, 0, 0, 3, 0, 0, 0}}}) {
    SCOPED_TRACE(c.what);
    app::resetProcessState();
    gamekit::SaveSlot(engine(), packSave(), "File_Save_DateTime_breaker_pack_pack_1_hard")
        .write(c.bytes, "Breaker");
    engine().files().waitIdle();
    engine().files().deliver();
    openEditor(packOf(2));
    tap("b_levels_difficulty");
    tap("b_levels_difficulty");
    tap("b_levels_play");
    world.step();
    ASSERT_TRUE(promptShown());
    tap("b_load_menu_yes_gr");
    world.step();
    ASSERT_TRUE(waitForField());
    EXPECT_EQ(playOf(game()).CurrentLevel, 1);
    EXPECT_EQ(playOf(game()).Breaker_Score, 0);
    EXPECT_FALSE(fs::exists(packSave()));
    bool logged = false;
    for (const std::string& line : engine().log().lines())
      logged = logged || line.find("starting afresh") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_EQ(builtIn(engine()), before);
  }
}

TEST_F(PackPlay, APackThatCannotBeWonIsNotPlayed) {
  breaker::LevelPack pack = packOf(3);
  std::fill(pack.levels[1].grid.cells.begin(), pack.levels[1].grid.cells.end(),
            0);  // nothing to break
  openEditor(pack);
  tap("b_levels_play");
  world.step();
  EXPECT_EQ(screenName(), breaker::kLevelsScreenName);
  EXPECT_EQ(mode::customLevels(), nullptr);
  // The level refused is put on show with the reason.
  EXPECT_EQ(editor().editor()->levelIndex(), 1);
  EXPECT_EQ(editor().status->text, "CANNOT BE PLAYED: LEVEL 2: THERE IS NO BRICK TO BREAK");
}

}  // namespace
