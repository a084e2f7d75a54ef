#pragma once
// The in-process bots' games as replay files. A BotReplays records every game
// screen the bot opens in its engine, through the engine's recorder, with the
// start state the app's replays read (the settings, the process-wide flags,
// the ads mode), so `morvane --headless --replay FILE` plays the bot's game
// again frame by frame, checking its state every second.
//
// The files are written when the test fails while the bot plays (the failure
// message names them) and, with MORVANE_REPLAY_ALL=1, always. They go to
// MORVANE_REPLAY_DIR, or to "bot-replays" in the working folder. A game still
// going when the bot stops (or fails) is written as far as it went: it plays
// up to that frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ad_sdk.h"
#include "engine/engine.h"
#include "engine/replay.h"

namespace testing_support {

class BotReplays {
 public:
  // name tells this bot's games apart in the folder ("classic-seed3"); the
  // test's name goes before it. adsMode is the app's --ads name for the
  // house adverts the engine has; an engine without any gets them, off.
  BotReplays(eng::Engine& engine, std::string name, std::string adsMode = "off");
  ~BotReplays();
  BotReplays(const BotReplays&) = delete;
  BotReplays& operator=(const BotReplays&) = delete;

  // The games so far, the one still going last (as far as it went).
  std::vector<std::vector<uint8_t>> games() const;
  // Writes every game to the folder; the paths written.
  std::vector<std::string> write() const;

  static std::string folder();
  // MORVANE_REPLAY_ALL=1: every bot game is kept, not only a failed one's.
  static bool keepAll();

 private:
  void keep();
  eng::Engine& engine_;
  std::unique_ptr<eng::AdSdk> ads_;  // the app's adverts, off, for a world without any
  std::string name_;
  std::string adsMode_;
  std::vector<std::vector<uint8_t>> ended_;
  std::unique_ptr<eng::ReplayRecorder> recorder_;
  bool failedBefore_ = false;
};

}  // namespace testing_support
