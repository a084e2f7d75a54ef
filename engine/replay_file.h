#pragma once
// A replay: everything that reached the engine from the moment a screen opened
// until it was left, so that the same build plays the same frames again.
//
// File layout (little-endian, counts and lengths as unsigned LEB128 varints):
//   "MRVREPLY"  magic, 8 bytes
//   u16         format version (kReplayVersion)
//   header      build id, screen name, display width and height, the random
//               source's state, the start state (a JSON text of the settings
//               and the process-wide flags), then the data files the screen
//               found (a resumed game's save): a count, each a name and bytes;
//               from version 2 on, what input held as the screen opened
//               (keys with their sources, pad buttons and axes, the stick's
//               arrows, the pointer) and whether the focus went by keys
//   body        a stream of records (ReplayRecord), each a tag byte:
//                 Dt       the frame time from now on (f64 bits); written only
//                          when it changes
//                 Display  the display size from now on (w, h)
//                 Event    one input or app event of the next frame, its
//                          pointer position as a difference of the previous
//                          one's bits
//                 Frames   n frames ran, the first with the events before it
//                 Check    the game state's checksum after the last frame
//                 End      the number of frames, the screen shown and the
//                          score at the end, the final checksum
//   u64         FNV-1a of every byte before it: any change is caught before play
//
// The reader takes any bytes: a short, changed or foreign file is refused with
// its reason (ReplayReadError), never read past its end, and no count it holds
// makes it reserve more than the file could describe.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"

namespace eng {

// Files of every version from 1 (held input unrecorded: none held) to this read.
inline constexpr uint16_t kReplayVersion = 2;
inline constexpr char kReplayMagic[8] = {'M', 'R', 'V', 'R', 'E', 'P', 'L', 'Y'};
// A recording longer than this many frames stops growing (over 46 hours at 60 a second).
inline constexpr uint32_t kReplayMaxFrames = 10'000'000;
// The reader refuses larger files outright.
inline constexpr size_t kReplayMaxBytes = 64u << 20;

struct ReplayFile {
  std::string name;  // a plain file name inside the data folder
  std::vector<uint8_t> bytes;
};

struct ReplayHeader {
  uint16_t version = kReplayVersion;
  std::string build;   // the app's build id (version and source hash)
  std::string screen;  // the screen the recording opened on
  int width = 0, height = 0;
  std::string randomState;  // Random::state() at the screen's start
  std::string startState;   // JSON text
  std::vector<ReplayFile> files;
  HeldInput held;            // as the screen opened
  bool focusByKeys = false;  // the keys (or a pad) were used last, not the pointer
};

// A run of frames as the engine ran them: the same dt and display size, the
// events before the first of them.
struct ReplayFrames {
  uint32_t count = 0;
  double dt = 0;
  int width = 0, height = 0;
  uint32_t firstEvent = 0, eventCount = 0;  // into Replay::events
  std::optional<uint64_t> check;            // the checksum taken after the last of them
};

struct ReplayEnd {
  std::string screen;  // shown when the recording ended
  int64_t score = 0;   // the score shown at the end (0 when the screen has none)
  uint64_t check = 0;  // checksum of the final state
};

struct Replay {
  ReplayHeader header;
  std::vector<ReplayFrames> runs;
  std::vector<InputEvent> events;
  uint32_t frames = 0;           // in all runs
  std::optional<ReplayEnd> end;  // absent: the recording was cut short (still playable)
};

enum class ReplayReadError {
  None,
  TooShort,     // not even a header: a file cut short or no replay at all
  NotAReplay,   // the magic is not there
  NewerFormat,  // a version this build cannot read: another version of the game
  Damaged,      // the checksum or a record does not hold up
};
const char* replayReadErrorText(ReplayReadError e);

// Builds a replay file as the frames run. Each call appends a few bytes; the
// frame calls cost a comparison and a counter when nothing changed.
class ReplayWriter {
 public:
  explicit ReplayWriter(const ReplayHeader& header);

  // The next frame's events, in the order the engine sees them.
  void event(const InputEvent& e);
  // One frame ran with this dt at this display size (after its events).
  void frame(double dt, int width, int height);
  // The state checksum after the last frame.
  void check(uint64_t hash);
  // The recording's end; nothing is added after it.
  void end(const ReplayEnd& end);
  uint32_t frames() const { return frames_; }
  bool full() const { return frames_ >= kReplayMaxFrames; }
  // The whole file so far, closed with its checksum (a file of a game still
  // going has no end record: it plays up to where it stops).
  std::vector<uint8_t> bytes() const;

 private:
  void flushFrames();
  std::vector<uint8_t> out_;
  double dt_ = -1;
  int width_ = -1, height_ = -1;
  uint32_t pendingFrames_ = 0;  // frames without events or changes since the last record
  uint32_t frames_ = 0;
  uint32_t lastX_ = 0, lastY_ = 0;  // the previous pointer position's bits
  bool ended_ = false;
};

// Reads a whole replay file.
ReplayReadError readReplay(const uint8_t* data, size_t size, Replay& out);

// A 64-bit FNV-1a hash, the checksum of files and of game states.
uint64_t fnv1a(const void* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace eng
