// The "GameOver" screen: scores and the new best, the shared retry counter and
// the rate prompt, rating, and the rate screen's close button.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "engine/config.h"
#include "engine/focus.h"
#include "engine/render.h"
#include "engine/replay.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "screens/game_over_controller.h"
#include "screens/game_over_screen.h"
#include "screens/screens.h"
#include "shell/score_board.h"
#include "shell/score_table.h"
#include "sound/sound_controller.h"
#include "tests/support/test_host.h"

using eng::Screen;
using mode::GameMode;
using testing_support::TestWorld;

namespace {

// Shared setup for the game-over flow. Mode flags, sound switches and screen state are
// process-wide, so they are reset on both sides of each test.
struct GameOverWorld : ::testing::Test {
  void SetUp() override {
    screens::resetProcessState();
    sound::SoundController::resetProcessState();
    auto& r = w.engine->registry();
    screens::registerAll(r);
    // Empty screens are enough for the destinations, because the tests only look at the name of
    // the screen that becomes current.
    for (const char* s : {"MainMenu", "VorovUvGame", "BlockGame", "BreakerGame"})
      r.addScreen(s, [](Screen&) {});
  }
  void TearDown() override {
    screens::resetProcessState();
    sound::SoundController::resetProcessState();
  }

  eng::Settings& settings() { return w.engine->settings(); }
  // Opens "GameOver" and runs its first frame.
  void openGameOver() {
    w.engine->openScreen("GameOver");
    w.step();
  }
  std::string text(const char* name) {
    return w.screen().find(name, true)->getComponent<eng::TextLabel>()->text;
  }
  // The second argument lets find() return inactive objects too. Without it, asking about a hidden
  // cup or firework would yield null instead of false.
  bool active(const char* name) { return w.screen().find(name, true)->activeSelf(); }
  bool fireworksShown() { return active("salut_01") && active("salut_02") && active("salut_03"); }
  // Taps a button of the current screen and lets the screen change happen.
  std::string tapAndLand(const char* button) {
    // A tap only requests the screen change, which takes effect in the following frame, so the
    // name is read after a step.
    EXPECT_TRUE(w.host->tap(button)) << button;
    w.step();
    return w.engine->screen()->name();
  }

