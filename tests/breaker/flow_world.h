#pragma once
// A Breaker screen in a tiny world for the flow: the real screen and templates,
// the scripted advertising SDK, stand-in "GameOver" and "MainMenu" screens, and
// helpers to finish a level or lose a ball without playing them out.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_controller.h"
#include "ads/ad_reward_video_controller.h"
#include "breaker/breaker_brick.h"
#include "breaker/breaker_game_controller.h"
#include "breaker/breaker_screen.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "gamekit/gamekit.h"
#include "mode/game_mode.h"
#include "sound/sound_controller.h"
#include "tests/breaker/controller_state.h"
#include "tests/support/scripted_ad_sdk.h"
#include "tests/support/test_host.h"

namespace breaker_test {

struct FlowWorld {
  explicit FlowWorld(uint64_t seed = 1, eng::Display display = {540, 960})
      : world(dir.path, display, seed) {
    world.engine->setAdSdk(&sdk);
    breaker::registerAll(world.engine->registry());
    for (const char* name : {"GameOver", "MainMenu"})
      world.engine->registry().addScreen(name, [](eng::Screen& s) { s.createObject("stand_in"); });
    sdk.initialize({});
  }

  // Opens the game screen and runs its first frame.
  breaker::Breaker_GameController& open() {
    world.engine->openScreen(breaker::kScreenName);
    world.step();
    return *game();
  }
  breaker::Breaker_GameController* game() {
    auto* s = world.engine->screen();
    return s ? s->findComponent<breaker::Breaker_GameController>() : nullptr;
  }
  ads::AdController& ads() { return *screen().findComponent<ads::AdController>(); }
  ads::AdRewardVideoController& video() {
    return *screen().findComponent<ads::AdRewardVideoController>();
  }
  eng::Screen& screen() { return world.screen(); }
  const std::string& screenName() { return world.screen().name(); }
  void step(int n = 1) { world.step(n); }
  void seconds(double s) { world.host->runSeconds(s); }
  bool logged(const std::string& line) { return world.engine->log().contains(line); }
  bool loggedPart(const std::string& part) {
    for (const std::string& l : world.engine->log().lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::string text(const eng::Ref<eng::Object>& o) {
    auto* t = o ? o->getComponent<eng::TextLabel>() : nullptr;
    return t ? t->text : "";
  }
  size_t balls() { return eng::liveChildren(sceneOf(*game()).BallsGr).size(); }
  size_t bricks() { return eng::liveChildren(sceneOf(*game()).BricksGr).size(); }

  // Steps until a ball waits on the paddle (the serve is done).
  bool waitForServe(double maxSeconds = 8) {
    for (double t = 0; t < maxSeconds; t += world.host->dt()) {
      if (game() && balls() > 0 && !flowOf(*game()).IsBallInGame_Bool) return true;
      step();
    }
    return false;
  }
  // Steps until the level's bricks stand.
  bool waitForField(double maxSeconds = 3) {
    for (double t = 0; t < maxSeconds; t += world.host->dt()) {
      if (game() && playOf(*game()).Breaker_BricksCount > 0 && bricks() > 0) return true;
      step();
    }
    return false;
  }

  // Breaks every brick of the level through the bricks' own hits; the last one
  // starts the level end.
  void breakAllBricks() {
    for (eng::Object* b : eng::liveChildren(sceneOf(*game()).BricksGr))
      if (auto* brick = b->getComponent<breaker::Breaker_Brick>())
        for (int i = 0; i < 5 && !b->destroyed(); ++i) brick->CollisionLogic();
  }

  // Every ball falls out of play, as through the death wall.
  void dropAllBalls() {
    for (eng::Object* b : eng::liveChildren(sceneOf(*game()).BallsGr)) screen().destroy(b);
    game()->CheckGameOver();
  }

  // Lets every pending load of that kind succeed.
  void loadAll(eng::Ad::Kind kind) {
    while (sdk.succeedNext(kind)) {
    }
    step();
  }

  testing_support::ScriptedAdSdk sdk;  // outlives the world, like the app's services
  testing_support::TempDir dir;
  testing_support::TestWorld world;
};

// Resets every process-wide flag before each case.
class BreakerFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gamekit::resetProcessState();
    mode::GameMode::Set_Classic_State();
  }
  void TearDown() override { gamekit::resetProcessState(); }
};

}  // namespace breaker_test
