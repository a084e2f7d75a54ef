#pragma once
// Recording what reaches the engine while a screen is open, and playing it
// back. The engine is the one place every run (window, page, headless) feeds
// its frames through: each frame's dt, the display size and every input and
// app event. A recording starts when a screen it is asked to record opens and
// ends when that screen is left; its header holds what the screen started
// from (the random source's state, the settings and process-wide flags as
// the app describes them, the data folder's saves, what input held).
//
// Every second of play (by the frames' unscaled time) the state's checksum
// goes into the file; the player compares it at the same frame and stops at
// the first second that differs.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/replay_file.h"

namespace eng {

class Engine;

// The state's checksum: the screen's name and clock and its scene tree as the
// state dump shows it (every object's name, flags, place, picture, text and
// its components' fields, which is where each game's controller puts its
// state), with paths into the data folder counted from the folder.
uint64_t stateChecksum(Engine& engine);

// What the engine tells a recorder or a player, at fixed points of a frame.
class ReplayTap {
 public:
  virtual ~ReplayTap() = default;
  // A screen of that name is about to be built (the old one is gone).
  virtual void screenOpening(const std::string& /*name*/) {}
  // The events phase takes these events (in order) for this frame.
  virtual void frameEvents(const std::deque<InputEvent>& /*events*/) {}
  // The frame's removals are done; next is the screen change, if one is due.
  virtual void frameDone() {}
  // The screen is about to go; next names the one that follows (empty when
  // the app ends).
  virtual void screenClosing(const std::string& /*next*/) {}
  // True while the tap runs the frames itself (a replay watched in the app):
  // each frame the platform asks for goes to drive() instead, with the real
  // seconds it took and the platform's events, none of which reach the screen.
  virtual bool drives() const { return false; }
  virtual void drive(double /*realDt*/, std::deque<InputEvent>& /*events*/) {}
  // The game just ended can be watched again (the game-over screen's WATCH),
  // and watching it starts at the next frame.
  virtual bool canWatchLast() const { return false; }
  virtual void watchLast() {}
  // The game that set a game's best score (kept under the game's replay
  // name) can be watched from the best-games table; difficulty names the
  // table it stands first in.
  virtual bool canWatchBest(const std::string& /*game*/, const std::string& /*difficulty*/) {
    return false;
  }
  virtual void watchBest(const std::string& /*game*/) {}
};

class ReplayRecorder : public ReplayTap {
 public:
  struct Hooks {
    // Whether a screen of that name is recorded.
    std::function<bool(const std::string& screen)> records;
    // The start state's text, taken as a recorded screen opens.
    std::function<std::string()> startState;
    // The score the screen shows at its end.
    std::function<int64_t()> score;
    // A recording ended (its screen left, or the app ended): its screen's
    // name, the screen that followed and the file.
    std::function<void(const std::string& screen, const std::string& next,
                       std::vector<uint8_t> bytes)>
        finished;
  };
  // Data files larger than this are left out of a recording's header.
  static constexpr size_t kMaxDataFile = 1 << 20;

  ReplayRecorder(Engine& engine, std::string build, Hooks hooks);
  bool recording() const { return writer_ != nullptr; }
  // The recording so far (tests, a snapshot for a bug report).
  std::vector<uint8_t> bytes() const;

  void screenOpening(const std::string& name) override;
  void frameEvents(const std::deque<InputEvent>& events) override;
  void frameDone() override;
  void screenClosing(const std::string& next) override;

 private:
  Engine& engine_;
  std::string build_;
  Hooks hooks_;
  std::string screen_;
  std::unique_ptr<ReplayWriter> writer_;
  double clock_ = 0;  // unscaled seconds recorded
  long seconds_ = 0;  // checksums taken
};

class ReplayPlayer : public ReplayTap {
 public:
  enum class Outcome {
    Playing,
    Matched,   // played to its end: the same final state and score
    CutShort,  // played every frame of a recording that has no end
    Diverged,  // a checksum differed
  };
  // replay must outlive the player.
  ReplayPlayer(Engine& engine, const Replay& replay);

  // Puts the engine where the recording started: the data files written into
  // its data folder, the display size, the random state, the start state
  // through restore (false refuses it), the input held, then opens the screen. False when any
  // of it fails (a screen this build lacks, a state that does not read).
  bool start(const std::function<bool(const std::string& startState)>& restore);
  // Feeds the next recorded frame and runs it. False once the outcome is
  // settled (and then nothing runs).
  bool step();
  Outcome outcome() const { return outcome_; }
  // The first second whose checksum differed (1-based), 0 for the end check.
  long divergedSecond() const { return divergedSecond_; }
  uint32_t framesPlayed() const { return played_; }
  const Replay& replay() const { return replay_; }
  // The final score the engine showed (when the recording has an end).
  int64_t finalScore() const { return finalScore_; }
  // The checksum of the game's state at its last frame (once played to it).
  uint64_t finalCheck() const { return finalCheck_; }
  void setScore(std::function<int64_t()> score) { score_ = std::move(score); }

  void frameDone() override;

 private:
  Engine& engine_;
  const Replay& replay_;
  std::function<int64_t()> score_;
  size_t run_ = 0;
  uint32_t inRun_ = 0;
  uint32_t played_ = 0;
  long seconds_ = 0;
  int64_t finalScore_ = 0;
  uint64_t finalCheck_ = 0;
  long divergedSecond_ = -1;
  Outcome outcome_ = Outcome::Playing;
};

}  // namespace eng