  TestWorld w;
};

TEST_F(GameOverWorld, OnlyAStrictlyGreaterScoreIsANewBest) {
  struct Case {
    int stored;  // -1: never written
    int score;   // -1: "ScoreTmp" never written
    bool newBest;
    const char* scoreText;
    const char* bestText;
  };
  const Case cases[] = {
      {500, 500, false, "500", "500"},  // equal is not a new best
      {-1, 120, true, "120", "120"},    // first positive score
      {-1, 0, false, "0", "0"},         // nothing to celebrate
      {-1, -1, false, "0", "0"},        // "ScoreTmp" missing reads 0
      {900, 300, false, "300", "900"},  // a lower score keeps the best
      {900, 901, true, "901", "901"},
  };
  for (const auto& c : cases) {
    // Wipes what the previous row saved, so that -1 really means a key that was never written.
    settings().deleteAll();
    // Together with the Match3 flag this selects the key "VorovUvMatch3HiScore", which the row
    // seeds and the last check reads back.
    GameMode::Set_VorovUv_Game_Global_State();
    GameMode::Global_Match3_Bool = true;
    if (c.stored >= 0) settings().setInt("VorovUvMatch3HiScore", c.stored);
    if (c.score >= 0) settings().setInt(mode::keys::ScoreTmp, c.score);
    openGameOver();
    SCOPED_TRACE(std::to_string(c.stored) + " vs " + std::to_string(c.score));
    EXPECT_EQ(text("score_GameOver_Text"), c.scoreText);
    EXPECT_EQ(text("hiScore_GameOver_Text"), c.bestText);
    EXPECT_EQ(active("kubok_new_best"), c.newBest);
    EXPECT_EQ(active("kubok"), !c.newBest);
    EXPECT_EQ(fireworksShown(), c.newBest);
    // A new best is written back to the settings, and otherwise the stored value must not move. A
    // row that stored nothing has -1, which becomes the 0 that a missing key reads as.
    EXPECT_EQ(settings().getInt("VorovUvMatch3HiScore"),
              c.newBest ? c.score : std::max(c.stored, 0));
  }
}

TEST_F(GameOverWorld, ALongBestScoreNeverRunsIntoItsCaptionNorLeavesThePanel) {
  // The largest 32-bit value has ten digits, the widest text a stored best can produce here.
  for (int best : {0, 1234567, std::numeric_limits<int32_t>::max()}) {
    GameMode::Set_Block_Game_Global_State();
    settings().setInt("BlockHiScore", best);
    openGameOver();
    auto* caption = w.screen().find("best_caption", true)->getComponent<eng::TextLabel>();
    auto* value = w.screen().find("hiScore_GameOver_Text", true)->getComponent<eng::TextLabel>();
    ASSERT_EQ(value->text, std::to_string(best));
    // The geometry below depends on these alignments: only a right-aligned caption ends at its x
    // position, and only a left-aligned value starts there.
    ASSERT_EQ(caption->align, eng::TextLabel::Align::Right);
    ASSERT_EQ(value->align, eng::TextLabel::Align::Left);
    const float captionEnd = caption->object().localPosition.x;
    const float valueStart = value->object().localPosition.x;
    EXPECT_GT(valueStart - captionEnd, 0.2f) << best;
    // The row is centred on the panel; at under half the line height a glyph,
    // the texts stay inside it.
    const float valueEnd =
        valueStart + 0.5f * value->fontSize * static_cast<float>(value->text.size());
    // Mirrors the estimate for the value: half the font size for each character. Ten digits
    // therefore take 5 x fontSize to the right of valueStart, and the caption extends the same way
    // to the left of its end.
    const float captionStart =
        captionEnd - 0.5f * caption->fontSize * static_cast<float>(caption->text.size());
    auto* panel = w.screen().find("score_panel", true)->getComponent<eng::SpriteRenderer>();
    EXPECT_LT(valueEnd, panel->size.x / 2) << best;
    EXPECT_GT(captionStart, -panel->size.x / 2) << best;
  }
}

TEST_F(GameOverWorld, TheFireworkSoundPlaysOnANewBestOnlyWithSoundOn) {
  for (bool soundOn : {true, false}) {
    sound::SoundController::isSound = soundOn;
    // Without this the best of 40 saved in the first pass would equal the second score, and an
    // equal score lights no fireworks.
    settings().deleteAll();
    GameMode::Set_Breaker_Game_Global_State();
    settings().setInt(mode::keys::ScoreTmp, 40);
    // The sound list keeps growing across both passes, so only entries from this index on belong
    // to the current one.
    const size_t before = w.engine->sounds().size();
    openGameOver();
    w.step();  // the play routine plays on the next frame
    EXPECT_TRUE(fireworksShown());
    size_t salut = 0;
    for (size_t i = before; i < w.engine->sounds().size(); ++i)
      salut += w.engine->sounds()[i].clip == "SoundSalut";
    EXPECT_EQ(salut, soundOn ? 1u : 0u) << "sound " << soundOn;
  }
}

// The best is stored as the game ends; its game-over screen celebrates it each
// time it opens (again after the game was watched), until the next game ends.
TEST_F(GameOverWorld, AGameOverOpenedAgainShowsItsNewBestUntilTheNextGameEnds) {
  using screens::GameOverController;
  GameMode::Set_Block_Game_Global_State();
  settings().setInt("BlockHiScore", 100);
  settings().setInt(mode::keys::ScoreTmp, 250);
  ASSERT_TRUE(GameOverController::commitBestScore(*w.engine, "BlockHiScore", 250));
  for (int visit = 1; visit <= 3; ++visit) {
    openGameOver();
    SCOPED_TRACE("visit " + std::to_string(visit));
    EXPECT_TRUE(active("kubok_new_best"));
    EXPECT_TRUE(fireworksShown());
    EXPECT_EQ(text("hiScore_GameOver_Text"), "250");
  }
  // The next game ends on the same score: equal is not a new best.
  EXPECT_FALSE(GameOverController::commitBestScore(*w.engine, "BlockHiScore", 250));
  openGameOver();
  EXPECT_FALSE(active("kubok_new_best"));
  EXPECT_FALSE(fireworksShown());
  EXPECT_EQ(settings().getInt("BlockHiScore"), 250);
}

TEST_F(GameOverWorld, TheBestScoreKeyAndTheTitleFollowTheFlagsAndNoGameMeansPlainBlock) {
  struct Case {
    bool vorovUv, block, breaker, bomb, match3;
    void (*difficulty)();
    const char* key;
    const char* title;  // under the sign: the game and difficulty that ended
  };
  const Case cases[] = {
      {true, false, false, false, true, GameMode::Set_Hard_State, "VorovUvMatch3HiScore",
       "VOROVUV MATCH3 \u00b7 HARD"},
      {false, true, false, false, true, GameMode::Set_Easy_State, "BlockMatch3HiScore",
       "BLOCK MATCH3 \u00b7 EASY"},
      {false, true, false, true, false, GameMode::Set_Classic_State, "BlockBombHiScore",
       "BLOCK BOMB \u00b7 CLASSIC"},
      // Match3 is tested first.
      {false, true, false, true, true, GameMode::Set_Hard_State, "BlockMatch3HiScore",
       "BLOCK MATCH3 \u00b7 HARD"},
      {false, true, false, false, false, GameMode::Set_Easy_State, "BlockHiScore",
       "BLOCK \u00b7 EASY"},
      {false, false, true, false, false, GameMode::Set_Classic_State, "BreakerHiScore",
       "BREAKER \u00b7 CLASSIC"},
      // Repaired to plain Block, with none or all three game flags.
      {false, false, false, true, true, GameMode::Set_Hard_State, "BlockHiScore",
       "BLOCK \u00b7 HARD"},
      {true, true, true, false, false, GameMode::Set_Classic_State, "BlockHiScore",
       "BLOCK \u00b7 CLASSIC"},
  };
  for (const auto& c : cases) {
    GameMode::Global_VorovUv_Game_Bool = c.vorovUv;
    GameMode::Global_Block_Game_Bool = c.block;
    GameMode::Global_Breaker_Game_Bool = c.breaker;
    GameMode::Global_Block_Bomb_Game_Bool = c.bomb;
    GameMode::Global_Match3_Bool = c.match3;
    c.difficulty();
    openGameOver();
    EXPECT_EQ(w.screen().findComponent<screens::GameOverController>()->bestScoreKey, c.key);
    EXPECT_EQ(text("mode_GameOver_Text"), c.title);
  }
  // The repair leaves plain Block set, so retry opens "BlockGame".
  EXPECT_TRUE(GameMode::Global_Block_Game_Bool);
  EXPECT_FALSE(GameMode::Global_Block_Bomb_Game_Bool || GameMode::Global_Match3_Bool);
  EXPECT_EQ(tapAndLand(screens::kRetryName), "BlockGame");
}

// A game of the player's own Breaker levels has the pack's best; a test game
// shows its score and stores none; the built-in best stays as it was.
TEST_F(GameOverWorld, PlayerLevelsKeepTheirOwnBestAndATestStoresNone) {
  GameMode::Set_Breaker_Game_Global_State();
  GameMode::Set_Classic_State();
  settings().setInt("BreakerHiScore", 900);
  struct Case {
    const char* id;
    const char* key;
    int score;
    const char* bestText;
  } cases[] = {{"my_pack", "BreakerPackHiScore_my_pack", 300, "300"}, {"", "", 400, "400"}};
  for (const Case& c : cases) {
    mode::setCustomLevels({"", c.id, "pack"});
    settings().setInt(mode::keys::ScoreTmp, c.score);
    openGameOver();
    EXPECT_EQ(w.screen().findComponent<screens::GameOverController>()->bestScoreKey, c.key);
    EXPECT_EQ(text("hiScore_GameOver_Text"), c.bestText);
    EXPECT_EQ(settings().getInt("BreakerHiScore"), 900);
    EXPECT_FALSE(settings().hasKey(""));
    if (*c.key) {
      EXPECT_EQ(settings().getInt(c.key), c.score);
    }
  }
  mode::clearCustomLevels();
}

TEST_F(GameOverWorld, FiveRetriesReplayAndTheSixthOpensTheRatePromptWhileNeverRated) {
  GameMode::Set_VorovUv_Game_Global_State();
  GameMode::Global_Match3_Bool = true;
  GameMode::Set_Hard_State();
  // The counter goes up with each retry and a value above 5 triggers the prompt. Five retries
  // leave it at 5, and the sixth makes it 6.
  for (int i = 1; i <= 5; ++i) {
    openGameOver();
    EXPECT_EQ(tapAndLand(screens::kRetryName), "VorovUvGame") << "retry " << i;
    EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), i);
  }
  openGameOver();
  EXPECT_EQ(tapAndLand(screens::kRetryName), "RateMenu");
  // The counter is cleared as the prompt opens, so closing it starts a new round of five free
  // retries.
  EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), 0);

  // Closing the prompt goes ahead with the same variant and difficulty, counters untouched.
  EXPECT_EQ(tapAndLand(screens::kCloseRateMenuName), "VorovUvGame");
  EXPECT_TRUE(GameMode::Global_VorovUv_Game_Bool && GameMode::Global_Match3_Bool);
  EXPECT_TRUE(GameMode::Global_Hard_Bool);
  EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), 0);
  // Closing without rating is not taken as a rating, so the prompt can come back later.
  EXPECT_EQ(settings().getInt(mode::keys::RateCount), 0);
}

