// A player's level pack on the Breaker screen: stored, read back and played to
// its win on each level's own lattice, with its own save slot; a test of it
// stores nothing; the built-in game's keys and files stay byte for byte.

#include <filesystem>

#include "breaker/level_pack.h"
#include "breaker/pack_store.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/settings.h"
#include "mode/custom_levels.h"
#include "tests/breaker/controller_state.h"
#include "tests/breaker/flow_world.h"

namespace breaker_test {
namespace {

namespace fs = std::filesystem;

// Flattens the rows into the grid's one array, kPackCols cells to a row, so a value at row 1,
// column 2 lands at kPackCols + 2. Cells not given keep the grid's default. Nothing checks the
// bounds: a row longer than kPackCols would run on into the next one.
breaker::PackLevel packLevel(std::vector<std::vector<int32_t>> rows, bool small) {
  breaker::PackLevel l;
  l.small = small;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      l.grid.cells[r * breaker::kPackCols + c] = rows[r][c];
  return l;
}

// Everything stored of the built-in Breaker game: its keys and its files.
struct BuiltIn {
  std::string settings;
  std::vector<std::vector<uint8_t>> files;
  bool operator==(const BuiltIn&) const = default;
};

// Reads through the engine's own settings and data folder. A failed read is not reported here: the
// error is dropped and the entry still added, so files[i] stays in step with saveFile[i].
BuiltIn builtIn(eng::Engine& engine) {
  const mode::VariantInfo& info = mode::variantInfo(mode::Variant::Breaker);
  BuiltIn b;
  b.settings = std::to_string(engine.settings().getInt(info.bestScoreKey));
  for (size_t i = 0; i < 3; ++i) {
    // The bar keeps neighbouring dates apart, so a text moving from one slot to the next still
    // changes the string.
    b.settings.append("|").append(engine.settings().getString(info.saveDateKey[i]));
    std::vector<uint8_t> bytes;
    std::string error;
    eng::readFileBytes(engine.data().path(info.saveFile[i]), 1024, bytes, error);
    b.files.push_back(bytes);
  }
  return b;
}

class BreakerPackPlayTest : public BreakerFlowTest {};

TEST_F(BreakerPackPlayTest, StoredPackPlaysToItsWinApartFromTheBuiltInGame) {
  FlowWorld w;
  eng::Engine& engine = *w.world.engine;
  // A built-in game in progress and a best, which the pack must not touch.
  const mode::VariantInfo& info = mode::variantInfo(mode::Variant::Breaker);
  engine.settings().setInt(info.bestScoreKey, 777);
  engine.settings().setString(info.saveDateKey[0], "2020-01-01 00:00:00");
  // Level 3, score 9 and 2 lives, as three little-endian 32-bit fields.
  const std::vector<uint8_t> save{3, 0, 0, 0, 9, 0, 0, 0, 2, 0, 0, 0};
  fs::create_directories(engine.data().dir());
  ASSERT_TRUE(eng::writeFileAtomically(engine.data().path(info.saveFile[0]), save.data(), 12));
  // Taken after the planting, so the last check covers the best of 777, the date and the save
  // file.
  const BuiltIn before = builtIn(engine);

  breaker::PackStore store(engine);
  // Only 1 and 2 count as bricks to break in the first level, hence the count of 2 below; 50 does
  // not. The second level has its single brick at column 12.
  const breaker::LevelPack pack{{packLevel({{1, 2, 0, 50}}, false),
                                 packLevel({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 22}}, true)}};
  ASSERT_TRUE(store.save("My Pack", pack));
  const std::vector<breaker::StoredPack> listed = store.list();
  ASSERT_EQ(listed.size(), 1u);
  ASSERT_TRUE(listed[0].pack) << listed[0].fault;
  // Set before the screen opens, and from the pack as listed, so what is played has been through
  // the store and back.
  mode::setCustomLevels(
      {breaker::packText(*listed[0].pack), mode::customLevelsId(listed[0].name), listed[0].name});

