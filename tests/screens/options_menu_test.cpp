// The in-game options menu against small stand-in game controllers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render.h"
#include "engine/services.h"
#include "mode/game_mode.h"
#include "screens/options_menu.h"
#include "screens/options_menu_host.h"
#include "screens/screens.h"
#include "shell/how_to_play.h"
#include "sound/sound_controller.h"
#include "tests/support/test_host.h"

using eng::Object;
using eng::Screen;
using mode::GameMode;
using screens::OptionsMenuHost;
using testing_support::TestWorld;

namespace {

// A VorovUv-like controller: the pausing branch over a pause flag and a restart count.
struct PausingGame : eng::Component, screens::PausingOptionsMenuHost {
  eng::Ref<Object> canvas;
  // The tests read this flag to see that a button reached the controller through the pausing host.
  // The host sets it through setMenuPaused, and a restart clears it.
  bool isPaused = false;
  bool running = true;
  int restarts = 0;
  Game optionsMenuGame() const override { return Game::VorovUv; }
  Object* optionsMenuCanvas() const override { return canvas.get(); }
  bool optionsMenuKeysEnabled() const override { return running; }
  void setMenuPaused(bool on) override { isPaused = on; }
  // A restart has to end the freeze by itself: it puts the time scale back to 1 and drops the
  // pause flag. The retry test checks both afterwards, along with the count.
  void restartFromMenu() override {
    ++restarts;
    engine().time().timeScale = 1;
    isPaused = false;
  }
};

// Records which game's branch ran.
struct RecordingGame : eng::Component, OptionsMenuHost {
  Game game = Game::Block;
  // This points at a vector owned by one pass of the test's loop. It must be set before a button
  // is tapped, because note() uses it without a null check, and it must not be used once that pass
  // is over.
  std::vector<std::string>* calls = nullptr;
  eng::Ref<Object> canvas;
  Game optionsMenuGame() const override { return game; }
  Object* optionsMenuCanvas() const override { return canvas.get(); }
  // Entries have the form game:action, for example "Block:open", so one list shows which branch
  // ran, what it was asked to do and in what order.
  void note(const char* what) { calls->push_back(std::string(name()) + ":" + what); }
  const char* name() const {
    return game == Game::Block ? "Block" : game == Game::Breaker ? "Breaker" : "VorovUv";
  }
  void Options_Menu_Open() override { note("open"); }
  void Options_Menu_Close() override { note("close"); }
  void Options_Menu_Home() override { note("home"); }
  void Options_Menu_Retry() override { note("retry"); }
};

// The game flags and the sound flag are static and would carry over from one test to the next, so
// they are reset before each test, and the screens' state is reset again afterwards.
struct MenuWorld : ::testing::Test {
  void SetUp() override {
    screens::resetProcessState();
    sound::SoundController::resetProcessState();
    w.engine->time().timeScale = 1;
    // The home button needs a screen to go to. An empty one is enough, since only its name is
    // checked.
    w.engine->registry().addScreen("MainMenu", [](Screen&) {});
  }
  void TearDown() override { screens::resetProcessState(); }

  // A game screen with the menu on its UI layer and a pausing controller.
  void openPausingGame() {
    // The buttons pick their controller by these flags, so the flag set here has to match the
    // Game::VorovUv that PausingGame answers with.
    GameMode::Set_VorovUv_Game_Global_State();
    w.open("Game", [this](Screen& s) {
      auto* ui = s.createObject("ui");
      ui->addComponent<eng::Canvas>();
      menu = screens::buildOptionsMenu(s, ui);
      game = s.createObject("controller")->addComponent<PausingGame>();
      // The controller reports this object as its menu canvas, so the menu has to be built before
      // the controller can be given it.
      game->canvas = menu.menu;
    });
  }
  // Passing true makes the search include hidden objects. The helpers below need that, as they use
  // the result at once and one of the two home objects is normally switched off.
  Object* find(const char* name) { return w.screen().find(name, true); }
  // Whichever of the two is shown while the menu is open.
  bool homeBlocked() {
    // Both objects are checked, so a half-finished switch, with both shown or neither, makes
    // homeBlocked() and homeUsable() both false.
    return find(screens::kHomeBlockedName)->activeSelf() &&
           !find(screens::kHomeButtonName)->activeSelf();
  }
  bool homeUsable() {
    return !find(screens::kHomeBlockedName)->activeSelf() &&
           find(screens::kHomeButtonName)->activeSelf();
  }