// WATCH comes first in reading order, yet the keys and the pad start on RETRY:
// a player who ended the game on the keys, or picks them up on this screen,
// plays again with Return or A.
TEST_F(GameOverWorld, ReturnOrAAfterAGameOverRetriesWhileWatchIsOffered) {
  struct Watchable : eng::ReplayTap {
    int watched = 0;
    bool canWatchLast() const override { return true; }
    void watchLast() override { ++watched; }
  } tap;
  w.engine->setReplayTap(&tap);
  GameMode::Set_VorovUv_Game_Global_State();
  GameMode::Global_Match3_Bool = true;
  struct Case {
    const char* what;
    bool keysUsedBefore;  // the highlight is up as the screen opens
    std::function<void()> press;
  };
  const Case cases[] = {
      {"Return as the first key", false, [&] { w.host->keyTap(eng::Key::Return); }},
      {"pad A as the first key", false, [&] { w.host->padTap(eng::PadButton::A); }},
      {"Return after playing on the keys", true, [&] { w.host->keyTap(eng::Key::Return); }},
      {"pad A after playing on the pad", true, [&] { w.host->padTap(eng::PadButton::A); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.keysUsedBefore) {
      w.host->keyTap(eng::Key::Tab);
    } else {  // the last input was the pointer
      w.host->press({1, 1});
      w.step();
      w.host->release();
      w.step();
    }
    openGameOver();
    const std::vector<eng::Object*> order = eng::Focus::candidates(w.screen());
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front()->name, screens::kWatchName);
    if (!c.keysUsedBefore) {
      c.press();  // only brings the highlight up
      EXPECT_EQ(w.engine->screen()->name(), "GameOver");
    }
    ASSERT_NE(w.engine->focus().focused(), nullptr);
    EXPECT_EQ(w.engine->focus().focused()->name, screens::kRetryName);
    c.press();
    w.step();
    EXPECT_EQ(w.engine->screen()->name(), "VorovUvGame");
    EXPECT_EQ(tap.watched, 0);
  }
  w.engine->setReplayTap(nullptr);
}

