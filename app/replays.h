#pragma once
// Replays of the app's games: what a recording starts from (the settings and
// the process-wide flags), the profile's replays/ folder fed with the last
// and the best game of each slot, --record FILE, and playing a file back.

#include <memory>
#include <string>

#include "app/cli.h"
#include "engine/engine.h"
#include "engine/replay.h"
#include "engine/replay_store.h"

namespace app {

// The build every replay names; a replay of another build may not play the same.
std::string buildId();

// The shown messages of a replay that cannot be played to its recorded end.
inline constexpr const char* kReplayOtherVersion =
    "This replay was recorded by another version of the game";
inline constexpr const char* kReplayDamaged = "This replay is damaged";

// What a recording starts from, as text, and back onto a fresh engine.
std::string replayStartState(eng::Engine& engine, const std::string& adsMode);
bool restoreReplayStartState(eng::Engine& engine, const std::string& text);
// The ads mode ("house", "fail", "off") a start state names.
std::string replayAdsMode(const std::string& text);

// The slots of the game the flags name: "vorovuv-classic" and "vorovuv";
// empty without a game.
std::string lastSlotFromFlags();
std::string bestSlotFromFlags();

// Records every game screen of the run: each finished game goes to the
// profile's replays/ folder (as its slot's last game, and its best when it
// set the best score) and, with --record, to that file too.
class Recording {
 public:
  Recording(eng::Engine& engine, const Options& options);
  ~Recording();
  eng::ReplayStore& store() { return store_; }
  eng::ReplayRecorder& recorder() { return recorder_; }
  // The files --record wrote so far.
  int recordedFiles() const { return written_; }

 private:
  void finished(const std::string& next, std::vector<uint8_t> bytes);
  eng::Engine& engine_;
  std::string recordFile_;
  std::string adsMode_;
  eng::ReplayStore store_;
  eng::ReplayRecorder recorder_;
  int32_t bestAtStart_ = 0;
  std::string bestKey_;
  int written_ = 0;
};

// The text a replay's outcome is told with: the message for the player
// (empty when it matched) and the line for the command line.
struct ReplayVerdict {
  int exitCode = 0;
  std::string message;
  std::string line;
};
ReplayVerdict replayVerdict(const eng::ReplayPlayer& player, const std::string& screen,
                            uint64_t checksum);
// The message for a file that does not read.
const char* replayReadMessage(eng::ReplayReadError e);

// --replay FILE without a window: plays it, prints the end and returns the
// exit code (0 matched, 3 a file that does not read, 4 a replay that differs).
int runReplayHeadless(const Options& options);

}  // namespace app