  TestWorld w;
  screens::OptionsMenuObjects menu;
  // The screen owns the controller and the menu objects. Each call of openPausingGame() replaces
  // these pointers, and older copies must not be used after it.
  PausingGame* game = nullptr;
};

TEST_F(MenuWorld, OpeningFreezesTheGameAndClosingResumesIt) {
  openPausingGame();
  w.step(10);
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  EXPECT_TRUE(menu.menu->activeSelf());
  EXPECT_TRUE(game->isPaused);
  EXPECT_EQ(w.engine->time().timeScale, 0);

  ASSERT_TRUE(w.host->tap(screens::kCloseButtonName));
  EXPECT_FALSE(menu.menu->activeSelf());
  EXPECT_FALSE(game->isPaused);
  EXPECT_EQ(w.engine->time().timeScale, 1);
}

// The wait is measured on the screen's own clock. It reads about 3 at the first opening, still
// about 3 after ten seconds in the menu, and about 10 at the last opening, which is past 6.5. If
// menu time counted, the second opening would already see 13 and free the button.
TEST_F(MenuWorld, HomeIsBlockedForTheFirstSixAndAHalfGameSecondsNotCountingMenuTime) {
  openPausingGame();
  w.host->runSeconds(3);
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  EXPECT_TRUE(homeBlocked());

  // Ten real seconds in the frozen menu add nothing to the game clock.
  w.host->runSeconds(10);
  // The margin of 0.1 leaves room for the few frames that the taps themselves take.
  EXPECT_LT(w.screen().clock(), 3.1);
  ASSERT_TRUE(w.host->tap(screens::kCloseButtonName));
  // The choice between picture and button is made when the options button is pressed, so the menu
  // is closed and opened again to have it made anew.
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  EXPECT_TRUE(homeBlocked());
  // A tap on the blocked picture's spot reaches nothing.
  ASSERT_FALSE(w.host->tap(screens::kHomeButtonName));

  ASSERT_TRUE(w.host->tap(screens::kCloseButtonName));
  w.host->runSeconds(7);
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  EXPECT_TRUE(homeUsable());
  ASSERT_TRUE(w.host->tap(screens::kHomeButtonName));
  w.step();
  EXPECT_EQ(w.engine->screen()->name(), "MainMenu");
  // Leaving through Home has to lift the freeze as well, or the main menu would start with its
  // time standing still.
  EXPECT_EQ(w.engine->time().timeScale, 1);
}

TEST_F(MenuWorld, AGameOpeningItsMenuByItselfLeavesTheHomeButtonAsItWas) {
  openPausingGame();
  // Eight seconds is past the blocking time, so the tap below settles on the usable button. That
  // state must survive an opening that does not go through the options button.
  w.host->runSeconds(8);
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  ASSERT_TRUE(w.host->tap(screens::kCloseButtonName));
  ASSERT_TRUE(homeUsable());
  game->Options_Menu_Open();  // as around an app pause: no home test
  EXPECT_TRUE(homeUsable());
}

TEST_F(MenuWorld, RetryHidesTheMenuAndRestartsTheGame) {
  openPausingGame();
  w.host->runSeconds(1);
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  // Only one second has been played, so this also shows that Retry is not held back the way Home
  // is.
  ASSERT_TRUE(w.host->tap(screens::kRetryButtonName));
  EXPECT_FALSE(menu.menu->activeSelf());
  EXPECT_EQ(game->restarts, 1);
  EXPECT_FALSE(game->isPaused);
  EXPECT_EQ(w.engine->time().timeScale, 1);
}

TEST_F(MenuWorld, EscapeAndBackOpenAClosedMenuAndCloseAnOpenOne) {
  openPausingGame();
  w.step(5);
  // The second tap of each key arrives while the time scale is 0, so reading the keys must not
  // depend on game time moving.
  for (eng::Key k : {eng::Key::Escape, eng::Key::Back}) {
    w.host->keyTap(k);
    EXPECT_TRUE(menu.menu->activeSelf()) << eng::keyName(k);
    EXPECT_EQ(w.engine->time().timeScale, 0);
    w.host->keyTap(k);
    EXPECT_FALSE(menu.menu->activeSelf()) << eng::keyName(k);
    EXPECT_EQ(w.engine->time().timeScale, 1);
  }
  // After the game has ended the keys leave the menu alone.
  game->running = false;
  // The controller now answers false to optionsMenuKeysEnabled(), which is what keeps the key from
  // opening the menu.
  w.host->keyTap(eng::Key::Escape);
  EXPECT_FALSE(menu.menu->activeSelf());
}

// Three recording controllers share one screen, and the flags alone decide which of them hears the
// buttons. With VorovUv and Block both set, for example, Block is asked first and VorovUv hears
// nothing.
TEST_F(MenuWorld, EachButtonActsForTheFirstGameFlagSetInTheOrderBlockBreakerVorovUv) {
  struct Case {
    bool vorovUv, block, breaker;
    const char* expected;  // game whose branch runs, or "" for none
  };
  const Case cases[] = {
      {true, false, false, "VorovUv"}, {false, true, false, "Block"},
      {false, false, true, "Breaker"}, {true, true, false, "Block"},
      {true, false, true, "Breaker"},  {false, false, false, ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> calls;
    // The flags are written directly because some rows need two games set at once, or none.
    GameMode::Global_VorovUv_Game_Bool = c.vorovUv;
    GameMode::Global_Block_Game_Bool = c.block;
    GameMode::Global_Breaker_Game_Bool = c.breaker;
    w.open("Game", [&](Screen& s) {
      auto* ui = s.createObject("ui");
      ui->addComponent<eng::Canvas>();
      menu = screens::buildOptionsMenu(s, ui);
      // VorovUv is created first although it comes last in the order of the flags. A menu that
      // simply took the first controller it found would therefore fail the rows that expect Block
      // or Breaker.
      for (auto g : {OptionsMenuHost::Game::VorovUv, OptionsMenuHost::Game::Block,
                     OptionsMenuHost::Game::Breaker}) {
        auto* r = s.createObject("controller")->addComponent<RecordingGame>();
        r->game = g;
        r->calls = &calls;
        r->canvas = menu.menu;
      }
    });
    w.host->runSeconds(7);  // past the home blocking
    ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
    // Without this the three buttons below would stay hidden with their canvas and the taps would
    // miss.
    menu.menu->setActive(true);  // the recording branches show nothing themselves
    for (const char* b :
         {screens::kCloseButtonName, screens::kHomeButtonName, screens::kRetryButtonName})
      ASSERT_TRUE(w.host->tap(b)) << b;
    std::vector<std::string> expected;
    // The row without a game flag expects an empty list: its taps still land, but no controller
    // may hear them. The fourth row expects "Block:open", "Block:close", "Block:home" and
    // "Block:retry", with the open coming from the options button above.
    if (*c.expected)
      for (const char* what : {"open", "close", "home", "retry"})
        expected.push_back(std::string(c.expected) + ":" + what);
    EXPECT_EQ(calls, expected) << "expected " << c.expected;
  }
}

TEST_F(MenuWorld, WithNoGameFlagTheOptionsButtonOnlyBlocksOrFreesHome) {
  w.open("Game", [&](Screen& s) {
    auto* ui = s.createObject("ui");
    ui->addComponent<eng::Canvas>();
    menu = screens::buildOptionsMenu(s, ui);
  });
  // Only a moment has passed on the screen's clock, so the home check must come out as blocked.
  w.step();
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  EXPECT_FALSE(menu.menu->activeSelf());
  // activeSelf() tells an object's own switch, so the pair can be read even though the canvas
  // around it is hidden.
  EXPECT_TRUE(menu.homeBlocked->activeSelf());
  EXPECT_FALSE(menu.homeButton->activeSelf());
}

// Counts what the sound switch asks of the audio output.
struct CountingAudio : eng::AudioOut {
  int prepares = 0;
  void play(const std::string&, float) override {}
  void prepare() override { ++prepares; }
};

TEST_F(MenuWorld, SoundSwitchTogglesOnPressAndItsPicturesFollowTheFlagOnEveryScreen) {
  CountingAudio audio;
  // The counter is put in place before the screen is built, so a call to prepare() while the menu
  // is being set up would be counted too.
  w.engine->setAudio(&audio);
  openPausingGame();
  w.host->runSeconds(1);
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  auto onShown = [&] { return find("sound_on")->activeSelf() && !find("sound_off")->activeSelf(); };
  auto offShown = [&] {
    return !find("sound_on")->activeSelf() && find("sound_off")->activeSelf();
  };
  ASSERT_FALSE(sound::SoundController::isSound);
  EXPECT_TRUE(offShown());

  // The press alone toggles, before any release.
  EXPECT_EQ(audio.prepares, 0) << "the device is readied before sound is on";
  // A tap would join press and release. Sending the press alone shows which of the two flips the
  // flag, and the release further down must not flip it back.
  w.host->press(w.screen().toScreen(*menu.soundButton));
  w.step();
  EXPECT_TRUE(sound::SoundController::isSound);
  EXPECT_TRUE(onShown());
  EXPECT_EQ(audio.prepares, 1) << "switching sound on readies the audio output";
  w.host->release();
  w.step();
  EXPECT_TRUE(sound::SoundController::isSound);

  // A new screen shows the flag as it stands.
  openPausingGame();
  // The flag is static and outlives the screen, so the new pictures have to be set from it, not
  // from a default.
  EXPECT_TRUE(onShown());
  w.step();
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  ASSERT_TRUE(w.host->tap(screens::kSoundButtonName));
  EXPECT_FALSE(sound::SoundController::isSound);
  EXPECT_TRUE(offShown());
  EXPECT_EQ(audio.prepares, 1) << "switching off asks nothing of it";
  openPausingGame();
  EXPECT_TRUE(offShown());
  // The counter is local to this test while the engine belongs to the fixture and lives longer, so
  // the engine must let go of the pointer before the body ends.
  w.engine->setAudio(nullptr);
}

}  // namespace

// HOW TO PLAY from the menu opens on the game's own page, over the menu; the
// back key closes only the page, and then the menu as before.
TEST_F(MenuWorld, HowToPlayOpensOverTheMenuAndTheBackKeyClosesOnlyIt) {
  openPausingGame();
  w.step(10);
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  ASSERT_TRUE(w.host->tap(shell::kHelpOpenName));
  auto* help = w.screen().findComponent<shell::HowToPlay>();
  ASSERT_TRUE(help && help->isOpen());
  EXPECT_EQ(help->page(), shell::HelpPage::VorovUv);
  // The menu's buttons lie under the page: a tap there does nothing.
  w.host->tap(screens::kRetryButtonName);
  EXPECT_EQ(game->restarts, 0);

  w.host->keyTap(eng::Key::Escape);
  EXPECT_FALSE(help->isOpen());
  EXPECT_TRUE(menu.menu->activeSelf());
  EXPECT_TRUE(game->isPaused);
  w.host->keyTap(eng::Key::Escape);
  EXPECT_FALSE(menu.menu->activeSelf());
  EXPECT_FALSE(game->isPaused);

  // A menu closed under the page (the end of a game closes it) opens again
  // without it.
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  ASSERT_TRUE(w.host->tap(shell::kHelpOpenName));
  game->closeOptionsMenuForGameOver();
  EXPECT_FALSE(help->isOpen());
  ASSERT_TRUE(w.host->tap(screens::kOptionsButtonName));
  EXPECT_TRUE(menu.menu->activeSelf());
  EXPECT_FALSE(help->isOpen());
}