  auto& g = w.open();
  ASSERT_TRUE(w.waitForField());
  EXPECT_EQ(fieldOf(g).LevelsData.size(), 3u);
  EXPECT_EQ(playOf(g).Breaker_BricksCount, 2);
  EXPECT_FALSE(playOf(g).LevelScaleSmall);
  EXPECT_EQ(g.settings_HiScore_String, "BreakerPackHiScore_my_pack");
  EXPECT_EQ(fs::path(g.savePath).filename(), "saveFile_breaker_pack_my_pack_classic");

  w.breakAllBricks();
  // Set after the bricks are gone and before the next step, so points from breaking them cannot
  // alter it.
  playOf(g).Breaker_Score = 120;
  w.seconds(0.3);
  EXPECT_EQ(playOf(g).CurrentLevel, 2);
  // Saves go through the file writer, so the disk is looked at only once it is idle.
  engine.files().waitIdle();
  EXPECT_TRUE(fs::exists(g.savePath));
  EXPECT_FALSE(
      engine.settings().getString("File_Save_DateTime_breaker_pack_my_pack_classic").empty());

  w.seconds(1.2);
  ASSERT_TRUE(w.waitForField());
  EXPECT_TRUE(playOf(g).LevelScaleSmall);  // the level's own lattice, though it is level 2
  EXPECT_EQ(playOf(g).Breaker_BricksCount, 1);
  w.breakAllBricks();
  playOf(g).Breaker_Score = 400;
  w.seconds(0.3);
  EXPECT_TRUE(w.logged("GAME OVER VICTORY"));
  // The save written on reaching level 2 is gone once the last level is won.
  EXPECT_FALSE(fs::exists(g.savePath));
  EXPECT_EQ(engine.settings().getInt("ScoreTmp"), 400);
  w.seconds(11);
  EXPECT_EQ(w.screenName(), "GameOver");
  EXPECT_EQ(builtIn(engine), before);
}

TEST_F(BreakerPackPlayTest, ATestGameStoresNothing) {
  FlowWorld w;
  eng::Engine& engine = *w.world.engine;
  const BuiltIn before = builtIn(engine);
  mode::setCustomLevels(
      {breaker::packText({{packLevel({{5}}, false), packLevel({{6}}, false)}}), "", "TEST"});
  auto& g = w.open();
  ASSERT_TRUE(w.waitForField());
  EXPECT_EQ(g.settings_HiScore_String, "");
  EXPECT_EQ(g.savePath, "");
  // Clearing level 1 takes the game past the point where a stored pack writes its save.
  w.breakAllBricks();
  w.seconds(1.5);
  ASSERT_TRUE(w.waitForField());
  EXPECT_EQ(playOf(g).CurrentLevel, 2);
  engine.files().waitIdle();
  std::error_code ec;
  // Either an empty folder or none at all will do. With the error code, is_empty returns false for
  // a missing folder instead of throwing, and the second half then decides.
  EXPECT_TRUE(fs::is_empty(engine.data().dir(), ec) || !fs::exists(engine.data().dir()));
  EXPECT_EQ(builtIn(engine), before);
}

TEST_F(BreakerPackPlayTest, APackThatCannotBePlayedShowsTheUnreadableSign) {
  FlowWorld w;
  // The level holds nothing but a 50, which leaves no brick to break, so no level at all is
  // loaded.
  mode::setCustomLevels({"--\n50\n-- level 1 --\n", "walls", "walls"});
  auto& g = w.open();
  w.seconds(1);
  EXPECT_TRUE(fieldOf(g).LevelsData.empty());
  EXPECT_TRUE(w.loggedPart("level pack walls: level 1: there is no brick to break"));
  EXPECT_TRUE(sceneOf(g).levelsUnreadableSign->activeSelf());
}

}  // namespace
}  // namespace breaker_test
