// The process-wide variant flags and their repair.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mode/custom_levels.h"
#include "mode/difficulty.h"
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

// Every reader (the pieces each game draws, the difficulty marker, save names,
// labels) takes the difficulty from this one read, so all agree even on flags
// written by hand.
struct ReadCase {
  bool classic, easy, hard;
  bool found;
  mode::Difficulty want;
};

class DifficultyRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DifficultyRead, ClassicThenHardThenEasy) {
  GameMode::resetProcessState();
  const ReadCase& c = GetParam();
  GameMode::Global_Classic_Bool = c.classic;
  GameMode::Global_Easy_Bool = c.easy;
  GameMode::Global_Hard_Bool = c.hard;
  mode::Difficulty d = mode::Difficulty::Easy;
  ASSERT_EQ(mode::currentDifficulty(d), c.found);
  if (c.found) {
    EXPECT_EQ(d, c.want);
  }
}

using D = mode::Difficulty;
INSTANTIATE_TEST_SUITE_P(AllCombinations, DifficultyRead,
                         ::testing::Values(ReadCase{false, false, false, false, D::Classic},
                                           ReadCase{true, false, false, true, D::Classic},
                                           ReadCase{false, true, false, true, D::Easy},
                                           ReadCase{false, false, true, true, D::Hard},
                                           ReadCase{true, true, false, true, D::Classic},
                                           ReadCase{false, true, true, true, D::Hard},
                                           ReadCase{true, false, true, true, D::Classic},
                                           ReadCase{true, true, true, true, D::Classic}));

TEST(DifficultySet, EachSetterLeavesOneFlag) {
  for (D d : {D::Classic, D::Easy, D::Hard}) {
    GameMode::resetProcessState();
    GameMode::Global_Classic_Bool = GameMode::Global_Easy_Bool = GameMode::Global_Hard_Bool = true;
    GameMode::Set_Difficulty_State(d);
    EXPECT_EQ(
        GameMode::Global_Classic_Bool + GameMode::Global_Easy_Bool + GameMode::Global_Hard_Bool, 1);
    D read = D::Classic;
    ASSERT_TRUE(mode::currentDifficulty(read));
    EXPECT_EQ(read, d);
  }
}

// The resume prompt names a pack by its file name, cut when long: at the start
// of a character, so a name in another script never ends in half of one.
TEST(CustomLevelsPrompt, ALongNameIsCutAtTheStartOfACharacter) {
  struct Case {
    const char* title;
    const char* asked;
  };
  const Case cases[] = {
      {"pack-1", "CLASSIC BREAKER GAME OF PACK-1?"},
      {"abcdefghijklmnopqrstu", "CLASSIC BREAKER GAME OF ABCDEFGHIJKLMNOPQ...?"},
      {"-\u0451\u043b\u043a\u0438-\u043f\u0430\u043b\u043a\u0438-\u0451\u043b\u043a\u0438",
       "CLASSIC BREAKER GAME OF -\u0451\u043b\u043a\u0438-\u043f\u0430\u043b...?"},
  };
  for (const Case& c : cases) {
    mode::CustomLevels levels;
    levels.title = c.title;
    EXPECT_EQ(levels.resumeText(mode::Difficulty::Classic), c.asked) << c.title;
  }
}

// A pack's keys come from its file name: the app's own names and names of
// plain letters keep the ids they always had; names in other scripts, which
// those letters alone cannot tell apart, each get one of their own.
TEST(CustomLevelsId, NamesThatDifferHaveKeysThatDiffer) {
  struct Case {
    const char* name;
    const char* id;  // nullptr: not "pack" nor any other case's id
  };
  const Case cases[] = {
      {"pack-1", "pack_1"}, {"My Levels (2)", "my_levels_2"},
      {"", "pack"},         {"--", "pack"},
      {"ёлка", nullptr},    {"关卡", nullptr},
      {"🎮", nullptr},       {"🎮 fun", nullptr},
      {"fun", "fun"},
  };
  std::set<std::string> ids;
  for (const Case& c : cases) {
    const std::string id = mode::customLevelsId(c.name);
    SCOPED_TRACE(c.name);
    if (c.id) {
      EXPECT_EQ(id, c.id);
    }
    EXPECT_EQ(mode::customLevelsId(id), id) << "an id is its own id (replays check that)";
    EXPECT_LE(id.size(), 49u);
    if (!c.id) {
      EXPECT_TRUE(ids.insert(id).second) << id;
    }
  }
  for (const Case& c : cases) {
    if (c.id) {
      EXPECT_EQ(ids.count(c.id), 0u) << c.id;
    }
  }
}

}  // namespace
