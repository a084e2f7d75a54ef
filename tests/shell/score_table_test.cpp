// The best-games table: ten per variant and difficulty, best first; stored
// beside the settings; a damaged or unreadable file never costs a stored
// value, the best-score keys least of all.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mode/custom_levels.h"
#include "shell/score_board.h"
#include "shell/score_table.h"
#include "tests/shell/main_menu_fixture.h"

namespace shell_test {
namespace {

using mode::Difficulty;
using mode::GameMode;
using mode::Variant;
using shell::ScoreEntry;
using shell::ScoreTable;

// Keeps the table's order and drops date and level, so comparing with one list checks both which
// games stayed and how they rank.
std::vector<int32_t> scores(const std::vector<ScoreEntry>& entries) {
  std::vector<int32_t> out;
  for (const ScoreEntry& e : entries) out.push_back(e.score);
  return out;
}

// Games are entered one after another into a single Block Hard table. The place returned for each
// is checked as it goes in, then the final order, then that the tables beside it stayed separate.
TEST(ScoreTableRules, KeepsTheTenBestEachTableApartTiesUnderTheOlder) {
  ScoreTable t;
  // Places as each game ends: an equal score goes under the one already there.
  const struct {
    int32_t score;
    // Counted from 1; 0 means the table was full and the score too low to get in.
    int place;
  } games[] = {{500, 1}, {900, 1}, {500, 3}, {100, 4}, {700, 2}, {50, 6},   {60, 6}, {70, 6},
               {80, 6},  {90, 6},  {40, 0},  {95, 6},  {20, 0},  {2000, 1}, {50, 0}, {100, 7}};
  // After 90 the table is full: 900, 700, 500, 500, 100, 90, 80, 70, 60, 50. So 40 gets 0, 95 goes
  // in sixth and pushes out 50, and 2000 pushes out 60. The second 50 then meets 70 as the lowest
  // and gets 0. The last 100 lands seventh, under the older 100, and pushes out 70.
  for (const auto& g : games) {
    EXPECT_EQ(t.enter(Variant::Block, Difficulty::Hard, {g.score, "2027-01-02", 0}), g.place)
        << g.score;
    // latest() follows refused games too: after a score that missed the table its place is 0, not
    // that of the last game that got in.
    EXPECT_EQ(t.latest().place, g.place);
  }
  EXPECT_EQ(scores(t.entries(Variant::Block, Difficulty::Hard)),
            (std::vector<int32_t>{2000, 900, 700, 500, 500, 100, 100, 95, 90, 80}));
  // Other variants and difficulties keep tables of their own.
  EXPECT_TRUE(t.entries(Variant::Block, Difficulty::Easy).empty());
  EXPECT_TRUE(t.entries(Variant::BlockBomb, Difficulty::Hard).empty());
  // A score of 10 comes first here although the Block table of the same difficulty is full of
  // higher ones.
  EXPECT_EQ(t.enter(Variant::Breaker, Difficulty::Hard, {10, "2027-01-03", 4}), 1);
  EXPECT_EQ(t.entries(Variant::Breaker, Difficulty::Hard)[0].level, 4);
  // Names of this form key the tables in the stored text ("block_hard" below). A name parse() does
  // not know makes it refuse the whole text, so renaming one would turn stored files into damaged
  // ones.
  EXPECT_EQ(ScoreTable::tableName(Variant::BlockBomb, Difficulty::Hard), "block_bomb_hard");
  EXPECT_EQ(ScoreTable::tableName(Variant::VorovUvMatch3, Difficulty::Easy), "vorovUv_match3_easy");
}

TEST(ScoreTableRules, TextRoundTripsAndOnlyAWholeWellFormedTableIsRead) {
  ScoreTable t;
  t.enter(Variant::Breaker, Difficulty::Classic, {1200, "2027-01-02", 7});
  t.enter(Variant::Breaker, Difficulty::Classic, {300, "2026-12-31", 2});
  // Entered last on purpose: this is the game latestPlace() is asked about once the text has been
  // read back.
  t.enter(Variant::VorovUvMatch3, Difficulty::Easy, {450, "2027-01-01", 0});
  ScoreTable back;
  ASSERT_TRUE(back.parse(t.serialize()));
  EXPECT_EQ(back.entries(Variant::Breaker, Difficulty::Classic),
            t.entries(Variant::Breaker, Difficulty::Classic));
  EXPECT_EQ(back.entries(Variant::VorovUvMatch3, Difficulty::Easy),
            t.entries(Variant::VorovUvMatch3, Difficulty::Easy));
  // The latest game travels with the tables. Its place is given when variant, difficulty and score
  // all match it; 451 instead of 450, or Hard instead of Easy, gives 0.
  EXPECT_EQ(back.latestPlace(Variant::VorovUvMatch3, Difficulty::Easy, 450), 1);
  EXPECT_EQ(back.latestPlace(Variant::VorovUvMatch3, Difficulty::Easy, 451), 0);
  EXPECT_EQ(back.latestPlace(Variant::VorovUvMatch3, Difficulty::Hard, 450), 0);

  // The texts go wrong in different ways: cut short, a wrong type, an unknown key or table, a
  // missing field, a score above the int32 maximum of 2147483647, a 19-character date, eleven
  // rows, a place of 11 in a table of ten. The one-letter dates are not the cause, since the
  // unordered text further down is read with such dates.
  const char* damaged[] = {
      "",
      "{",
      "[]",
      "{\"tables\": 3}",
      "{\"tables\": {}, \"other\": 1}",
      "{\"tables\": {\"nowhere_hard\": []}}",
      "{\"tables\": {\"block_hard\": [{\"score\": \"9\", \"date\": \"2027-01-02\"}]}}",
      "{\"tables\": {\"block_hard\": [{\"score\": 9}]}}",
      "{\"tables\": {\"block_hard\": [{\"score\": 9999999999, \"date\": \"x\"}]}}",
      "{\"tables\": {\"block_hard\": [{\"score\": 9, \"date\": \"a date far too long\"}]}}",
      "{\"tables\": {\"block_hard\": [{\"score\": 9, \"date\": \"x\", \"level\": -1}]}}",
      "{\"tables\": {\"block_hard\": [{\"score\": 9, \"date\": \"x\", \"extra\": 1}]}}",
      "{\"tables\": {\"block_hard\": [1,2,3,4,5,6,7,8,9,10,11]}}",
      "{\"tables\": {}, \"latest\": {\"table\": \"block_hard\", \"place\": 11, \"score\": 1}}",
      "{\"tables\": {}, \"latest\": {\"table\": \"block_hard\", \"place\": 1}}",
  };
  for (const char* text : damaged) {
    // A new table for each text, so an empty result shows that parse() kept no rows from the text
    // it refused.
    ScoreTable d;
    EXPECT_FALSE(d.parse(text)) << text;
    EXPECT_TRUE(d.entries(Variant::Block, Difficulty::Hard).empty()) << text;
  }
  // Out of order (edited by hand) is still a table: it is put in order.
  ScoreTable unordered;
  // These rows have no level and the text has no "latest"; both may be left out.
  ASSERT_TRUE(
      unordered.parse("{\"tables\": {\"block_easy\": [{\"score\": 1, \"date\": \"d\"}, "
                      "{\"score\": 5, \"date\": \"d\"}]}}"));
  EXPECT_EQ(scores(unordered.entries(Variant::Block, Difficulty::Easy)),
            (std::vector<int32_t>{5, 1}));
}

class ScoreTableFile : public MainMenuTest {
 protected:
  // The flags are set after the start screen has opened, because opening it clears the game flags.
  // Block, bomb and Hard together select the Block Bomb Hard table. The 777 is a marker that later
  // checks compare with, to show that recording a game leaves the best-score key alone.
  void SetUp() override {
    MainMenuTest::SetUp();
    launch();
    agreedBefore();
    settings().setInt("BlockBombHiScore", 777);
    openAndStep();
    GameMode::Set_Block_Game_Global_State();
    GameMode::Global_Block_Bomb_Game_Bool = true;
    GameMode::Set_Hard_State();
  }
  std::string path() { return shell::scoreTablePath(engine()); }
  // The temporary stream is closed at the end of the statement, so the text is in the file when
  // this returns.
  void writeFile(const std::string& text) { std::ofstream(path()) << text; }
  // A missing file reads as empty text rather than failing here, so the comparison in the test is
  // what reports it.
  std::string readFile(const std::string& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  bool logged(const std::string& part) {
    for (const std::string& line : engine().log().lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ScoreTableFile, AFinishedGameIsStoredBesideTheSettingsAndReadBack) {
  EXPECT_EQ(path(), profile.path + "/scores.json");
  EXPECT_EQ(shell::recordFinishedGame(engine(), 300, 5), 1);
  EXPECT_EQ(shell::recordFinishedGame(engine(), 900, 5), 1);
  EXPECT_EQ(shell::recordFinishedGame(engine(), 10, 5), 3);
  // The table is written through the engine's file queue; reading before the queue is idle could
  // miss the last write.
  engine().files().waitIdle();
  ScoreTable t;
  ASSERT_EQ(shell::loadScoreTable(engine(), t), shell::TableFound::File);
  const auto& e = t.entries(Variant::BlockBomb, Difficulty::Hard);
  EXPECT_EQ(scores(e), (std::vector<int32_t>{900, 300, 10}));
  EXPECT_EQ(e[0].level, 0);  // a level only for Breaker
  EXPECT_EQ(e[0].date, shell::todayText());
  EXPECT_EQ(t.latestPlace(Variant::BlockBomb, Difficulty::Hard, 10), 3);
  EXPECT_EQ(settings().getInt("BlockBombHiScore"), 777);  // never written here
}

// A game of the player's own Breaker levels, or a test of them, is not one of
// the built-in game's best games.
TEST_F(ScoreTableFile, PlayerLevelsStayOutOfTheTable) {
  GameMode::Set_Breaker_Game_Global_State();
  for (const char* id : {"my_pack", ""}) {
    mode::setCustomLevels({"", id, "pack"});
    EXPECT_EQ(shell::recordFinishedGame(engine(), 300, 1), 0) << id;
  }
  mode::clearCustomLevels();
  // Waiting first makes the absence meaningful: a write still in the queue would otherwise go
  // unnoticed.
  engine().files().waitIdle();
  EXPECT_FALSE(std::filesystem::exists(path()));
  // The same call now gets first place, so the custom levels alone were the reason for the two
  // zeros, and neither refused game was counted.
  EXPECT_EQ(shell::recordFinishedGame(engine(), 300, 1), 1);
}

TEST_F(ScoreTableFile, ADamagedTableIsKeptAsideLoggedAndStartedAfresh) {
  // One text is JSON cut off in the middle, the other 70000 blanks with no JSON value in them.
  const std::string damaged[] = {"{\"tables\": {\"block_hard\": [", std::string(70000, ' ')};
  for (size_t i = 0; i < std::size(damaged); ++i) {
    writeFile(damaged[i]);
    EXPECT_EQ(shell::recordFinishedGame(engine(), 50, 0), 1);
    engine().files().waitIdle();
    std::string aside = path() + ".damaged";
    // The first copy takes "scores.json.damaged". On the second pass that name is in use, so the
    // copy becomes "scores.json.damaged.1" and the earlier one is not overwritten.
    if (i > 0) aside.append(".").append(std::to_string(i));
    EXPECT_EQ(readFile(aside), damaged[i]);  // nothing stored is lost
    EXPECT_TRUE(logged("is damaged; kept as " + aside));
    ScoreTable t;
    ASSERT_EQ(shell::loadScoreTable(engine(), t), shell::TableFound::File);
    // A single 50 on the second pass too: writeFile() replaced the table of the first pass, and
    // the new one starts empty.
    EXPECT_EQ(scores(t.entries(Variant::BlockBomb, Difficulty::Hard)), std::vector<int32_t>{50});
  }
  EXPECT_EQ(settings().getInt("BlockBombHiScore"), 777);
}

// Unreadable is handled apart from damaged: with a folder in the file's place the game gets 0, and
// nothing is moved aside or started afresh over it.
TEST_F(ScoreTableFile, ATableThatCannotBeReadIsLeftAsItIs) {
  std::filesystem::create_directory(path());  // not a file
  EXPECT_EQ(shell::recordFinishedGame(engine(), 50, 0), 0);
  engine().files().waitIdle();
  EXPECT_TRUE(std::filesystem::is_directory(path()));
  EXPECT_TRUE(logged("cannot be read"));
  ScoreTable t;
  EXPECT_EQ(shell::loadScoreTable(engine(), t), shell::TableFound::Unreadable);
  EXPECT_EQ(settings().getInt("BlockBombHiScore"), 777);
}

TEST_F(ScoreTableFile, NoEntryForAGameThatScoredNothingOrIsNotNamed) {
  EXPECT_EQ(shell::recordFinishedGame(engine(), 0, 0), 0);
  // With no game flag set there is no table to choose, so even a score of 50 is refused.
  mode::GameMode::Set_All_Global_GameModes_To_False();
  EXPECT_EQ(shell::recordFinishedGame(engine(), 50, 0), 0);
  engine().files().waitIdle();
  EXPECT_FALSE(std::filesystem::exists(path()));
}

// The panel on the start screen: opened by a tap, by Tab and Return and by
// the pad; arrows and tabs choose the table; the back key closes only it.
TEST_F(ScoreTableFile, TheStartScreenPanelShowsEachTableAndIsReachedEveryWay) {
  shell::recordFinishedGame(engine(), 300, 0);
  GameMode::Set_Breaker_Game_Global_State();
  GameMode::Global_Block_Bomb_Game_Bool = false;
  GameMode::Set_Easy_State();
  // Recorded second, so Breaker Easy is the latest table and the one the panel should open on.
  shell::recordFinishedGame(engine(), 4000, 12);
  GameMode::Set_All_Global_GameModes_To_False();  // as on the start screen
  GameMode::Set_Classic_State();
  engine().files().waitIdle();

  auto* board = screen().findComponent<shell::ScoreBoard>();
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(tap(shell::kScoresOpenName));
  ASSERT_TRUE(board->isOpen());
  // With no game named it opens on the table entered last.
  EXPECT_EQ(board->variant(), Variant::Breaker);
  EXPECT_EQ(board->difficulty(), Difficulty::Easy);
  EXPECT_EQ(board->rows[0].score->text, "4000");
  EXPECT_EQ(board->rows[0].level->text, "12");
  EXPECT_FALSE(board->rows[1].root->activeSelf());

  // Breaker is the last variant, so Next wraps to VorovUvMatch3. The first Prev wraps back to
  // Breaker, the next reaches BlockMatch3 and the third BlockBomb, where the Hard tab brings up
  // the 300 recorded first.
  ASSERT_TRUE(tap(shell::kScoresNextName));  // round the end to the first variant
  EXPECT_EQ(board->variant(), Variant::VorovUvMatch3);
  EXPECT_TRUE(board->emptyNote->object().activeSelf());
  ASSERT_TRUE(tap(shell::kScoresPrevName));
  ASSERT_TRUE(tap(shell::kScoresPrevName));
  EXPECT_EQ(board->variant(), Variant::BlockMatch3);
  ASSERT_TRUE(tap(shell::kScoresPrevName));
  ASSERT_TRUE(tap(shell::kScoresHardName));
  EXPECT_EQ(board->variant(), Variant::BlockBomb);
  EXPECT_EQ(board->rows[0].score->text, "300");
  EXPECT_EQ(board->rows[0].level->text, "");
  EXPECT_EQ(board->rows[0].date->text, shell::todayText());

  world->host->keyTap(eng::Key::Escape);
  EXPECT_FALSE(board->isOpen());
  EXPECT_FALSE(shown("mode_menu"));

  // Keys: Tab to the entry, Return opens; the pad's B closes.
  auto focused = [&] {
    eng::Object* f = engine().focus().focused();
    return f ? f->name : std::string();
  };
  // The limit of 30 keeps the loop from running forever if Tab cannot reach the entry; the
  // assertion after it then reports where the focus stopped.
  for (int i = 0; i < 30 && focused() != shell::kScoresOpenName; ++i)
    world->host->keyTap(eng::Key::Tab);
  ASSERT_EQ(focused(), shell::kScoresOpenName);
  world->host->keyTap(eng::Key::Return);
  EXPECT_TRUE(board->isOpen());
  world->host->padTap(eng::PadButton::B);
  EXPECT_FALSE(board->isOpen());
  EXPECT_EQ(settings().getInt("BlockBombHiScore"), 777);
}

}  // namespace
}  // namespace shell_test
