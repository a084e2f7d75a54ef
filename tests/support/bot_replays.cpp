/*
 * Records a bot's games through the engine's replay recorder and writes them out if the test
 * fails. The constructor gives the engine adverts if it has none, then installs the recorder with
 * hooks that pick the game screens, describe the start state and collect finished games in memory.
 * The destructor takes the recorder out and lets keep() decide whether write() puts the games on
 * disk. A BotReplays must therefore go before its engine does.
 */
#include "tests/support/bot_replays.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/ad_sdk.h"
#include "engine/file_io.h"
#include "engine/settings.h"
#include "mode/game_mode.h"
#include "mode/mode.h"
#include "mode/variants.h"
#include "platform/house_ad_sdk.h"
#include "sound/sound_controller.h"

// The build the app's replays name: its version and its sources' identity.
#ifndef MORVANE_VERSION
#define MORVANE_VERSION "dev"
#endif
#if __has_include("source_id.h")
#include "source_id.h"
#endif
#ifndef MORVANE_SOURCE_ID
#define MORVANE_SOURCE_ID "unknown"
#endif

namespace testing_support {

namespace {

using mode::GameMode;

// What a game screen reads as it starts, as the app's replays describe it:
// the ads, the settings text and the process-wide flags by name.
std::string startState(eng::Engine& engine, const std::string& adsMode) {
  // "rewarded" is added when a video is loaded, so a replay can tell a ready advert from none.
  nlohmann::json ads = {{"mode", adsMode}};
  if (eng::AdSdk* sdk = engine.adSdk()) {
    ads["initialized"] = sdk->initialized();
    if (sdk->rewardedVideo().isLoaded()) ads["rewarded"] = sdk->rewardedVideo().unitId();
  }
  const nlohmann::json flags = {
      {"vorovuv", GameMode::Global_VorovUv_Game_Bool},
      {"block", GameMode::Global_Block_Game_Bool},
      {"breaker", GameMode::Global_Breaker_Game_Bool},
      {"bomb", GameMode::Global_Block_Bomb_Game_Bool},
      {"match3", GameMode::Global_Match3_Bool},
      {"classic", GameMode::Global_Classic_Bool},
      {"easy", GameMode::Global_Easy_Bool},
      {"hard", GameMode::Global_Hard_Bool},
      {"resume", mode::LoadGame_bool},
      {"sound", sound::SoundController::isSound},
  };
  return nlohmann::json{{"ads", ads}, {"settings", engine.settings().serialize()}, {"flags", flags}}
      .dump();
}

bool isGameScreen(const std::string& name) {
  for (const mode::VariantInfo& v : mode::variantTable())
    if (name == v.screen) return true;
  return false;
}

// Outside a running test there is no test info, and the files are named "bot".
std::string testName() {
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  return t ? t->name() : "bot";
}

}  // namespace

std::string BotReplays::folder() {
  const char* dir = std::getenv("MORVANE_REPLAY_DIR");
  std::error_code ec;
  // An unset or empty variable gives "bot-replays". If the absolute path cannot be worked out, the
  // path is used as it stands.
  const std::filesystem::path p = dir && *dir ? dir : "bot-replays";
  const std::filesystem::path abs = std::filesystem::absolute(p, ec);
  return (ec ? p : abs).string();
}

bool BotReplays::keepAll() {
  const char* all = std::getenv("MORVANE_REPLAY_ALL");
  // Just the text "1" counts; "true" or "yes" does not.
  return all && std::string(all) == "1";
}

BotReplays::BotReplays(eng::Engine& engine, std::string name, std::string adsMode)
    : engine_(engine), name_(std::move(name)), adsMode_(std::move(adsMode)) {
  // A world without adverts plays as the app does with --ads off, so that the
  // app plays its games again the same way.
  if (!engine_.adSdk()) {
    ads_ = std::make_unique<platform::HouseAdSdk>(engine_, platform::HouseAdSdk::Mode::Off);
    engine_.setAdSdk(ads_.get());
    adsMode_ = "off";
  }
  eng::ReplayRecorder::Hooks hooks;
  hooks.records = isGameScreen;
  // The hooks hold this object's address, which is one reason it cannot be copied.
  hooks.startState = [this] { return startState(engine_, adsMode_); };
  hooks.score = [this] { return int64_t{engine_.settings().getInt(mode::keys::ScoreTmp)}; };
  hooks.finished = [this](const std::string&, const std::string&, std::vector<uint8_t> bytes) {
    ended_.push_back(std::move(bytes));
  };
  recorder_ = std::make_unique<eng::ReplayRecorder>(
      engine_, "morvane " MORVANE_VERSION " src " MORVANE_SOURCE_ID, std::move(hooks));
  engine_.setReplayTap(recorder_.get());
  // Remembered so that a failure from before the bot started is not blamed on its games.
  failedBefore_ = ::testing::Test::HasFailure();
}

BotReplays::~BotReplays() {
  // Another recorder may have been installed since; that one is left in place.
  if (engine_.replayTap() == recorder_.get()) engine_.setReplayTap(nullptr);
  keep();
  if (ads_) engine_.closeScreen();  // the screen's adverts go before their SDK
}

void BotReplays::keep() {
  const bool failed = !failedBefore_ && ::testing::Test::HasFailure();
  if (!failed && !keepAll()) return;
  const std::vector<std::string> paths = write();
  if (failed && !paths.empty())
    ADD_FAILURE() << "the bot's " << paths.size() << " games are kept as replays in " << folder()
                  << "; the one it stopped in: " << paths.back()
                  << " (morvane --headless --replay FILE plays it again)";
}

std::vector<std::vector<uint8_t>> BotReplays::games() const {
  std::vector<std::vector<uint8_t>> all = ended_;
  // The unfinished game goes last, which keep() relies on when it names the last path as the game
  // the bot stopped in.
  if (recorder_->recording()) all.push_back(recorder_->bytes());
  return all;
}

std::vector<std::string> BotReplays::write() const {
  const std::string dir = folder();
  std::error_code ec;
  // An error here is not checked: the writes below then fail and report it file by file.
  std::filesystem::create_directories(dir, ec);
  std::vector<std::string> paths;
  const std::vector<std::vector<uint8_t>> all = games();
  for (size_t i = 0; i < all.size(); ++i) {
    // For a test "Plays" and the name "classic-seed3" the first game becomes
    // "Plays-classic-seed3-1.replay".
    const std::string path =
        dir + "/" + testName() + "-" + name_ + "-" + std::to_string(i + 1) + ".replay";
    std::string error;
    // A game that cannot be written is reported and left out of the result, and the rest are still
    // tried.
    if (eng::writeFileAtomically(path, all[i].data(), all[i].size(), &error))
      paths.push_back(path);
    else
      std::cerr << "cannot write " << path << ": " << error << "\n";
  }
  return paths;
}

}  // namespace testing_support
