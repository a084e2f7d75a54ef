// The process-wide variant flags and their repair.

#include <gtest/gtest.h>

#include "mode/game_mode.h"

namespace {

using mode::GameMode;

// Runs the repair over all eight combinations of the three difficulty flags and compares every
// flag afterwards. The flags are static and the check takes no arguments, so each case writes
// them, calls the check and reads the same flags back. With none or all set, Classic alone
// remains; with one or two set, nothing changes.
struct DifficultyCase {
  bool classic, easy, hard;
  bool wantClassic, wantEasy, wantHard;
};

class DifficultyRepair : public ::testing::TestWithParam<DifficultyCase> {};

TEST_P(DifficultyRepair, OnlyNoneOrAllBecomeClassic) {
  // The flags outlive a test, so each case starts from the reset state.
  GameMode::resetProcessState();
  const DifficultyCase& c = GetParam();
  GameMode::Global_Classic_Bool = c.classic;
  GameMode::Global_Easy_Bool = c.easy;
  GameMode::Global_Hard_Bool = c.hard;
  GameMode::Check_Error_Game_Mode_Classic_Easy_Hard();
  EXPECT_EQ(GameMode::Global_Classic_Bool, c.wantClassic);
  EXPECT_EQ(GameMode::Global_Easy_Bool, c.wantEasy);
  EXPECT_EQ(GameMode::Global_Hard_Bool, c.wantHard);
}

// The first two rows are the repaired ones: false, false, false and true, true, true both end as
// true, false, false.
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

}  // namespace
