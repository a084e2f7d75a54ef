/*
 * Reduces the game's state to one checksum, records a screen's run with such checksums in it, and
 * plays a recording back while comparing them. The recorder takes its header before the screen is
 * built, then adds each frame's events, the frame itself and, about once a second, a check. The
 * player restores that header, opens the screen and feeds the frames in the same order. Both sides
 * call stateChecksum() in frameDone(), so the two values describe the same point of a frame.
 */
#include "engine/replay.h"

#include <cmath>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace eng {

namespace {

// Hashes what the state dump shows of an object and its children, without
// building the dump: every object's name, tag, flags, place, picture and text
// and each component's fields.
class StateHash {
 public:
  explicit StateHash(std::string dataDir) : dataDir_(std::move(dataDir)) {}
  uint64_t value() const { return hash_; }
  void bytes(const void* p, size_t n) { hash_ = fnv1a(p, n, hash_); }
  void text(const std::string& t) {
    // Where the profile lies is no part of the game: a path into the data
    // folder counts by its name inside it.
    if (!dataDir_.empty() && t.find(dataDir_) != std::string::npos) {
      std::string s = t;
      // The search resumes at the replaced spot, so a text that holds the folder several times has
      // each occurrence rewritten.
      for (size_t at = s.find(dataDir_); at != std::string::npos; at = s.find(dataDir_, at))
        s.replace(at, dataDir_.size(), "@data");
      return raw(s);
    }
    raw(t);
  }
  void raw(const std::string& t) {
    // The length goes in first, so that "ab" then "c" hashes differently from "a" then "bc".
    const uint64_t n = t.size();
    bytes(&n, sizeof n);
    bytes(t.data(), t.size());
  }
  template <class T>
  void value(const T& v) {
    // Hashes the bytes in memory, so floats must agree bit for bit: 0.0 and -0.0 count as
    // different.
    bytes(&v, sizeof v);
  }
  // A value of a component's fields, by kind, as the dump would write it.
  void json(const nlohmann::json& j) {
    using V = nlohmann::json::value_t;
    // The kind is part of the hash: an integer 1, an unsigned 1 and a float 1.0 give three
    // different results, and a null counts by its kind alone.
    const auto kind = static_cast<uint8_t>(j.type());
    value(kind);
    switch (j.type()) {
      case V::object:
        // The library keeps object keys sorted, so the order in which dumpFields() set them does
        // not matter.
        for (auto it = j.begin(); it != j.end(); ++it) {
          text(it.key());
          json(it.value());
        }
        break;
      case V::array:
        value(uint64_t{j.size()});
        for (const auto& e : j) json(e);
        break;
      case V::string:
        text(j.get_ref<const std::string&>());
        break;
      case V::boolean:
        value(j.get<bool>());
        break;
      case V::number_integer:
        value(j.get<int64_t>());
        break;
      case V::number_unsigned:
        value(j.get<uint64_t>());
        break;
      case V::number_float:
        value(j.get<double>());
        break;
      default:
        break;
    }
  }
  // Walks the tree depth first, parent before children. The order of the calls is part of the
  // result: moving one changes the checksum, and existing recordings would then diverge.
  void object(const Object& o) {
    text(o.name);
    text(o.tag);
    value(o.activeSelf());
    const Vec3 p = o.position(), sc = o.lossyScale();
    for (float f : {p.x, p.y, p.z, o.rotation(), sc.x, sc.y, sc.z}) value(f);
    if (auto* sr = o.getComponent<SpriteRenderer>()) text(sr->sprite);
    if (auto* t = o.getComponent<TextLabel>()) text(t->text);
    for (auto& c : o.components()) {
      nlohmann::json f = nlohmann::json::object();
      c->dumpFields(f);
      text(c->typeName());
      value(c->enabled());
      json(f);
    }
    const uint64_t children = o.childCount();
    // Counting the children before visiting them keeps the shape of the tree in the hash, so a
    // child moved to another parent shows.
    value(children);
    for (size_t i = 0; i < o.childCount(); ++i) object(*o.child(i));
  }