TEST_F(GameOverWorld, OnceRatedEverySixthRetryResetsTheCounterAndStillReplays) {
  GameMode::Set_Block_Game_Global_State();
  openGameOver();
  // Tapped without tapAndLand(), because rating opens the store link and must leave the current
  // screen as it is.
  ASSERT_TRUE(w.host->tap(screens::kRateName));
  EXPECT_EQ(settings().getInt(mode::keys::RateCount), 1);
  ASSERT_EQ(w.engine->openedUrls().size(), 1u);
  EXPECT_EQ(w.engine->openedUrls().back(), eng::appConfig("link.store"));
  EXPECT_EQ(w.engine->screen()->name(), "GameOver");  // rating stays here

  for (int i = 1; i <= 12; ++i) {
    openGameOver();
    EXPECT_EQ(tapAndLand(screens::kRetryName), "BlockGame") << "retry " << i;
    // The reset still happens on every sixth retry, but a rated player goes straight into the
    // game. Retry 6 leaves 0, retry 7 leaves 1 and retry 12 leaves 0 again.
    EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), i % 6);
  }
}

TEST_F(GameOverWorld, MainMenuPressesFeedTheCounterThatOnlyRetryActsOn) {
  GameMode::Set_Breaker_Game_Global_State();
  for (int i = 1; i <= 5; ++i) {
    openGameOver();
    EXPECT_EQ(tapAndLand(screens::kMainMenuName), "MainMenu");
  }
  // Five menu presses count just like five retries, so the single retry below is the sixth press
  // and opens the prompt.
  EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), 5);
  openGameOver();
  EXPECT_EQ(tapAndLand(screens::kRetryName), "RateMenu");

  // Main menu never tests the counter, so it can pass 6; the next retry resets it.
  for (int i = 0; i < 8; ++i) {
    openGameOver();
    tapAndLand(screens::kMainMenuName);
  }
  // The prompt above had set the counter to 0, so these eight presses are all it holds.
  EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), 8);
  // Three ratings stand for a count above 1: having rated at all is enough to suppress the prompt.
  settings().setInt(mode::keys::RateCount, 3);
  openGameOver();
  EXPECT_EQ(tapAndLand(screens::kRetryName), "BreakerGame");
  EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), 0);
}

