// The process-wide variant flags and their repair.

#include <gtest/gtest.h>

#include "shell/game_mode.h"
#include "tests/shell/main_menu_fixture.h"

namespace {

using shell::GameMode;

// The first three flags are the state before the repair, the want flags the state after it.
struct DifficultyCase {
  bool classic, easy, hard;
  bool wantClassic, wantEasy, wantHard;
};

class DifficultyRepair : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyRepair, OnlyNoneOrAllBecomeClassic) {
  // The flags are static, so each case starts from a known state before it writes its own three.
  shell_test::resetFlags();
  const DifficultyCase& c = GetParam();
  GameMode::Global_Classic_Bool = c.classic;
  GameMode::Global_Easy_Bool = c.easy;
  GameMode::Global_Hard_Bool = c.hard;
  GameMode::Check_Error_Game_Mode_Classic_Easy_Hard();
  EXPECT_EQ(GameMode::Global_Classic_Bool, c.wantClassic);
  EXPECT_EQ(GameMode::Global_Easy_Bool, c.wantEasy);
  EXPECT_EQ(GameMode::Global_Hard_Bool, c.wantHard);
}

// Three flags give eight combinations, and all of them are here. With none or all set, Classic
// alone remains; the other six come out exactly as they went in.
INSTANTIATE_TEST_SUITE_P(AllCombinations, DifficultyRepair,
                         ::testing::Values(DifficultyCase{false, false, false, true, false, false},
                                           DifficultyCase{true, true, true, true, false, false},
                                           DifficultyCase{true, false, false, true, false, false},
                                           DifficultyCase{false, true, false, false, true, false},
                                           DifficultyCase{false, false, true, false, false, true},
                                           // Two set is left alone: only none or all is repaired.
                                           DifficultyCase{true, true, false, true, true, false},
                                           DifficultyCase{false, true, true, false, true, true},
                                           DifficultyCase{true, false, true, true, false, true}));

using shell_test::MainMenuTest;

TEST_F(MainMenuTest, BlockBombAndBlockMatch3NeverLeaveBothFlavoursSet) {
  launch();
  agreedBefore();
  openAndStep();
  // The order covers the changes that could leave an old flavour behind: Match3 to Bomb, Bomb to
  // Match3, and VorovUv's Match3 to Block Bomb, where the game changes along with the flavour.
  const char* order[] = {"b_play_block_match3_gr", "b_play_block_bomb_gr", "b_play_block_match3_gr",
                         "b_play_vorovUv_match3_gr", "b_play_block_bomb_gr"};
  for (const char* button : order) {
    ASSERT_TRUE(tap(button)) << button;
    // Checked after every tap, because a later button could clear the flags again and hide a wrong
    // state in between.
    EXPECT_FALSE(GameMode::Global_Block_Bomb_Game_Bool && GameMode::Global_Match3_Bool) << button;
  }
  // The last button tapped was Block Bomb, so its flag and Block's must be set, and the VorovUv
  // flag from the tap before must be gone.
  EXPECT_TRUE(GameMode::Global_Block_Bomb_Game_Bool);
  EXPECT_TRUE(GameMode::Global_Block_Game_Bool);
  EXPECT_FALSE(GameMode::Global_VorovUv_Game_Bool);
}

}  // namespace
