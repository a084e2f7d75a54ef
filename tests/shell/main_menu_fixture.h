#pragma once
// A start screen in a tiny world: a real profile folder, a scripted advertising
// SDK and an injectable real-time clock.

#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "mode/game_mode.h"
#include "shell/main_menu_screen.h"
#include "shell/shell.h"
#include "shell/start_game_controller.h"
#include "sound/sound_controller.h"
#include "tests/support/scripted_ad_sdk.h"
#include "tests/support/test_host.h"

namespace shell_test {

// The process-wide flags this folder's code touches, back to their launch values.
inline void resetFlags() {
  shell::resetProcessState();
}

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { resetFlags(); }

  // A new launch (engine) on the same profile, seconds after the process started.
  void launch(double realSeconds = 1.0, eng::Display display = {1080, 1920}) {
    world.reset();
    world = std::make_unique<testing_support::TestWorld>(profile.path, display);
    sdk = std::make_unique<testing_support::ScriptedAdSdk>();
    world->engine->setAdSdk(sdk.get());
    realTime = realSeconds;
    world->engine->setRealClock([this] { return realTime; });
  }
  // A player who agreed and gave an age earlier: no panel covers the screen.
  void agreedBefore() {
    settings().setInt("AgreeCount_01", 1);
    settings().setInt("PlayerAge", 30);
  }
  // Opens "MainMenu" without running a frame.
  void open() { world->open("MainMenu", shell::buildMainMenu); }
  void openAndStep() {
    open();
    world->step();
  }

  eng::Engine& engine() { return *world->engine; }
  eng::Settings& settings() { return engine().settings(); }
  eng::Screen& screen() { return world->screen(); }
  bool tap(const std::string& name) { return world->host->tap(name); }
  shell::StartGameController& controller() {
    return *screen().findComponent<shell::StartGameController>();
  }
  bool shown(const char* name) {
    eng::Object* o = screen().find(name, true);
    return o && o->activeInHierarchy();
  }
  // A file in the app's data folder; returns its path.
  std::string writeDataFile(const std::string& name) {
    const std::string path = engine().data().path(name);
    std::ofstream(path) << "saved";
    return path;
  }

  testing_support::TempDir profile;
  std::unique_ptr<testing_support::ScriptedAdSdk> sdk;
  std::unique_ptr<testing_support::TestWorld> world;
  double realTime = 1.0;

  void TearDown() override {
    world.reset();  // before the SDK it points at
    sdk.reset();
  }
};

}  // namespace shell_test
