#pragma once
// Replays of the app's games: what a recording starts from (the settings and
// the process-wide flags), the profile's replays/ folder fed with the last
// and the best game of each slot, --record FILE, and playing a file back.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/cli.h"
#include "engine/engine.h"
#include "engine/replay.h"
#include "engine/replay_store.h"
#include "mode/custom_levels.h"
#include "screens/game_over_controller.h"

namespace app {

// The build every replay names: "morvane VERSION src ID", ID a hash of the
// sources it was built from. A replay of another build may not play the same.
std::string buildId();

// The shown messages of a replay that cannot be played to its recorded end.
inline constexpr const char* kReplayOtherVersion =
    "This replay was recorded by another version of the game";
inline constexpr const char* kReplayDamaged = "This replay is damaged";

// What a recording starts from, as text, and back onto a fresh engine.
std::string replayStartState(eng::Engine& engine, const std::string& adsMode);
// With ads false the advertising layer is left as it is.
bool restoreReplayStartState(eng::Engine& engine, const std::string& text, bool ads = true);
// The ads mode ("house", "fail", "off") a start state names.
std::string replayAdsMode(const std::string& text);

// The slots of the game the flags name (see mode::replayName): "vorovuv-classic" and "vorovuv";
// a Breaker pack of the player's own has its own ("breaker-pack-my-pack-classic" and
// "breaker-pack-my-pack"). Empty without a game, and for a test of levels.
std::string lastSlotFromFlags();
std::string bestSlotFromFlags();

// The text a replay's outcome is told with: the message for the player
// (empty when it matched) and the line for the command line.
struct ReplayVerdict {
  int exitCode = 0;
  std::string message;
  std::string line;
};
// A replay watched in the app: the game's screen driven by the recording
// in place of the player's input, at x1, x2 or x4, paused and left at any
// time, with "REPLAY" marked at the top. Nothing is stored meanwhile and the
// adverts are a private copy of the house ads; afterwards the settings, the
// flags, the random source and the display are as they were and the
// game-over screen opens again (telling why when the replay went wrong).
//
// Controls: Space, Enter or a pad's A pauses and goes on; Right and Left (or
// 1, 2, 4) choose the speed; Escape, Back or a pad's B leaves. On a touch
// screen a tap pauses and goes on, a tap on the mark at the top changes the
// speed, and while paused leaves.
class Theater {
 public:
  static constexpr double kMarkBand = 0.12;  // of the display's height, from the top

  Theater(eng::Engine& engine, std::string adsMode)
      : engine_(engine), adsMode_(std::move(adsMode)) {}
  ~Theater();
  // Starts at the next frame, and opens returnTo at its end; false (with the
  // message shown) for a file that does not read.
  bool watch(const std::vector<uint8_t>& bytes, const std::string& returnTo,
             std::function<void(const ReplayVerdict&)> onEnd = {});
  bool active() const { return state_ != State::Idle; }
  void drive(double realDt, std::deque<eng::InputEvent>& events);
  void frameDone();
  int speed() const { return speed_; }
  bool paused() const { return paused_; }

 private:
  enum class State { Idle, Starting, Playing };
  void begin();
  void finish(const std::string& message);
  void controls(std::deque<eng::InputEvent>& events);
  void mark();
  eng::Engine& engine_;
  std::string adsMode_;
  State state_ = State::Idle;
  eng::Replay replay_;
  std::unique_ptr<eng::ReplayPlayer> player_;
  std::shared_ptr<eng::AdSdk> ads_;  // the replay's own
  eng::AdSdk* realAds_ = nullptr;
  std::string snapshot_, random_, returnTo_;
  // The player's levels as the app held them, put back whole at the end: the
  // start state carries only what a replay plays on, not where the game was
  // started from (the level editor, which leaving the game goes back to).
  std::optional<mode::CustomLevels> levels_;
  // The best the game before beat, which its game-over screen shows again.
  std::optional<screens::GameOverController::CommittedBest> committed_;
  std::function<void(const ReplayVerdict&)> onEnd_;
  eng::Display display_{};
  bool settingsClean_ = true;
  bool focusByKeys_ = false;
  int speed_ = 1;
  bool paused_ = false;
};

// Records every game screen of the run: each finished game goes to the
// profile's replays/ folder (as its slot's last game, and its best when it
// set the best score) and, with --record, to that file too. The last game
// that ended can be watched from the game-over screen.
class Recording : public eng::ReplayTap {
 public:
  Recording(eng::Engine& engine, const Options& options);
  ~Recording() override;
  eng::ReplayStore& store() { return store_; }
  eng::ReplayRecorder& recorder() { return recorder_; }
  Theater& theater() { return theater_; }
  // The files --record wrote so far.
  int recordedFiles() const { return written_; }

  void screenOpening(const std::string& name) override;
  void frameEvents(const std::deque<eng::InputEvent>& events) override;
  void frameDone() override;
  void screenClosing(const std::string& next) override;
  bool drives() const override { return theater_.active(); }
  void drive(double realDt, std::deque<eng::InputEvent>& events) override;
  bool canWatchLast() const override { return !lastGame_.empty() && !theater_.active(); }
  void watchLast() override;
  bool canWatchBest(const std::string& game, const std::string& difficulty) override;
  void watchBest(const std::string& game) override;

 private:
  void finished(const std::string& next, std::vector<uint8_t> bytes);
  std::vector<uint8_t> readBest(const std::string& game) const;
  eng::Engine& engine_;
  std::string recordFile_;
  std::string adsMode_;
  eng::ReplayStore store_;
  eng::ReplayRecorder recorder_;
  Theater theater_;
  std::vector<uint8_t> lastGame_;  // the last game that ended
  int32_t bestAtStart_ = 0;
  std::string bestKey_;
  int written_ = 0;
};

ReplayVerdict replayVerdict(const eng::ReplayPlayer& player, const std::string& screen,
                            uint64_t checksum);
// The message for a file that does not read.
const char* replayReadMessage(eng::ReplayReadError e);

// --replay FILE without a window: plays it, prints the end and returns the
// exit code (0 matched, 3 a file that does not read, 4 a replay that differs).
int runReplayHeadless(const Options& options);

// --replay FILE in a window: the run gets a scratch profile of its own (the
// player's is never opened), and the file plays from the first frame on, with
// the watching controls; the window closes at its end.
int runReplayWindow(const Options& options, const std::function<int(const Options&)>& runWindow);
struct WindowReplay {
  bool ended = false;
  int exitCode = 0;
};
// Starts watching options.replay in the run's engine; null (the reason
// printed, exit code 3) when the file does not read.
std::shared_ptr<WindowReplay> startWindowReplay(eng::Engine& engine, const Options& options);
// At the window's end: a replay stopped before its end (--frames, a close)
// prints where it stood. The exit code.
int endWindowReplay(eng::Engine& engine, const WindowReplay& replay);

}  // namespace app
