// A bot plays Breaker headless at each difficulty with seeded aiming and
// paddle drags, and checks the field on every frame: every ball between the
// walls and under the top wall, the bricks still to break equal to the bricks
// under BricksGr, each broken brick scored exactly once and the lives never
// below 0; every completed level's save file resumes, in a world of its own, to
// that level, score and lives. Lost games go to the game-over screen and the
// bot starts another. MORVANE_SOAK=1 plays longer.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "breaker/b_nolives_menu_playvideo_close.h"
#include "breaker/breaker_templates.h"
#include "breaker/save_data.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/random.h"
#include "mode/mode.h"
#include "platform/house_ad_sdk.h"
#include "tests/breaker/breaker_world.h"
#include "tests/support/bot_replays.h"

namespace breaker_test {
namespace {

struct Bot {
  BreakerWorld& w;
  eng::Random rnd;
  int holdFrames = 0;                         // frames the pointer stays down
  bool aiming = false;                        // the current press aims (else it drags the paddle)
  bool following = true;                      // the drag follows the ball (else it wanders off)
  eng::Vec2 target{};                         // screen pixels the pointer heads for
  std::vector<eng::Ref<eng::Object>> bricks;  // the live bricks at the last check
  int32_t lastDestroyed = 0;
  long checks = 0, levelsWon = 0, serves = 0;
  bool wasInPlay = false;
  bool skilled = false;  // always follows the ball, closely: levels get won

  Bot(BreakerWorld& world, uint64_t seed, bool skilled = false)
      : w(world), rnd(seed), skilled(skilled) {}

  eng::Vec2 toScreen(eng::Vec2 world) {
    return eng::worldToScreen(w.screen().camera(), w.engine().display(), {world.x, world.y, 0});
  }

  void drive(breaker::Breaker_GameController& g) {
    if (holdFrames > 0) {
      if (!aiming && following) {
        // Follow the lowest falling ball, with a little noise.
        float x = 4.5f, lowest = 1e9f;
        for (eng::Object* b : w.balls())
          if (b->position().y < lowest) lowest = b->position().y, x = b->position().x;
        const float noise = skilled ? 0.3f : 0.8f;
        target = toScreen({x + rnd.range(-noise, noise), -3.6f});
      }
      w.world.host->move(target);
      if (--holdFrames == 0) w.world.host->release();
      return;
    }
    if (sceneOf(g).ArrowGr && sceneOf(g).ArrowGr->activeSelf() && rnd.range(0, 20) == 0) {
      aiming = true;
      holdFrames = rnd.range(1, 25);
      w.world.host->press(toScreen({rnd.range(0.0f, 9.0f), rnd.range(-3.0f, 9.0f)}));
      target = toScreen({rnd.range(-2.0f, 11.0f), rnd.range(-5.0f, 12.0f)});
    } else if (flowOf(g).IsBallInGame_Bool && rnd.range(0, 6) == 0) {
      aiming = false;
      holdFrames = rnd.range(5, 90);
      following = skilled || rnd.range(0, 4) != 0;
      w.world.host->press(toScreen({rnd.range(0.0f, 9.0f), -4.2f}));
      target = toScreen({rnd.range(-1.0f, 10.0f), -4.2f});
    }
  }

