// Launch defaults, the first-launch clean-up, the play buttons, the resume
// prompt and the difficulty menu of "MainMenu".

#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "engine/data_folder.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "shell/b_play.h"
#include "sound/sound_controller.h"
#include "tests/shell/main_menu_fixture.h"

namespace {

namespace fs = std::filesystem;
using mode::GameMode;
using shell::StartGameController;
using shell_test::MainMenuTest;

// The flags are process-wide statics, so they are first set to what an earlier game could leave.
// Opening the screen 0.5 seconds after launch must then bring back Classic, no game and no sound.
TEST_F(MainMenuTest, FreshLaunchStartsClassicWithSoundOffAndTheTermsPanel) {
  sound::SoundController::isSound = true;  // as left by a previous run's choice
  GameMode::Set_Hard_State();
  GameMode::Set_Breaker_Game_Global_State();
  launch(0.5);
  open();
  // Checked before any step, so the panel has to be up without waiting for a frame.
  EXPECT_TRUE(shown("terms_menu"));  // shown as soon as the objects exist
  world->step();
  EXPECT_TRUE(GameMode::Global_Classic_Bool);
  EXPECT_FALSE(GameMode::Global_Hard_Bool || GameMode::Global_Easy_Bool);
  EXPECT_FALSE(GameMode::Global_VorovUv_Game_Bool || GameMode::Global_Block_Game_Bool ||
               GameMode::Global_Breaker_Game_Bool || GameMode::Global_Block_Bomb_Game_Bool ||
               GameMode::Global_Match3_Bool);
  EXPECT_FALSE(sound::SoundController::isSound);
  EXPECT_EQ(settings().getInt("CheckOldSavedFiles_01"), 1);
  EXPECT_FALSE(shown("age_menu"));  // asked only after agreeing
  // A second frame gives advertising another chance to start, so that its staying off is due to
  // the missing agreement and not to the check coming too early.
  world->step();
  EXPECT_FALSE(sdk->initialized());  // never agreed: no advertising
}

// At 25 seconds, past the twenty of the launch window, opening the screen counts as a return from
// a game. Difficulty and sound are the player's choice and stay; the game flags are still cleared,
// so the next play button starts from none.
TEST_F(MainMenuTest, ReturnAfterTwentySecondsKeepsDifficultyAndSound) {
  launch(25.0);
  agreedBefore();
  GameMode::Set_Hard_State();
  GameMode::Set_Block_Game_Global_State();
  GameMode::Global_Block_Bomb_Game_Bool = true;
  sound::SoundController::isSound = true;
  openAndStep();
  EXPECT_TRUE(GameMode::Global_Hard_Bool);
  EXPECT_FALSE(GameMode::Global_Classic_Bool);
  EXPECT_TRUE(sound::SoundController::isSound);
  EXPECT_FALSE(GameMode::Global_Block_Game_Bool || GameMode::Global_Block_Bomb_Game_Bool);
  world->step();
  EXPECT_FALSE(sdk->initialized());  // started at launch only, not on a later visit
}

// Two seconds still counts as a launch. With the agreement already stored the terms panel stays
// away and the first step starts the adverts.
TEST_F(MainMenuTest, AgreedEarlierStartsAdvertisingOnTheFirstFrame) {
  launch(2.0);
  agreedBefore();
  openAndStep();
  EXPECT_FALSE(shown("terms_menu"));
  EXPECT_TRUE(sdk->initialized());
}

// The first launch deletes the app's own save files left in the data folder,
// and nothing else: not a file of another name, not a sub-folder, not what a
// link points at.
TEST_F(MainMenuTest, FirstLaunchCleanUpDeletesOnlyTheAppsOwnFilesOnce) {
  launch();
  const std::string dir = engine().data().dir();
  // One finished save and one ".tmp" file: both carry the app's own save name and both must go.
  writeDataFile("saveFile_block_classic");
  writeDataFile("saveFile_breaker_hard.tmp");
  const std::string other = writeDataFile("results.csv");
  fs::create_directories(dir + "/keep");
  std::ofstream(dir + "/keep/inner") << "x";
  testing_support::TempDir outside;
  const std::string target = outside.path + "/precious";
  std::ofstream(target) << "x";
  // The link is named like a save, so the name alone would match. Neither the link nor the file it
  // points at may be deleted.
  fs::create_symlink(target, dir + "/saveFile_vorovUv_match3_easy");
  openAndStep();
  EXPECT_FALSE(fs::exists(dir + "/saveFile_block_classic"));
  EXPECT_FALSE(fs::exists(dir + "/saveFile_breaker_hard.tmp"));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::exists(dir + "/keep/inner"));
  EXPECT_TRUE(fs::exists(target));  // a link is never followed out of the folder
  EXPECT_TRUE(fs::is_symlink(dir + "/saveFile_vorovUv_match3_easy"));
  EXPECT_EQ(settings().getInt("CheckOldSavedFiles_01"), 1);

