// Levels in sequence: the save file at each completed level, resuming it, the
// interstitial's pace, winning the last level, and damaged save files.

#include <filesystem>
#include <fstream>

#include "breaker/save_data.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "mode/mode.h"
#include "tests/breaker/flow_world.h"

namespace breaker_test {
namespace {

using eng::Ad;

// A failed read is not reported: the error text is dropped and the caller sees only the bytes. A
// test that compares two reads should check the size first, or two failures could pass as equal
// files.
std::vector<uint8_t> fileBytes(const std::string& path) {
  std::vector<uint8_t> out;
  std::string error;
  eng::readFileBytes(path, 1024, out, error);
  return out;
}

// The ASSERT sits in a helper, so a failed write ends only this function; the failure is recorded
// and the calling test goes on.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(eng::writeFileAtomically(path, bytes.data(), bytes.size()));
}

// Finishes the current level with this score: every brick breaks, the score
// is set, and the level end runs until it has saved (0.2 s after the last brick).
void finishLevel(FlowWorld& w, int32_t score) {
  ASSERT_TRUE(w.waitForField());
  w.breakAllBricks();
  playOf(*w.game()).Breaker_Score = score;
  w.seconds(0.3);
}

TEST_F(BreakerFlowTest, CompletingLevelOneWritesTwelveBytesThatResumeToLevelTwo) {
  FlowWorld w;
  auto& g = w.open();
  finishLevel(w, 200);
  EXPECT_EQ(playOf(g).CurrentLevel, 2);
  const std::vector<uint8_t> expected{0x02, 0, 0, 0, 0xC8, 0, 0, 0, 0x03, 0, 0, 0};
  EXPECT_EQ(fileBytes(g.savePath), expected);
  const std::string date =
      w.world.engine->settings().getString("File_Save_DateTime_breaker_classic");
  EXPECT_FALSE(date.empty());
  EXPECT_EQ(date, w.world.engine->data().lastWriteText(g.savePath));
  EXPECT_TRUE(sceneOf(g).levelClearSign->activeSelf());
  // The next level keeps score and lives and shows its sign in place of the
  // cleared one.
  w.seconds(1.2);
  EXPECT_TRUE(w.waitForField());
  EXPECT_FALSE(sceneOf(g).levelClearSign->activeSelf());
  EXPECT_EQ(playOf(g).Breaker_Score, 200);
  EXPECT_EQ(playOf(g).Breaker_LivesCount, 3);
  EXPECT_EQ(w.text(sceneOf(g).LevelNumberHud), "LEVEL 2");
  EXPECT_FALSE(flowOf(g).LoadNextLevel_Bool);
  EXPECT_FALSE(overlayOf(g).blocker->activeSelf());

  // The start screen's "yes": level 2, 200 points, three lives.
  mode::LoadGame_bool = true;
  auto& r = w.open();
  EXPECT_FALSE(mode::LoadGame_bool);
  EXPECT_EQ(playOf(r).CurrentLevel, 2);
  EXPECT_EQ(playOf(r).Breaker_Score, 200);
  EXPECT_EQ(playOf(r).Breaker_LivesCount, 3);
  EXPECT_EQ(w.text(sceneOf(r).Breaker_livesHud), "3");
  EXPECT_EQ(w.text(sceneOf(r).ScoreHud), "200");
  ASSERT_TRUE(w.waitForServe());
  EXPECT_EQ(w.text(sceneOf(r).Breaker_livesHud), "2");
  EXPECT_EQ(w.text(sceneOf(r).LevelNumberHud), "LEVEL 2");
}

TEST_F(BreakerFlowTest, RestartAndLeavingKeepTheSaveOfTheLastCompletedLevel) {
  FlowWorld w;
  auto& g = w.open();
  finishLevel(w, 50);
  w.seconds(2);
  const auto saved = fileBytes(g.savePath);
  ASSERT_EQ(saved.size(), 12u);
  w.seconds(7);
  g.Options_Menu_Open();
  g.Options_Menu_Retry();
  w.step(4);
  EXPECT_EQ(playOf(g).CurrentLevel, 1);
  EXPECT_EQ(fileBytes(g.savePath), saved);
  g.Options_Menu_Open();
  g.Options_Menu_Home();
  w.step(4);
  EXPECT_EQ(w.screenName(), "MainMenu");
  EXPECT_EQ(fileBytes(w.world.engine->data().path("saveFile_breaker_classic")), saved);
}

// The options menu can be up in the wait between two levels (focus went); Home
// or Retry chosen there wins over building the next level. The next level is
// already saved, so Home and then the start screen's "yes" give it.
TEST_F(BreakerFlowTest, HomeOrRetryChosenDuringALevelChangeIsHonoured) {
  for (const bool home : {true, false}) {
    SCOPED_TRACE(home ? "home" : "retry");
    FlowWorld w;
    auto& g = w.open();
    w.seconds(3);
    finishLevel(w, 120);
    ASSERT_TRUE(flowOf(g).LoadNextLevel_Bool);
    w.world.host->app(eng::InputEvent::Type::FocusLost);
    w.step();
    ASSERT_TRUE(overlayOf(g).menu->activeSelf());
    w.seconds(2);  // frozen: the next level waits
    EXPECT_EQ(w.bricks(), 0u);
    if (home)
      g.Options_Menu_Home();
    else
      g.Options_Menu_Retry();
    w.seconds(1.5);
    if (home) {
      ASSERT_EQ(w.screenName(), "MainMenu");
      mode::LoadGame_bool = true;
      auto& r = w.open();
      EXPECT_EQ(playOf(r).CurrentLevel, 2);
      EXPECT_EQ(playOf(r).Breaker_Score, 120);
    } else {
      ASSERT_EQ(w.screenName(), "BreakerGame");
      EXPECT_FALSE(overlayOf(g).menu->activeSelf());
      EXPECT_EQ(playOf(g).CurrentLevel, 1);
      EXPECT_EQ(playOf(g).Breaker_Score, 0);
      EXPECT_FALSE(flowOf(g).LoadNextLevel_Bool);
      EXPECT_EQ(w.text(sceneOf(g).LevelNumberHud), "LEVEL 1");
      EXPECT_TRUE(w.waitForServe());
    }
  }
}

TEST_F(BreakerFlowTest, DamagedSaveFilesAreDeletedLoggedAndStartANewGame) {
  auto file = [](int32_t level, int32_t score, int32_t lives) {
    return breaker::encodeSavedGame({level, score, lives}).bytes();
  };
  std::vector<uint8_t> shortFile = file(3, 10, 2);
  shortFile.resize(7);
  const std::vector<std::vector<uint8_t>> cases = {shortFile, file(9999, 10, 2), file(0, 10, 2),
                                                   file(3, -1, 2), file(3, 10, 0)};
  for (const auto& bytes : cases) {
    FlowWorld w;
    w.world.engine->settings().setInt("BreakerHiScore", 900);
    const std::string path = w.world.engine->data().path("saveFile_breaker_classic");
    writeBytes(path, bytes);
    mode::LoadGame_bool = true;
    auto& g = w.open();
    EXPECT_EQ(playOf(g).CurrentLevel, 1);
    EXPECT_EQ(playOf(g).Breaker_Score, 0);
    EXPECT_EQ(playOf(g).Breaker_LivesCount, 3);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(w.loggedPart("starting afresh"));
    EXPECT_EQ(w.world.engine->settings().getInt("BreakerHiScore"), 900);
    EXPECT_FALSE(mode::LoadGame_bool);
    EXPECT_TRUE(w.waitForField());
  }
  // No file at all: simply a new game.
  FlowWorld w;
  mode::LoadGame_bool = true;
  auto& g = w.open();
  EXPECT_EQ(playOf(g).CurrentLevel, 1);
  EXPECT_FALSE(w.loggedPart("starting afresh"));
}

TEST_F(BreakerFlowTest, AHardGamesFileIsNeverReadByAnEasyGame) {
  mode::GameMode::Set_Hard_State();
  FlowWorld w;
  w.open();
  finishLevel(w, 80);
  ASSERT_TRUE(std::filesystem::exists(w.world.engine->data().path("saveFile_breaker_hard")));
  mode::GameMode::Set_Easy_State();
  mode::LoadGame_bool = true;
  auto& g = w.open();
  EXPECT_EQ(playOf(g).CurrentLevel, 1);
  EXPECT_EQ(playOf(g).Breaker_Score, 0);
}

TEST_F(BreakerFlowTest, InterstitialIsOfferedAfterTheSecondLevelThenEveryFourth) {
  FlowWorld w;
  auto& g = w.open();
  std::vector<int> shownAfter;
  for (int level = 1; level <= 10; ++level) {
    w.loadAll(Ad::Kind::Interstitial);  // whatever was asked for is ready
    finishLevel(w, level * 10);
    w.seconds(1.5);
    if (w.sdk.showing()) {
      shownAfter.push_back(level);
      EXPECT_EQ(playOf(g).LevelCountForAdd, 0);
      EXPECT_TRUE(flowOf(g).Interstitial_IsOpen);
      w.sdk.closeShown();
      w.step(3);
      EXPECT_FALSE(flowOf(g).Interstitial_BeforeShow_Bool);
    }
    ASSERT_EQ(playOf(g).CurrentLevel, level + 1);
  }
  EXPECT_EQ(shownAfter, (std::vector<int>{2, 6, 10}));
}

TEST_F(BreakerFlowTest, AnInterstitialNotReadyAtItsTurnIsOfferedAfterEachFollowingLevel) {
  FlowWorld w;
  auto& g = w.open();
  finishLevel(w, 10);  // n = 2: asks for one
  w.seconds(1.2);
  ASSERT_EQ(w.sdk.interstitials().size(), 1u);
  finishLevel(w, 20);  // its turn, still loading: the next level comes without it
  w.seconds(1.2);
  EXPECT_EQ(w.sdk.showing(), nullptr);
  EXPECT_EQ(playOf(g).LevelCountForAdd, 4);
  w.loadAll(Ad::Kind::Interstitial);
  finishLevel(w, 30);
  w.seconds(1.5);
  EXPECT_NE(w.sdk.showing(), nullptr);
}

TEST_F(BreakerFlowTest, WinningTheLastLevelEndsTheGameAndDeletesTheSave) {
  FlowWorld w;
  auto& g = w.open();
  finishLevel(w, 10);
  w.seconds(2);
  ASSERT_TRUE(std::filesystem::exists(g.savePath));
  playOf(g).CurrentLevel = static_cast<int32_t>(fieldOf(g).LevelsData.size()) - 1;
  sound::SoundController::isSound = true;
  finishLevel(w, 5000);
  EXPECT_FALSE(flowOf(g).BreakerInGame_Bool);
  EXPECT_TRUE(w.logged("GAME OVER VICTORY"));
  EXPECT_FALSE(std::filesystem::exists(g.savePath));
  EXPECT_EQ(w.world.engine->settings().getInt("ScoreTmp"), 5000);
  w.seconds(1.5);
  EXPECT_TRUE(sceneOf(g).Sign_All_Levels_Done->activeSelf());
  EXPECT_FALSE(sceneOf(g).levelClearSign->activeSelf());
  w.seconds(9);
  EXPECT_EQ(w.screenName(), "GameOver");
}

}  // namespace
}  // namespace breaker_test
