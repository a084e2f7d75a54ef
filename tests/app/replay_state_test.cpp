// What a recording starts from, taken from a running engine and put back onto
// another: the player's own Breaker levels travel whole, and a start state
// from an outside file meets a clear outcome.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/replays.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "tests/support/test_host.h"

using mode::GameMode;
using testing_support::TestWorld;

namespace {

struct ReplayStateTest : ::testing::Test {
  void SetUp() override {
    GameMode::resetProcessState();
    mode::clearCustomLevels();
  }
  void TearDown() override {
    GameMode::resetProcessState();
    mode::clearCustomLevels();
  }
  TestWorld w;
};

TEST_F(ReplayStateTest, APacksLevelsTravelAndAStateWithoutThemPlaysTheShippedOnes) {
  GameMode::Set_Breaker_Game_Global_State();
  GameMode::Set_Hard_State();
  mode::setCustomLevels({"-- pack --\n1,2\n", "my_pack", "my-pack", true});
  const std::string withPack = app::replayStartState(*w.engine, "off");
  mode::clearCustomLevels();
  const std::string without = app::replayStartState(*w.engine, "off");

  ASSERT_TRUE(app::restoreReplayStartState(*w.engine, withPack));
  const mode::CustomLevels* l = mode::customLevels();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->packText, "-- pack --\n1,2\n");
  EXPECT_EQ(l->id, "my_pack");
  EXPECT_EQ(l->title, "my-pack");
  EXPECT_TRUE(l->afterTerms);
  EXPECT_EQ(app::lastSlotFromFlags(), "breaker-pack-my-pack-hard");
  EXPECT_EQ(app::bestSlotFromFlags(), "breaker-pack-my-pack");

  // A recording of the shipped levels (and every file from before packs were
  // carried) plays the shipped levels, whatever pack was chosen.
  ASSERT_TRUE(app::restoreReplayStartState(*w.engine, without));
  EXPECT_EQ(mode::customLevels(), nullptr);
  EXPECT_EQ(app::lastSlotFromFlags(), "breaker-hard");
  EXPECT_EQ(app::bestSlotFromFlags(), "breaker");

  // A test of levels being made is watched, but kept in no slot.
  mode::setCustomLevels({"-- pack --\n1\n", "", "TEST"});
  EXPECT_EQ(app::lastSlotFromFlags(), "");
  EXPECT_EQ(app::bestSlotFromFlags(), "");
}

TEST_F(ReplayStateTest, LevelsThatDoNotReadOrWouldNameAnotherFileAreRefused) {
  const nlohmann::json base = nlohmann::json::parse(app::replayStartState(*w.engine, "off"));
  const nlohmann::json bad[] = {
      "a pack",
      {{"text", 5}, {"id", "p"}, {"title", "p"}},
      {{"text", "1"}, {"title", "p"}},
      {{"text", "1"}, {"id", "../../settings"}, {"title", "p"}},
      {{"text", "1"}, {"id", "Pack"}, {"title", "p"}},
  };
  for (const nlohmann::json& levels : bad) {
    SCOPED_TRACE(levels.dump());
    nlohmann::json state = base;
    state["levels"] = levels;
    EXPECT_FALSE(app::restoreReplayStartState(*w.engine, state.dump()));
  }
  nlohmann::json state = base;
  state["levels"] = {{"text", "1"}, {"id", "p_2"}, {"title", "p"}, {"afterTerms", "yes"}};
  ASSERT_TRUE(app::restoreReplayStartState(*w.engine, state.dump()));
  ASSERT_NE(mode::customLevels(), nullptr);
  EXPECT_FALSE(mode::customLevels()->afterTerms);
}

}  // namespace