  launch();  // the next launch keeps everything
  // A name of the kind the first launch deleted; it survives because the profile is no longer new.
  const std::string later = writeDataFile("saveFile_block_easy");
  openAndStep();
  EXPECT_TRUE(fs::exists(later));
}

TEST_F(MainMenuTest, DataFolderThatIsALinkIsNeverCleanedUp) {
  testing_support::TempDir elsewhere;
  const std::string kept = elsewhere.path + "/saveFile_block_classic";
  std::ofstream(kept) << "x";
  fs::create_directories(profile.path);
  // The link has to be in place before launch(), so that the engine takes it as its data folder.
  // The clean-up then refuses the whole folder, logs why and still sets its mark, while the save
  // behind the link stays.
  fs::create_directory_symlink(elsewhere.path, profile.path + "/data");
  launch();
  openAndStep();
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_EQ(settings().getInt("CheckOldSavedFiles_01"), 1);
  bool logged = false;
  for (const auto& l : engine().log().lines())
    logged |= l.find("not a real folder") != std::string::npos;
  EXPECT_TRUE(logged);
}

// Only a profile that never had a settings file is a first launch: a settings
// file in any state, without the clean-up's mark or with a damaged one, means
// the saves are the player's, and every one stays.
TEST_F(MainMenuTest, NoCleanUpUnlessNoSettingsFileEverExisted) {
  // Each entry puts one state of the settings file, or of a copy beside it, into a new profile.
  // They cover text that does not parse, the mark stored as a string or as 1.0, an empty file, a
  // folder, a link to the endless /dev/zero, and profiles where only a ".damaged" or ".bak" copy
  // is left.
  const std::vector<std::function<void(const std::string&)>> settingsFiles = {
      [](const std::string& p) { std::ofstream(p) << "{\"BlockHiScore\": 900}x"; },
      [](const std::string& p) { std::ofstream(p) << "{\"CheckOldSavedFiles_01\": \"1\"}"; },
      [](const std::string& p) { std::ofstream(p) << "{\"CheckOldSavedFiles_01\": 1.0}"; },
      [](const std::string& p) { std::ofstream(p) << ""; },
      [](const std::string& p) { std::ofstream(p) << "{}"; },
      [](const std::string& p) { fs::create_directories(p); },
      [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
      [](const std::string& p) { std::ofstream(p + ".damaged") << "an earlier run's damage"; },
      // Only a later copy kept aside: the first was cleared away by hand.
      [](const std::string& p) { std::ofstream(p + ".damaged.3") << "an earlier run's damage"; },
      [](const std::string& p) { std::ofstream(p + ".bak") << "{\"BlockHiScore\": 900}"; },
  };
  for (size_t i = 0; i < settingsFiles.size(); ++i) {
    SCOPED_TRACE(i);
    // The world of the previous pass goes before its profile folder is removed, so no engine is
    // still using the files. The folder and the save are then made by hand, because both must
    // exist before launch().
    world.reset();
    fs::remove_all(profile.path);
    fs::create_directories(profile.path + "/data");
    const std::string save = profile.path + "/data/saveFile_block_classic";
    std::ofstream(save) << "a game in progress";
    settingsFiles[i](profile.path + "/settings.json");
    launch();
    openAndStep();
    EXPECT_TRUE(fs::exists(save));
    // The mark is set even though nothing was cleaned, whatever state the settings were in.
    EXPECT_EQ(settings().getInt("CheckOldSavedFiles_01"), 1);
  }
}

// The folder is removed between launch and opening, so the clean-up finds nothing to go through.
// It must log that and carry on, with the mark set as usual.
TEST_F(MainMenuTest, MissingDataFolderIsLoggedAndSkipped) {
  launch();
  fs::remove_all(engine().data().dir());
  openAndStep();
  EXPECT_TRUE(engine().log().contains("not exist"));
  EXPECT_EQ(settings().getInt("CheckOldSavedFiles_01"), 1);
}

// Each play button sets its variant's flags and names at the chosen difficulty.
TEST_F(MainMenuTest, PlayButtonsFollowTheVariantTable) {
  launch();
  agreedBefore();
  openAndStep();
  // Set after opening, which chooses Classic at launch. Easy is index 1 in the table's save names
  // and date keys, hence the [1] in the checks below.
  GameMode::Set_Easy_State();
  for (const mode::VariantInfo& info : mode::variantTable()) {
    ASSERT_TRUE(tap(info.playButton)) << info.playButton;
    mode::Variant v;
    ASSERT_TRUE(mode::currentVariant(v));
    EXPECT_EQ(v, info.variant) << info.playButton;
    auto* button = screen().find(info.playButton)->getComponent<shell::B_Play>();
    EXPECT_EQ(button->loadSceneName_String, info.screen);
    EXPECT_EQ(button->saveFile_Name_String, info.saveFile[1]);
    EXPECT_EQ(button->saveFile_Date_String, info.saveDateKey[1]);
    // No game screen is registered in this world, so the tap fails to open one and stays on
    // "MainMenu". That is what lets the loop press the next button.
    EXPECT_TRUE(engine().log().contains(std::string("Screen not available: ") + info.screen));
    EXPECT_EQ(screen().name(), "MainMenu");
  }
}

TEST_F(MainMenuTest, PlayWithoutSaveOpensTheGameAtOnce) {
  launch();
  agreedBefore();
  bool built = false;
  engine().registry().addScreen("BreakerGame", [&](eng::Screen&) { built = true; });
  openAndStep();
  // Left over from an earlier resume. Starting without a save must clear it, or the game would be
  // told to load one.
  mode::LoadGame_bool = true;
  ASSERT_TRUE(tap("b_play_breaker_gr"));
  EXPECT_TRUE(built);
  EXPECT_EQ(screen().name(), "BreakerGame");
  EXPECT_FALSE(mode::LoadGame_bool);
}

class ResumePromptTest : public MainMenuTest {
 protected:
  // Hard Block Bomb saved by the game, its date stored as the game does.
  void saveHardBlockBomb() {
    path = writeDataFile("saveFile_block_bomb_hard");
    // The prompt is offered when this stored text equals the file's last write time, so the file
    // is written first and its time read afterwards.
    settings().setString("File_Save_DateTime_block_bomb_hard", engine().data().lastWriteText(path));
  }
  void SetUp() override {
    MainMenuTest::SetUp();
    launch();
    agreedBefore();
    // An empty screen is enough: it lets a play button really leave "MainMenu", which the tests
    // use to tell a started game from a prompt.
    engine().registry().addScreen("BlockGame", [](eng::Screen&) {});
    openAndStep();  // the clean-up has run, so the save survives
    // After opening, since a launch resets the difficulty to Classic and the Hard save would then
    // not be looked for.
    GameMode::Set_Hard_State();
  }
  std::string path;
};

// The prompt holds the game back: the screen is still "MainMenu" until Yes is tapped. Yes then
// opens the game with LoadGame_bool set, which tells it to resume.
TEST_F(ResumePromptTest, MatchingSaveAsksWithTheVariantsText) {
  saveHardBlockBomb();
  ASSERT_TRUE(tap("b_play_block_bomb_gr"));
  EXPECT_TRUE(shown("load_game_menu"));
  EXPECT_EQ(controller().Load_Game_Text->text, "HARD BLOCK BOMB GAME?");
  EXPECT_EQ(screen().name(), "MainMenu");
  ASSERT_TRUE(tap("b_load_menu_yes_gr"));
  EXPECT_EQ(screen().name(), "BlockGame");
  EXPECT_TRUE(mode::LoadGame_bool);
}

// Declining differs from Yes in the flag alone: the same screen opens with LoadGame_bool false,
// and the save is not deleted.
TEST_F(ResumePromptTest, NoStartsAfreshAndKeepsTheFile) {
  saveHardBlockBomb();
  ASSERT_TRUE(tap("b_play_block_bomb_gr"));
  ASSERT_TRUE(tap("b_load_menu_no_gr"));
  EXPECT_EQ(screen().name(), "BlockGame");
  EXPECT_FALSE(mode::LoadGame_bool);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(ResumePromptTest, TouchedOrUndatedSaveIsIgnored) {
  saveHardBlockBomb();
  // One second is enough to make the file's time differ from the stored text, so the save no
  // longer counts as the game's own and a new game starts without asking.
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
  ASSERT_TRUE(tap("b_play_block_bomb_gr"));
  EXPECT_FALSE(shown("load_game_menu"));
  EXPECT_EQ(screen().name(), "BlockGame");
  EXPECT_FALSE(mode::LoadGame_bool);
}

// Save names include the difficulty, so with Easy chosen the Hard file is not the one looked for.
TEST_F(ResumePromptTest, SaveOfAnotherDifficultyIsNotOffered) {
  saveHardBlockBomb();
  GameMode::Set_Easy_State();
  ASSERT_TRUE(tap("b_play_block_bomb_gr"));
  EXPECT_FALSE(shown("load_game_menu"));
  EXPECT_EQ(screen().name(), "BlockGame");
}

TEST(ResumeText, FollowsTheFlagsAndKeepsTextWithoutAChoice) {
  // No fixture here, so flags left by an earlier test in the same process are cleared by hand.
  shell_test::resetFlags();
  testing_support::TestWorld world;
  world.open("MainMenu", shell::buildMainMenu);
  auto& c = *world.screen().findComponent<StartGameController>();
  c.Load_Game_Text->text = "before";
  c.Assign_Load_Game_String();  // no game flag: unchanged
  EXPECT_EQ(c.Load_Game_Text->text, "before");
  GameMode::Set_VorovUv_Game_Global_State();
  c.Assign_Load_Game_String();  // no difficulty: unchanged
  EXPECT_EQ(c.Load_Game_Text->text, "before");
  GameMode::Set_Easy_State();
  c.Assign_Load_Game_String();
  EXPECT_EQ(c.Load_Game_Text->text, "EASY BRICK UP MATCH3 GAME?");
  // Easy is still set from above, and the flags are now written directly to get a mix of Match3
  // with bomb and Classic with Easy. The text shows which of each pair wins.
  GameMode::Set_Block_Game_Global_State();
  GameMode::Global_Match3_Bool = true;
  GameMode::Global_Block_Bomb_Game_Bool = true;  // Match3 is tested first
  GameMode::Global_Classic_Bool = true;          // and Classic before Easy
  c.Assign_Load_Game_String();
  EXPECT_EQ(c.Load_Game_Text->text, "CLASSIC BLOCK MATCH3 GAME?");
}

// The marker follows the chosen difficulty while the menu is open and goes to its spawn position
// when it closes. Closing, by button or by Escape, must not change the difficulty.
TEST_F(MainMenuTest, DifficultyMenuMovesTheMarkerAndKeepsOpen) {
  launch();
  agreedBefore();
  openAndStep();
  auto* gameMode = screen().findComponent<GameMode>();
  eng::Object* marker = gameMode->GameMode_marker.get();
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(tap("b_mode_menu_gr"));
  EXPECT_TRUE(shown("mode_menu"));
  EXPECT_EQ(marker->position(), gameMode->Marker_Position_Classic);
  ASSERT_TRUE(tap("b_mode_hard_gr"));
  EXPECT_TRUE(GameMode::Global_Hard_Bool);
  EXPECT_FALSE(GameMode::Global_Classic_Bool);
  EXPECT_EQ(marker->position(), gameMode->Marker_Position_Hard);
  ASSERT_TRUE(tap("b_mode_easy_gr"));
  EXPECT_EQ(marker->position(), gameMode->Marker_Position_Easy);
  EXPECT_TRUE(shown("mode_menu"));
  ASSERT_TRUE(tap("b_close_mode_menu_gr"));
  EXPECT_FALSE(shown("mode_menu"));
  EXPECT_EQ(marker->position(), gameMode->Marker_Position_Spawn);
  EXPECT_TRUE(GameMode::Global_Easy_Bool);
  // Escape closes the open menu as its close button does, and does nothing more.
  ASSERT_TRUE(tap("b_mode_menu_gr"));
  ASSERT_TRUE(shown("mode_menu"));
  world->host->keyTap(eng::Key::Escape);
  EXPECT_FALSE(shown("mode_menu"));
  EXPECT_EQ(marker->position(), gameMode->Marker_Position_Spawn);
  EXPECT_TRUE(GameMode::Global_Easy_Bool);
  // With the menu already closed, a second Escape must not open it again.
  world->host->keyTap(eng::Key::Escape);
  EXPECT_FALSE(shown("mode_menu"));
}

TEST_F(MainMenuTest, BlockBombAndBlockMatch3NeverLeaveBothFlavoursSet) {
  launch();
  agreedBefore();
  openAndStep();
  // The order goes from Match3 to bomb and back, then through another game to bomb, so each
  // flavour is set over what the one before left. A button that set its own flag without clearing
  // the other would fail at the second tap.
  const char* order[] = {"b_play_block_match3_gr", "b_play_block_bomb_gr", "b_play_block_match3_gr",
                         "b_play_vorovUv_match3_gr", "b_play_block_bomb_gr"};
  for (const char* button : order) {
    ASSERT_TRUE(tap(button)) << button;
    EXPECT_FALSE(GameMode::Global_Block_Bomb_Game_Bool && GameMode::Global_Match3_Bool) << button;
  }
  EXPECT_TRUE(GameMode::Global_Block_Bomb_Game_Bool);
  EXPECT_TRUE(GameMode::Global_Block_Game_Bool);
  EXPECT_FALSE(GameMode::Global_VorovUv_Game_Bool);
}

}  // namespace
