// A bot that walks Breaker through every phase (serve, aim, play, a lost
// ball, the level change, the wait before an interstitial, the interstitial,
// the no-lives countdown, the rewarded video, the game over) and at random
// moments presses the back key or takes the focus away and gives it back. It
// checks that the back key never freezes the countdown or the wait before an
// interstitial, and that every phase is left again once the bot closes what it
// opened.

#include <map>
#include <string>

#include "breaker/b_nolives_menu_playvideo_close.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "tests/breaker/flow_world.h"

namespace breaker_test {
namespace {

using eng::Ad;

enum class Phase {
  Serve,
  Aim,
  Play,
  LevelChange,
  BeforeShow,
  Interstitial,
  NoLives,
  Video,
  GameOver
};

const char* name(Phase p) {
  static const char* names[] = {"serve",        "aim",      "play",  "level change", "before show",
                                "interstitial", "no lives", "video", "game over"};
  return names[static_cast<int>(p)];
}

Phase phaseOf(FlowWorld& w, breaker::Breaker_GameController& g) {
  if (Ad* ad = w.sdk.showing())
    return ad->kind() == Ad::Kind::Rewarded ? Phase::Video : Phase::Interstitial;
  if (!flowOf(g).BreakerInGame_Bool) return Phase::GameOver;
  if (flowOf(g).NoLives_Menu_IsOpen_Bool) return Phase::NoLives;
  if (flowOf(g).Interstitial_BeforeShow_Bool) return Phase::BeforeShow;
  if (flowOf(g).LoadNextLevel_Bool) return Phase::LevelChange;
  if (flowOf(g).IsBallInGame_Bool) return Phase::Play;
  if (sceneOf(g).ArrowGr->activeSelf()) return Phase::Aim;
  return Phase::Serve;
}

TEST_F(BreakerFlowTest, InterruptedBotLeavesEveryPhase) {
  FlowWorld w(5);
  eng::Random rnd(977);
  w.open();
  std::map<Phase, int> seen;         // frames spent in each phase, menu closed
  std::map<Phase, int> interrupted;  // back keys and focus losses in each phase
  Phase phase = Phase::Serve;
  int inPhase = 0;          // frames in the current phase with the menu closed
  int menuFrames = 0;       // frames the options menu has been open
  int focusAwayFrames = 0;  // frames until the focus comes back
  int adFrames = 0;         // frames an ad has been on screen
  int games = 0;
  for (int frame = 0; frame < 60 * 60 * 6; ++frame) {
    auto* g = w.game();
    if (!g) {  // the game-over screen: another game
      ++games;
      w.open();
      continue;
    }
    // Every advert the game asks for arrives.
    while (w.sdk.succeedNext(Ad::Kind::Interstitial) || w.sdk.succeedNext(Ad::Kind::Rewarded)) {
    }
    const Phase now = phaseOf(w, *g);
    if (now != phase) phase = now, inPhase = 0;
    const bool menu = overlayOf(*g).menu->activeSelf();

    // What must keep running does, whatever the bot pressed.
    if (now == Phase::NoLives || now == Phase::BeforeShow) {
      ASSERT_GT(w.world.engine->time().timeScale, 0) << name(now) << " frame " << frame;
      ASSERT_FALSE(menu) << name(now) << " frame " << frame;
    }

    // The interruptions, at random moments of every phase.
    if (focusAwayFrames > 0) {
      if (--focusAwayFrames == 0) w.world.host->app(eng::InputEvent::Type::FocusGained);
    } else if (rnd.range(0, 90) == 0) {
      ++interrupted[now];
      if (rnd.range(0, 2) == 0) {
        w.world.host->keyTap(rnd.range(0, 2) == 0 ? eng::Key::Escape : eng::Key::Back);
      } else {
        w.world.host->app(eng::InputEvent::Type::FocusLost);
        focusAwayFrames = rnd.range(1, 40);
      }
    }
    // An open menu is closed again after a while, by the key or its button.
    if (menu && ++menuFrames > rnd.range(20, 120)) {
      menuFrames = 0;
      if (rnd.range(0, 2) == 0)
        w.world.host->keyTap(eng::Key::Escape);
      else
        g->Options_Menu_Close();
    }
    if (!menu) menuFrames = 0;

    // The bot's play, a shortcut per phase.
    if (!menu && focusAwayFrames == 0) {
      ++inPhase;
      ++seen[now];
      switch (now) {
        case Phase::Aim:
          if (rnd.range(0, 30) == 0) w.world.host->keyTap(eng::Key::Space);
          break;
        case Phase::Play:
          if (rnd.range(0, 60) == 0) {
            if (rnd.range(0, 2) == 0) {
              w.breakAllBricks();
            } else {
              if (rnd.range(0, 2) == 0) playOf(*g).Breaker_LivesCount = 1;
              w.dropAllBalls();
            }
          }
          break;
        case Phase::NoLives:
          if (sceneOf(*g).Canvas_NoLives_Menu->activeSelf() && rnd.range(0, 200) == 0)
            w.world.host->tap(rnd.range(0, 2) == 0 ? breaker::kNoLivesCloseButtonName
                                                   : breaker::kPlayVideoButtonName);
          break;
        default:
          break;
      }
    }
    if (w.sdk.showing()) {
      if (++adFrames > rnd.range(30, 200)) {
        adFrames = 0;
        if (w.sdk.showing()->kind() == Ad::Kind::Rewarded && rnd.range(0, 2) == 0)
          w.sdk.finishRewarded();
        else
          w.sdk.closeShown();
      }
    } else {
      adFrames = 0;
    }
    // No phase holds the game: each ends within 20 s of unfrozen time
    // (the countdown takes 15, a game over's hand-over about 10).
    ASSERT_LT(inPhase, 60 * 20) << name(now) << " never ended, frame " << frame;
    w.step();
  }
  for (Phase p : {Phase::Serve, Phase::Aim, Phase::Play, Phase::LevelChange, Phase::BeforeShow,
                  Phase::Interstitial, Phase::NoLives, Phase::Video, Phase::GameOver}) {
    EXPECT_GT(seen[p], 0) << name(p) << " was never reached";
    EXPECT_GT(interrupted[p], 0) << name(p) << " was never interrupted";
  }
  EXPECT_GT(games, 0);
}

}  // namespace
}  // namespace breaker_test