TEST_F(GameOverWorld, CountersAtTheIntegerLimitFromTheSettingsFileStayDefined) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  GameMode::Set_Block_Game_Global_State();
  // Both counters start at the top of their range, where a plain signed increment would overflow,
  // which C++ leaves undefined. They must stay at the maximum instead.
  settings().setInt(mode::keys::RetryPushCount, kMax);
  settings().setInt(mode::keys::RateCount, kMax);
  openGameOver();
  ASSERT_TRUE(w.host->tap(screens::kRateName));
  // A wrap to a negative number or to zero could make the player look unrated and bring the prompt
  // back.
  EXPECT_EQ(settings().getInt(mode::keys::RateCount), kMax);  // still rated
  EXPECT_EQ(tapAndLand(screens::kMainMenuName), "MainMenu");
  // The menu press counts too, so this covers the limit on the second counter.
  EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), kMax);
  openGameOver();
  EXPECT_EQ(tapAndLand(screens::kRetryName), "BlockGame");  // above 5: reset, rated: replay
  EXPECT_EQ(settings().getInt(mode::keys::RetryPushCount), 0);
}

TEST_F(GameOverWorld, TheRateScreenCanRateAndThenCarriesOnWithTheGame) {
  GameMode::Set_Block_Game_Global_State();
  GameMode::Global_Block_Bomb_Game_Bool = true;
  w.engine->openScreen("RateMenu");
  w.step();
  ASSERT_TRUE(w.host->tap(screens::kRateMenuRateName));
  EXPECT_EQ(settings().getInt(mode::keys::RateCount), 1);
  // The stars look tappable, and are: a tap on them rates as the button does.
  ASSERT_TRUE(w.host->tap(screens::kRateStarsName));
  EXPECT_EQ(settings().getInt(mode::keys::RateCount), 2);
  ASSERT_EQ(w.engine->openedUrls().size(), 2u);
  EXPECT_EQ(w.engine->openedUrls()[0], w.engine->openedUrls()[1]);
  EXPECT_EQ(tapAndLand(screens::kCloseRateMenuName), "BlockGame");
  EXPECT_TRUE(GameMode::Global_Block_Bomb_Game_Bool);
}

}  // namespace

// The TOP 10 button names the place of the game that just ended when it made
// its table, in gold, and opens that table with the game marked; any other
// game-over shows the plain button.
TEST(GameOverTopTen, TheGameJustEnteredIsNamedAndMarked) {
  struct Case {
    int32_t scoreTmp;
    const char* caption;
    const char* face;
    int place;
  };
  const Case cases[] = {{900, "#1 IN YOUR TOP 10!", "button_yellow_idle", 1},
                        {500, "TOP 10", "button_blue_idle", 0}};
  for (const Case& c : cases) {
    screens::resetProcessState();
    testing_support::TempDir profile;
    TestWorld w(profile.path);
    screens::registerAll(w.engine->registry());
    GameMode::Set_Block_Game_Global_State();
    GameMode::Set_Hard_State();
    shell::recordFinishedGame(*w.engine, 500, 0);
    shell::recordFinishedGame(*w.engine, 900, 0);
    w.engine->settings().setInt(mode::keys::ScoreTmp, c.scoreTmp);
    w.engine->openScreen("GameOver");
    w.step();
    eng::Object* button = w.screen().find(shell::kScoresOpenName, true);
    ASSERT_NE(button, nullptr);
    eng::Object* idle = button->findChild("idle");
    EXPECT_EQ(idle->findChild("caption")->getComponent<eng::TextLabel>()->text, c.caption);
    EXPECT_EQ(idle->findChild("bg")->getComponent<eng::SpriteRenderer>()->sprite, c.face);

    ASSERT_TRUE(w.host->tap(shell::kScoresOpenName));
    auto* board = w.screen().findComponent<shell::ScoreBoard>();
    ASSERT_TRUE(board->isOpen());
    EXPECT_EQ(board->variant(), mode::Variant::Block);
    EXPECT_EQ(board->difficulty(), mode::Difficulty::Hard);
    EXPECT_EQ(board->markedPlace(), c.place);
    EXPECT_EQ(board->mark->activeSelf(), c.place > 0);
    // The board lies over the buttons: retry under it does nothing.
    w.host->tap("b_go_retry_gr");
    w.step();
    EXPECT_EQ(w.engine->screen()->name(), "GameOver");
    w.host->keyTap(eng::Key::Escape);
    EXPECT_FALSE(board->isOpen());
    EXPECT_EQ(w.engine->settings().getInt("BlockHiScore"), c.scoreTmp);  // the screen's own best
  }
  screens::resetProcessState();
}