  void check(breaker::Breaker_GameController& g) {
    ++checks;
    ASSERT_GE(playOf(g).Breaker_LivesCount, 0);
    const float r = breaker::kBallRadius, slack = 0.06f;
    for (eng::Object* b : w.balls()) {
      const eng::Vec3 p = b->position();
      ASSERT_GE(p.x, -0.5f + r - slack);
      ASSERT_LE(p.x, 9.5f - r + slack);
      ASSERT_LE(p.y, 9.95f - r + slack);
    }
    // Bricks gone since the last frame were broken (a removed brick reads
    // empty); each must have counted exactly once. A new field starts over.
    int gone = 0;
    for (const auto& b : bricks) gone += !b;
    if (playOf(g).Breaker_BricksDestroyedCount >= lastDestroyed &&
        playOf(g).Breaker_BricksDestroyedCount > 0) {
      ASSERT_EQ(playOf(g).Breaker_BricksDestroyedCount - lastDestroyed, gone);
    }
    lastDestroyed = playOf(g).Breaker_BricksDestroyedCount;
    bricks.clear();
    for (eng::Object* o : eng::liveChildren(sceneOf(g).BricksGr)) bricks.emplace_back(o);
    if (flowOf(g).IsBallInGame_Bool) {
      ASSERT_EQ(playOf(g).Breaker_BricksCount - playOf(g).Breaker_BricksDestroyedCount,
                static_cast<int32_t>(eng::liveChildren(sceneOf(g).BricksGr).size()));
      if (!wasInPlay) ++serves;
    }
    wasInPlay = flowOf(g).IsBallInGame_Bool;
  }
};

// A completed level's file holds the next level, the score and the lives, and
// the start screen's "yes" resumes a fresh screen to exactly those.
void checkSavedLevel(BreakerWorld& w, uint64_t seed) {
  auto& g = *w.game();
  const breaker::SavedGame expected{playOf(g).CurrentLevel, playOf(g).Breaker_Score,
                                    playOf(g).Breaker_LivesCount};
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(eng::readFileBytes(g.savePath, 64, bytes, error)) << error;
  ASSERT_EQ(bytes, breaker::encodeSavedGame(expected).bytes());
  BreakerWorld r(seed);
  const std::string copy =
      r.engine().data().path(std::filesystem::path(g.savePath).filename().string());
  std::filesystem::copy_file(g.savePath, copy);
  mode::LoadGame_bool = true;
  auto& resumed = r.open();
  ASSERT_EQ(playOf(resumed).CurrentLevel, expected.CurrentLevel);
  ASSERT_EQ(playOf(resumed).Breaker_Score, expected.Breaker_Score);
  ASSERT_EQ(playOf(resumed).Breaker_LivesCount, expected.Breaker_LivesCount);
  ASSERT_GT(playOf(resumed).Breaker_BricksCount, 0);
  ASSERT_FALSE(mode::LoadGame_bool);
}

long play(Level level, uint64_t seed, int frames, bool skilled = false) {
  choose(level);
  BreakerWorld w(seed);
  testing_support::BotReplays replays(w.engine(), std::string(skilled ? "skilled-" : "") + "level" +
                                                      std::to_string(static_cast<int>(level)) +
                                                      "-seed" + std::to_string(seed));
  Bot bot(w, seed * 7919 + 1, skilled);
  int games = 0;
  int32_t lastLevel = 1;
  w.open();
  for (int f = 0; f < frames; ++f) {
    auto* g = w.game();
    if (!g) {  // the game ended on the game-over screen: another one
      choose(level);
      w.open();
      ++games;
      bot.bricks.clear();
      bot.lastDestroyed = 0;
      continue;
    }
    if (playOf(*g).CurrentLevel > lastLevel) {
      ++bot.levelsWon;
      checkSavedLevel(w, seed);
    }
    lastLevel = playOf(*g).CurrentLevel;
    bot.drive(*g);
    w.step();
    if (auto* after = w.game()) bot.check(*after);
    if (::testing::Test::HasFatalFailure()) {
      ADD_FAILURE() << "seed " << seed << " frame " << f;
      return bot.levelsWon;
    }
  }
  if (!skilled) {
    EXPECT_GT(bot.serves, 2) << "seed " << seed;
  }
  std::printf("bot level %d seed %d: %d games, %ld serves, %ld levels won\n",
              static_cast<int>(level), static_cast<int>(seed), games, bot.serves, bot.levelsWon);
  ::testing::Test::RecordProperty("games", games);
  return bot.levelsWon;
}

TEST_F(BreakerTest, BotPlaysEveryDifficulty) {
  const bool soak = std::getenv("MORVANE_SOAK") && std::string(std::getenv("MORVANE_SOAK")) == "1";
  const int frames = soak ? 60000 : 9000;
  const int seeds = soak ? 5 : 1;
  for (Level level : {Level::Classic, Level::Easy, Level::Hard})
    for (int s = 1; s <= seeds; ++s) {
      SCOPED_TRACE(static_cast<int>(level));
      play(level, static_cast<uint64_t>(s), frames);
    }
}

// A bot that keeps the paddle under the ball wins levels, and every level it
// completes is checked for its save file and the resume.
TEST_F(BreakerTest, SkilledBotWinsLevelsWhoseFilesResume) {
  const bool soak = std::getenv("MORVANE_SOAK") && std::string(std::getenv("MORVANE_SOAK")) == "1";
  long won = 0;
  for (Level level : {Level::Classic, Level::Easy, Level::Hard}) {
    SCOPED_TRACE(static_cast<int>(level));
    won += play(level, 3, soak ? 60000 : 7200, true);
  }
  EXPECT_GT(won, 0);
}

// A game with the house adverts of the app: the paddle kept away from the
// ball until every life is lost, the rewarded video watched to its end for the
// continue, and play going on after it. Kept as a replay file with
// MORVANE_REPLAY_ALL=1, which tests/cli/bot_replays.sh plays again in the app.
TEST_F(BreakerTest, BotGameForReplaysWithTheRewardedContinue) {
  const bool soak = std::getenv("MORVANE_SOAK") && std::string(std::getenv("MORVANE_SOAK")) == "1";
  choose(Level::Classic);
  BreakerWorld w(11);
  platform::HouseAdSdk sdk(w.engine(), platform::HouseAdSdk::Mode::House);
  w.engine().setAdSdk(&sdk);
  sdk.initialize([] {});
  sdk.pump(0);
  {
    testing_support::BotReplays replays(w.engine(), "continue", "house");
    eng::Random rnd(23);
    Bot bot(w, 29);
    w.open();
    bool held = false, watched = false;
    int after = 0;             // frames played since the continue
    int livesAfterVideo = -1;  // as the game goes on after it
    for (int f = 0; f < 60 * 120 && after < (soak ? 60 * 600 : 300); ++f) {
      auto* g = w.game();
      if (!g && watched) break;  // a long game lost again after its continue
      ASSERT_TRUE(g) << "frame " << f;
      const auto& flow = flowOf(*g);
      if (flow.NoLives_Menu_IsOpen_Bool) {
        if (held) w.world.host->release(), held = false;
        if (!watched && sceneOf(*g).Canvas_NoLives_Menu->activeSelf() && rnd.range(0, 20) == 0)
          watched = w.world.host->tap(breaker::kPlayVideoButtonName);
      } else if (watched) {
        if (after++ == 0) livesAfterVideo = playOf(*g).Breaker_LivesCount;
        bot.drive(*g);  // after the continue: the bot's own play
      } else if (sceneOf(*g).ArrowGr && sceneOf(*g).ArrowGr->activeSelf()) {
        if (rnd.range(0, 30) == 0) w.world.host->keyTap(eng::Key::Space);
      } else if (flow.IsBallInGame_Bool) {
        // The paddle away from the lowest ball.
        float x = 4.5f, lowest = 1e9f;
        for (eng::Object* b : w.balls())
          if (b->position().y < lowest) lowest = b->position().y, x = b->position().x;
        const eng::Vec2 to = bot.toScreen({x < 4.5f ? 9.0f : 0.0f, -4.2f});
        if (!held) w.world.host->press(bot.toScreen({4.5f, -4.2f})), held = true;
        w.world.host->move(to);
      }
      w.step();
      if (auto* now = w.game()) bot.check(*now);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(watched) << "the no-lives menu's video was never offered";
    ASSERT_GT(after, 0) << "no continue after the video";
    EXPECT_GT(livesAfterVideo, 0) << "the video gave no life";
  }
  w.engine().closeScreen();  // the screen's adverts go before their SDK
}

}  // namespace
}  // namespace breaker_test