 private:
  std::string dataDir_;
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t stateChecksum(Engine& engine) {
  StateHash h(engine.data().dir());
  Screen* s = engine.screen();
  // With no screen open the result is the hash's starting value.
  if (!s) return h.value();
  h.text(s->name());
  h.value(s->clock());
  for (auto& r : s->roots()) h.object(*r);
  return h.value();
}

ReplayRecorder::ReplayRecorder(Engine& engine, std::string build, Hooks hooks)
    : engine_(engine), build_(std::move(build)), hooks_(std::move(hooks)) {}

std::vector<uint8_t> ReplayRecorder::bytes() const {
  return writer_ ? writer_->bytes() : std::vector<uint8_t>{};
}

void ReplayRecorder::screenOpening(const std::string& name) {
  if (!hooks_.records || !hooks_.records(name)) return;
  ReplayHeader h;
  h.build = build_;
  h.screen = name;
  h.width = engine_.display().width;
  h.height = engine_.display().height;
  // Taken before the screen is built, so that whatever its construction draws is drawn again on
  // playback.
  h.randomState = engine_.random().state();
  h.held = engine_.input().held();
  h.focusByKeys = engine_.focus().keyMode();
  if (hooks_.startState) h.startState = hooks_.startState();
  for (const std::string& path : engine_.data().listFiles()) {
    ReplayFile f;
    // Only the file name is kept; the player puts the file into its own data folder.
    f.name = std::filesystem::path(path).filename().string();
    std::string error;
    if (readFileBytes(path, kMaxDataFile, f.bytes, error)) h.files.push_back(std::move(f));
  }
  screen_ = h.screen;
  writer_ = std::make_unique<ReplayWriter>(h);
  clock_ = 0;
  seconds_ = 0;
}

void ReplayRecorder::frameEvents(const std::deque<InputEvent>& events) {
  if (!writer_) return;
  for (const InputEvent& e : events) writer_->event(e);
}

void ReplayRecorder::frameDone() {
  if (!writer_) return;
  const Display d = engine_.display();
  const double dt = engine_.time().unscaledDeltaTime;
  // The frame is written before its check, because a check belongs to the run of frames just
  // before it.
  writer_->frame(dt, d.width, d.height);
  clock_ += dt;
  // At most one check per frame. With dt 0.25 the fourth frame brings clock_ to 1.0 and takes the
  // first; after a single frame of 2.5 s, seconds_ catches up over the next frame. A full writer
  // takes no more frames, and a second check on the same run would be refused by readReplay().
  if (std::floor(clock_) > static_cast<double>(seconds_) && !writer_->full()) {
    ++seconds_;
    writer_->check(stateChecksum(engine_));
  }
}

void ReplayRecorder::screenClosing(const std::string& next) {
  if (!writer_) return;
  ReplayEnd end;
  end.screen = next;
  end.score = hooks_.score ? hooks_.score() : 0;
  // Must be taken while the closing screen still stands, since the player compares it after the
  // last frame with the screen open.
  end.check = stateChecksum(engine_);
  writer_->end(end);
  std::vector<uint8_t> file = writer_->bytes();
  // The writer is dropped before the hook runs, so recording() is already false inside finished.
  writer_.reset();
  if (hooks_.finished) hooks_.finished(screen_, next, std::move(file));
}

ReplayPlayer::ReplayPlayer(Engine& engine, const Replay& replay)
    : engine_(engine), replay_(replay) {}

bool ReplayPlayer::start(const std::function<bool(const std::string&)>& restore) {
  const ReplayHeader& h = replay_.header;
  if (!engine_.registry().hasScreen(h.screen)) return false;
  for (const ReplayFile& f : h.files) {
    const std::string path = engine_.data().path(f.name);  // never outside the folder
    if (path.empty() || !writeFileAtomically(path, f.bytes.data(), f.bytes.size())) return false;
  }
  // Files, random state, start state and held input are all in place before openScreen(), because
  // the screen may read any of them while it is built. A failure part way leaves the earlier steps
  // done.
  if (!engine_.random().setState(h.randomState)) return false;
  if (h.width > 0 && h.height > 0) engine_.display() = {h.width, h.height};
  if (restore && !restore(h.startState)) return false;
  engine_.setHeldInput(h.held, h.focusByKeys);
  if (!engine_.openScreen(h.screen)) return false;
  // Without frames the outcome is settled here, as step() would otherwise index an empty list of
  // runs.
  if (replay_.runs.empty()) outcome_ = replay_.end ? Outcome::Matched : Outcome::CutShort;
  return true;
}

bool ReplayPlayer::step() {
  if (outcome_ != Outcome::Playing) return false;
  const ReplayFrames& r = replay_.runs[run_];
  if (r.width > 0 && r.height > 0) engine_.display() = {r.width, r.height};
  // A run's events all belong to its first frame: a run of 3 frames with 2 events pushes both
  // before the first and none before the others. The position is moved on by frameDone(), not
  // here.
  if (inRun_ == 0)
    for (uint32_t i = 0; i < r.eventCount; ++i) engine_.pushEvent(replay_.events[r.firstEvent + i]);
  engine_.frame(r.dt);
  return outcome_ == Outcome::Playing;
}

void ReplayPlayer::frameDone() {
  if (outcome_ != Outcome::Playing || run_ >= replay_.runs.size()) return;
  const ReplayFrames& r = replay_.runs[run_];
  ++played_;
  // The rest runs only after the last frame of a run, which is where the recorder put its check.
  if (++inRun_ < r.count) return;
  inRun_ = 0;
  ++run_;
  if (r.check) {
    ++seconds_;
    if (*r.check != stateChecksum(engine_)) {
      divergedSecond_ = seconds_;
      outcome_ = Outcome::Diverged;
      return;
    }
  }
  if (run_ < replay_.runs.size()) return;
  if (!replay_.end) {
    outcome_ = Outcome::CutShort;
    return;
  }
  // Falls back to 0 as the recorder does, so a recording with another score needs setScore()
  // before the last frame.
  finalScore_ = score_ ? score_() : 0;
  finalCheck_ = stateChecksum(engine_);
  if (replay_.end->check != finalCheck_ || finalScore_ != replay_.end->score) {
    divergedSecond_ = 0;
    outcome_ = Outcome::Diverged;
    return;
  }
  outcome_ = Outcome::Matched;
}

}  // namespace eng
