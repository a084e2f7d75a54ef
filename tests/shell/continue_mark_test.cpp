// The CONTINUE badge on the play buttons says what a click would do: it shows
// exactly when the button would offer to resume. And the back key closes the
// resume prompt and the difficulty menu without touching anything stored.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data_folder.h"
#include "engine/input.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "shell/continue_mark.h"
#include "tests/shell/main_menu_fixture.h"

namespace {

namespace fs = std::filesystem;
using mode::GameMode;
using shell::StartGameController;
using shell_test::MainMenuTest;

constexpr const char* kBombButton = "b_play_block_bomb_gr";

class ContinueMarkTest : public MainMenuTest {
 protected:
  // A later visit of a player who agreed, on a profile cleaned up long ago, so
  // saves stay and the difficulty the test chooses is kept.
  void relaunch() {
    launch(30.0);
    agreedBefore();
    settings().setInt("CheckOldSavedFiles_01", 1);
    engine().registry().addScreen("BlockGame", [](eng::Screen&) {});
  }
  void SetUp() override {
    MainMenuTest::SetUp();
    relaunch();
  }
  // The Block Bomb save at a difficulty ("hard"), dated as the game dates it.
  std::string saveBlockBomb(const std::string& difficulty, const std::string& bytes = "saved") {
    const std::string file = "saveFile_block_bomb_" + difficulty;
    const std::string path = engine().data().path(file);
    std::ofstream(path, std::ios::binary) << bytes;
    settings().setString("File_Save_DateTime_block_bomb_" + difficulty,
                         engine().data().lastWriteText(path));
    return path;
  }
  bool marked(const char* button) {
    eng::Object* o = screen().find(button);
    return o && o->getComponent<shell::ContinueMark>()->shown();
  }
};

// Each row prepares the data folder with Hard chosen; the badge on the Block
// Bomb button must then match what its click does: the prompt, or the game.
TEST_F(ContinueMarkTest, MarkShowsExactlyWhenPlayWouldOfferToResume) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"no save", [] {}, false},
      {"save dated by the game", [this] { saveBlockBomb("hard"); }, true},
      {"save touched after the game wrote it",
       [this] {
         const std::string path = saveBlockBomb("hard");
         fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
       },
       false},
      {"save without its date",
       [this] {
         saveBlockBomb("hard");
         settings().deleteKey("File_Save_DateTime_block_bomb_hard");
       },
       false},
      {"save at another difficulty", [this] { saveBlockBomb("easy"); }, false},
      // The button never reads the file: a damaged one is offered, and the game
      // that restores it decides.
      {"damaged save, dated", [this] { saveBlockBomb("hard", std::string("\xff\x01", 2)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.reset();
    fs::remove_all(profile.path);
    shell_test::resetFlags();
    relaunch();
    c.prepare();
    GameMode::Set_Hard_State();
    openAndStep();
    EXPECT_EQ(marked(kBombButton), c.offered);
    EXPECT_FALSE(marked("b_play_block_gr"));
    EXPECT_FALSE(marked("b_play_block_match3_gr"));
    ASSERT_TRUE(tap(kBombButton));
    EXPECT_EQ(shown("load_game_menu"), c.offered);
    EXPECT_EQ(screen().name(), c.offered ? "MainMenu" : "BlockGame");
  }
}

TEST_F(ContinueMarkTest, MarkFollowsTheDifficultyLaterSavesAndAResize) {
  saveBlockBomb("hard");
  GameMode::Set_Classic_State();
  openAndStep();
  EXPECT_FALSE(marked(kBombButton));
  ASSERT_TRUE(tap("b_mode_menu_gr"));
  ASSERT_TRUE(tap("b_mode_hard_gr"));
  world->step();
  EXPECT_TRUE(marked(kBombButton));
  ASSERT_TRUE(tap("b_mode_easy_gr"));
  world->step();
  EXPECT_FALSE(marked(kBombButton));

  // A save that completes while the start screen is open (a game left through
  // its menu dates its file a moment later) shows at once.
  const std::string easy = saveBlockBomb("easy");
  world->step();
  EXPECT_TRUE(marked(kBombButton));
  // A file that went away is noticed within the recheck time.
  fs::remove(easy);
  world->step();
  EXPECT_TRUE(marked(kBombButton));  // not looked at again yet
  realTime += shell::ContinueMark::kRecheckSeconds;
  world->step();
  EXPECT_FALSE(marked(kBombButton));

  // The badge is the button's child: when a resize moves the button, it moves along.
  saveBlockBomb("easy");
  realTime += shell::ContinueMark::kRecheckSeconds;
  world->step();
  ASSERT_TRUE(marked(kBombButton));
  eng::Object* button = screen().find(kBombButton);
  eng::Object* badge = button->findChild("continue_mark");
  ASSERT_NE(badge, nullptr);
  const eng::Vec3 offset = badge->position() - button->position();
  const eng::Vec3 before = button->position();
  world->host->window(1080, 2340);
  world->step();
  ASSERT_NE(button->position(), before);  // the very tall band moved it
  EXPECT_EQ(badge->position() - button->position(), offset);
  EXPECT_TRUE(marked(kBombButton));
}

// Escape and every pad button that means back take the same path: the prompt
// goes away without its answer (no game opens, the save and every stored
// value stay, the badge stays and the button offers the save again), and the
// difficulty menu closes as its own close button does.
TEST_F(ContinueMarkTest, BackClosesThePromptAndTheMenuAndStoresNothing) {
  const std::string path = saveBlockBomb("hard");
  GameMode::Set_Hard_State();
  openAndStep();
  auto* gameMode = screen().findComponent<GameMode>();
  const std::vector<std::pair<const char*, std::function<void()>>> backs = {
      {"Escape", [&] { world->host->keyTap(eng::Key::Escape); }},
      {"pad B", [&] { world->host->padTap(eng::PadButton::B); }},
      {"pad Start", [&] { world->host->padTap(eng::PadButton::Start); }},
      {"pad Back", [&] { world->host->padTap(eng::PadButton::Back); }},
  };
  for (const auto& [name, back] : backs) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(tap(kBombButton));
    ASSERT_TRUE(shown("load_game_menu"));
    world->step();  // let the settings of this frame be written
    const std::string stored = settings().serialize();
    const auto written = fs::last_write_time(path);
    back();
    world->step();
    EXPECT_FALSE(shown("load_game_menu"));
    EXPECT_EQ(screen().name(), "MainMenu");
    EXPECT_FALSE(mode::LoadGame_bool);
    EXPECT_FALSE(GameMode::Global_Block_Game_Bool || GameMode::Global_Block_Bomb_Game_Bool);
    EXPECT_TRUE(GameMode::Global_Hard_Bool);
    EXPECT_EQ(settings().serialize(), stored);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::last_write_time(path), written);
    EXPECT_TRUE(marked(kBombButton));

    ASSERT_TRUE(tap("b_mode_menu_gr"));
    ASSERT_TRUE(shown("mode_menu"));
    back();
    EXPECT_FALSE(shown("mode_menu"));
    EXPECT_EQ(gameMode->GameMode_marker->position(), gameMode->Marker_Position_Spawn);
    EXPECT_TRUE(GameMode::Global_Hard_Bool);
    back();  // nothing open: nothing happens
    EXPECT_EQ(screen().name(), "MainMenu");
  }
  ASSERT_TRUE(tap(kBombButton));  // still offered
  EXPECT_TRUE(shown("load_game_menu"));
}

}  // namespace
