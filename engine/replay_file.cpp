/*
 * Writes and reads the replay format: a magic, a version, a header, a stream of tagged records and
 * a trailing hash over everything before it. Dt and Display records set values that hold until the
 * next of their kind; events gather until a Frames record, which runs them before its first frame.
 * The writer counts equal frames and flushes that count before any other record, so the order in
 * the stream is the order of play. The reader mirrors the writer field by field, refusing values
 * outside its limits, so a change to one needs the same change to the other.
 */
#include "engine/replay_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/compat.h"

namespace eng {

namespace {

// These values are stored in the file, so a number must keep its meaning; the reader refuses
// unknown ones.
enum class Tag : uint8_t { Dt = 1, Display = 2, Event = 3, Frames = 4, Check = 5, End = 6 };

// Event type, then what that type carries.
constexpr uint8_t kTouchFlag = 0x80;  // or'ed into the type byte

constexpr float kMaxWheel = 1000;           // notches of one wheel event
constexpr size_t kMaxText = 1 << 16;        // a string in the header or an event
constexpr uint32_t kMaxFrameEvents = 4096;  // events before one frame
// The writer clamps each display side to this and the reader refuses more.
constexpr int kMaxSide = 1 << 16;

void putU8(std::vector<uint8_t>& o, uint8_t v) {
  o.push_back(v);
}
// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02, and values below 128 take one byte.
void putVar(std::vector<uint8_t>& o, uint64_t v) {
  while (v >= 0x80) {
    o.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  o.push_back(static_cast<uint8_t>(v));
}
// Interleaves the signs so that small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
// The shift by 63 gives all ones for a negative value.
void putSigned(std::vector<uint8_t>& o, int64_t v) {
  putVar(o, (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
}
// Lowest byte first by shifting, so the file does not depend on the machine's byte order.
void putFixed(std::vector<uint8_t>& o, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putBytes(std::vector<uint8_t>& o, const void* p, size_t n) {
  putVar(o, n);
  const auto* b = static_cast<const uint8_t*>(p);
  o.insert(o.end(), b, b + n);
}
void putString(std::vector<uint8_t>& o, const std::string& s) {
  putBytes(o, s.data(), s.size());
}

// Reads forward and fails for good at the first read past the end.
class Cursor {
 public:
  Cursor(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  bool ok() const { return ok_; }
  size_t left() const { return n_ - at_; }
  bool done() const { return at_ == n_; }
  uint8_t u8() {
    if (!need(1)) return 0;
    return p_[at_++];
  }
  uint64_t fixed(int bytes) {
    if (!need(static_cast<size_t>(bytes))) return 0;
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint64_t{p_[at_++]} << (8 * i);
    return v;
  }
  // Ten groups of seven bits cover 64 bits. A result of 0 may be a failure, so callers check ok()
  // before relying on it.
  uint64_t var() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = u8();
      if (!ok_) return 0;
      v |= uint64_t{b & 0x7fu} << shift;
      if (!(b & 0x80)) return v;
    }
    ok_ = false;  // more than ten bytes: no varint of ours
    return 0;
  }
  // Undoes putSigned(): for 3, z >> 1 is 1 and the mask is all ones, which gives -2.
  int64_t signedVar() {
    const uint64_t z = var();
    return static_cast<int64_t>((z >> 1) ^ (~(z & 1) + 1));
  }
  // A count no larger than limit.
  uint64_t bounded(uint64_t limit) {
    const uint64_t v = var();
    if (v > limit) ok_ = false;
    return ok_ ? v : 0;
  }
  // A length, then that many bytes, no more than limit and what is left.
  size_t length(size_t limit) {
    const uint64_t n = var();
    // Comparing with left() before the caller allocates keeps a damaged length from asking for
    // more memory than the file has bytes.
    if (!ok_ || n > limit || n > left()) ok_ = false;
    return ok_ ? static_cast<size_t>(n) : 0;
  }
  std::string string(size_t limit = kMaxText) {
    const size_t n = length(limit);
    if (!ok_) return {};
    std::string s(reinterpret_cast<const char*>(p_ + at_), n);
    at_ += n;
    return s;
  }
  std::vector<uint8_t> bytes(size_t limit) {
    const size_t n = length(limit);
    if (!ok_) return {};
    std::vector<uint8_t> v(p_ + at_, p_ + at_ + n);
    at_ += n;
    return v;
  }
  void fail() { ok_ = false; }

 private:
  // A failure is sticky: later reads return zero or empty without moving, so a caller can read
  // several fields and test ok() once.
  bool need(size_t k) {
    if (!ok_ || left() < k) ok_ = false;
    return ok_;
  }
  const uint8_t* p_;
  size_t n_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Keys and axes are stored sparsely, as a count and then index and value pairs, so the counting
// loops must skip exactly what the writing loops skip.
void putHeld(std::vector<uint8_t>& o, const HeldInput& h, bool focusByKeys) {
  uint64_t keys = 0, pad = 0, axes = 0;
  for (uint8_t k : h.keys) keys += k != 0;
  putVar(o, keys);
  for (size_t i = 0; i < h.keys.size(); ++i) {
    if (!h.keys[i]) continue;
    putU8(o, static_cast<uint8_t>(i));
    putU8(o, h.keys[i]);
  }
  // One bit per button: buttons 0 and 3 held give 1 + 8 = 9.
  for (size_t i = 0; i < h.pad.size(); ++i) pad |= uint64_t{h.pad[i]} << i;
  putVar(o, pad);
  for (float a : h.axes) axes += a != 0;
  putVar(o, axes);
  for (size_t i = 0; i < h.axes.size(); ++i) {
    if (h.axes[i] == 0) continue;
    putU8(o, static_cast<uint8_t>(i));
    putFixed(o, bitCast<uint32_t>(h.axes[i]), 4);
  }
  uint8_t stick = 0;
  for (size_t i = 0; i < h.stick.size(); ++i) stick |= static_cast<uint8_t>(h.stick[i] << i);
  putU8(o, stick);
  putU8(o, static_cast<uint8_t>((h.pointer ? 1 : 0) | (focusByKeys ? 2 : 0)));
  putFixed(o, bitCast<uint32_t>(h.pointerPos.x), 4);
  putFixed(o, bitCast<uint32_t>(h.pointerPos.y), 4);
  // Clamped to the limit that readHeld() accepts.
  putVar(o, static_cast<uint64_t>(std::clamp(h.touches, 0, 64)));
}

// False for what no engine could have held.
bool readHeld(Cursor& c, HeldInput& h, bool& focusByKeys) {
  constexpr uint8_t kAllSources = kHeldByKeyboard | kHeldByPad | kHeldByStick;
  const uint64_t keys = c.bounded(h.keys.size());
  for (uint64_t i = 0; c.ok() && i < keys; ++i) {
    const uint8_t k = c.u8(), sources = c.u8();
    // Refuses an unknown key, a key listed twice, and a source mask that is empty or has unknown
    // bits. The writer skips keys without a source, so a zero is never its output. A cursor that
    // ran out also ends up here, since it yields zeros.
    if (k >= h.keys.size() || h.keys[k] || sources == 0 || (sources & ~kAllSources)) return false;
    h.keys[k] = sources;
  }
  const uint64_t pad = c.var();
  // A bit beyond the last button leaves something after the shift, so the file names a button that
  // does not exist here.
  if (pad >> h.pad.size()) return false;
  for (size_t i = 0; i < h.pad.size(); ++i) h.pad[i] = (pad >> i) & 1;
  const uint64_t axes = c.bounded(h.axes.size());
  for (uint64_t i = 0; c.ok() && i < axes; ++i) {
    const uint8_t a = c.u8();
    const float v = bitCast<float>(static_cast<uint32_t>(c.fixed(4)));
    // The negated range test also refuses NaN, which fails both comparisons. A zero is refused
    // because the writer leaves resting axes out.
    if (a >= h.axes.size() || h.axes[a] != 0 || !(v >= -1 && v <= 1) || v == 0) return false;
    h.axes[a] = v;
  }
  const uint8_t stick = c.u8();
  if (stick >> h.stick.size()) return false;
  for (size_t i = 0; i < h.stick.size(); ++i) h.stick[i] = (stick >> i) & 1;
  const uint8_t flags = c.u8();
  if (flags > 3) return false;
  h.pointer = flags & 1;
  focusByKeys = (flags & 2) != 0;
  // Braces evaluate their parts from left to right, so x is read before y; arguments of a plain
  // call would have no such order.
  h.pointerPos = {bitCast<float>(static_cast<uint32_t>(c.fixed(4))),
                  bitCast<float>(static_cast<uint32_t>(c.fixed(4)))};
  if (!std::isfinite(h.pointerPos.x) || !std::isfinite(h.pointerPos.y)) return false;
  h.touches = static_cast<int>(c.bounded(64));
  return c.ok();
}

bool isPointer(InputEvent::Type t) {
  using T = InputEvent::Type;
  return t == T::PointerDown || t == T::PointerUp || t == T::PointerMove;
}

}  // namespace

// Passing an earlier result as hash continues it, so hashing in pieces equals hashing the whole;
// StateHash builds on that. Both the file's trailing hash and the recorded state checks depend on
// this exact calculation.
uint64_t fnv1a(const void* data, size_t size, uint64_t hash) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 0x100000001b3ull;
  }
  return hash;
}

const char* replayReadErrorText(ReplayReadError e) {
  switch (e) {
    case ReplayReadError::None:
      return "no error";
    case ReplayReadError::TooShort:
      return "the file is cut short";
    case ReplayReadError::NotAReplay:
      return "the file is no replay";
    case ReplayReadError::NewerFormat:
      return "the file was written by another version of the game";
    case ReplayReadError::Damaged:
      return "the file is damaged";
  }
  return "the file is damaged";
}

ReplayWriter::ReplayWriter(const ReplayHeader& h) {
  out_.reserve(4096);
  for (char c : kReplayMagic) out_.push_back(static_cast<uint8_t>(c));
  putFixed(out_, kReplayVersion, 2);
  putString(out_, h.build);
  putString(out_, h.screen);
  putVar(out_, static_cast<uint64_t>(std::clamp(h.width, 0, kMaxSide)));
  putVar(out_, static_cast<uint64_t>(std::clamp(h.height, 0, kMaxSide)));
  putString(out_, h.randomState);
  putString(out_, h.startState);
  putVar(out_, h.files.size());
  for (const ReplayFile& f : h.files) {
    putString(out_, f.name);
    putBytes(out_, f.bytes.data(), f.bytes.size());
  }
  putHeld(out_, h.held, h.focusByKeys);
  // The reader starts from the header's size as well, so a Display record is needed only once the
  // size changes.
  width_ = h.width;
  height_ = h.height;
}

// Writes the counted frames as one record. It has to come before any other record, or that record
// would take effect ahead of frames that were already played.
void ReplayWriter::flushFrames() {
  if (pendingFrames_ == 0) return;
  putU8(out_, static_cast<uint8_t>(Tag::Frames));
  putVar(out_, pendingFrames_);
  pendingFrames_ = 0;
}

void ReplayWriter::event(const InputEvent& e) {
  using T = InputEvent::Type;
  if (ended_ || full()) return;
  flushFrames();
  putU8(out_, static_cast<uint8_t>(Tag::Event));
  // The type fills the low seven bits and the touch flag the top one, so type values must stay
  // below 128.
  putU8(out_, static_cast<uint8_t>(static_cast<uint8_t>(e.type) | (e.touch ? kTouchFlag : 0)));
  if (isPointer(e.type)) {
    const uint32_t x = bitCast<uint32_t>(e.pos.x), y = bitCast<uint32_t>(e.pos.y);
    // Positions are stored as the difference of the floats' bit patterns, which is exact and short
    // for small moves: from 1.0 to the next float above it is a difference of 1. The reader adds
    // the differences up in the same order, so lastX_ and lastY_ may change only when a pointer
    // event is written.
    putSigned(out_, static_cast<int64_t>(x) - lastX_);
    putSigned(out_, static_cast<int64_t>(y) - lastY_);
    lastX_ = x;
    lastY_ = y;
    putSigned(out_, e.touches);
  } else if (e.type == T::KeyDown || e.type == T::KeyUp) {
    putU8(out_, static_cast<uint8_t>(e.key));
  } else if (e.type == T::Text) {
    // Cut to the longest string the reader accepts, since a longer one would make the whole file
    // unreadable.
    putString(out_, e.text.size() > kMaxText ? e.text.substr(0, kMaxText) : e.text);
  } else if (e.type == T::PadDown || e.type == T::PadUp) {
    putU8(out_, static_cast<uint8_t>(e.button));
  } else if (e.type == T::PadAxis) {
    putU8(out_, static_cast<uint8_t>(e.axis));
    putFixed(out_, bitCast<uint32_t>(e.value), 4);
  } else if (e.type == T::Wheel) {
    putFixed(out_, bitCast<uint32_t>(e.value), 4);
  }
}

void ReplayWriter::frame(double dt, int width, int height) {
  if (ended_ || full()) return;
  // Compared exactly and stored with all 64 bits, because playback has to run on the same dt. At a
  // steady dt, 120 frames with no other record between them take two bytes: the tag and the count.
  if (dt != dt_) {
    flushFrames();
    putU8(out_, static_cast<uint8_t>(Tag::Dt));
    putFixed(out_, bitCast<uint64_t>(dt), 8);
    dt_ = dt;
  }
  if (width != width_ || height != height_) {
    flushFrames();
    putU8(out_, static_cast<uint8_t>(Tag::Display));
    putVar(out_, static_cast<uint64_t>(std::clamp(width, 0, kMaxSide)));
    putVar(out_, static_cast<uint64_t>(std::clamp(height, 0, kMaxSide)));
    width_ = width;
    height_ = height;
  }
  ++pendingFrames_;
  ++frames_;
}

// Flushing first ends the run at the frame the hash describes. Unlike event() and frame(), this
// does not test full(), so the caller decides.
void ReplayWriter::check(uint64_t hash) {
  if (ended_) return;
  flushFrames();
  putU8(out_, static_cast<uint8_t>(Tag::Check));
  putFixed(out_, hash, 8);
}

void ReplayWriter::end(const ReplayEnd& e) {
  if (ended_) return;
  flushFrames();
  putU8(out_, static_cast<uint8_t>(Tag::End));
  // The total lets the reader confirm that no run was lost. An end is accepted even when the
  // writer is full, so a long recording can still be closed.
  putVar(out_, frames_);
  putString(out_, e.screen);
  putSigned(out_, e.score);
  putFixed(out_, e.check, 8);
  ended_ = true;
}

std::vector<uint8_t> ReplayWriter::bytes() const {
  // Works on a copy: the pending frames are written into it while the writer keeps its own count,
  // so a snapshot can be taken in mid recording without splitting a run.
  std::vector<uint8_t> b = out_;
  if (pendingFrames_ > 0) {
    putU8(b, static_cast<uint8_t>(Tag::Frames));
    putVar(b, pendingFrames_);
  }
  putFixed(b, fnv1a(b.data(), b.size()), 8);
  return b;
}

// Checks the magic, the version and the trailing hash before it parses anything else. out is
// cleared first and filled along the way, so after an error it may hold part of a replay; use it
// only when the result is None.
ReplayReadError readReplay(const uint8_t* data, size_t size, Replay& out) {
  using T = InputEvent::Type;
  out = Replay{};
  constexpr size_t kMinSize = sizeof kReplayMagic + 2 + 8;
  if (size < sizeof kReplayMagic)
    return size > 0 && std::memcmp(data, kReplayMagic, size) != 0 ? ReplayReadError::NotAReplay
                                                                  : ReplayReadError::TooShort;
  if (std::memcmp(data, kReplayMagic, sizeof kReplayMagic) != 0) return ReplayReadError::NotAReplay;
  if (size < kMinSize) return ReplayReadError::TooShort;
  if (size > kReplayMaxBytes) return ReplayReadError::Damaged;
  // Leaves out the last 8 bytes, the trailing hash, so done() is true exactly where the records
  // end.
  Cursor c(data + sizeof kReplayMagic, size - sizeof kReplayMagic - 8);
  const auto version = static_cast<uint16_t>(c.fixed(2));
  // Another format is another version's file, whatever its checksum says.
  if (version < 1 || version > kReplayVersion) return ReplayReadError::NewerFormat;
  Cursor sum(data + size - 8, 8);
  if (sum.fixed(8) != fnv1a(data, size - 8)) return ReplayReadError::Damaged;

  ReplayHeader& h = out.header;
  h.version = version;
  h.build = c.string();
  h.screen = c.string();
  h.width = static_cast<int>(c.bounded(kMaxSide));
  h.height = static_cast<int>(c.bounded(kMaxSide));
  h.randomState = c.string();
  h.startState = c.string(kReplayMaxBytes);
  const uint64_t files = c.var();  // each takes two bytes at least: the loop ends
  for (uint64_t i = 0; c.ok() && i < files; ++i) {
    ReplayFile f;
    f.name = c.string();
    f.bytes = c.bytes(kReplayMaxBytes);
    h.files.push_back(std::move(f));
  }
  // Version 1 has no held input in its header, so there h.held keeps its defaults.
  if (version >= 2 && c.ok() && !readHeld(c, h.held, h.focusByKeys))
    return ReplayReadError::Damaged;
  if (!c.ok()) return ReplayReadError::Damaged;

  double dt = 0;
  int width = h.width, height = h.height;
  uint32_t x = 0, y = 0;
  uint32_t waiting = 0;  // events read for the next frame
  while (c.ok() && !c.done()) {
    if (out.end) return ReplayReadError::Damaged;  // nothing follows the end
    switch (static_cast<Tag>(c.u8())) {
      case Tag::Dt:
        dt = bitCast<double>(c.fixed(8));
        // Written as a negated range so that NaN fails too.
        if (!(dt >= 0 && dt <= 3600)) c.fail();
        break;
      case Tag::Display:
        width = static_cast<int>(c.bounded(kMaxSide));
        height = static_cast<int>(c.bounded(kMaxSide));
        break;
      case Tag::Event: {
        if (waiting >= kMaxFrameEvents) return ReplayReadError::Damaged;
        const uint8_t typeByte = c.u8();
        const uint8_t type = typeByte & ~kTouchFlag;
        if (type > static_cast<uint8_t>(T::Wheel)) return ReplayReadError::Damaged;
        InputEvent e{static_cast<T>(type)};
        e.touch = (typeByte & kTouchFlag) != 0;
        if (isPointer(e.type)) {
          // Cutting the sum back to 32 bits restores the next bit pattern: 0x3f800000 plus 1 gives
          // 0x3f800001. A pattern that is infinite or NaN is refused below.
          x = static_cast<uint32_t>(x + c.signedVar());
          y = static_cast<uint32_t>(y + c.signedVar());
          e.pos = {bitCast<float>(x), bitCast<float>(y)};
          if (!std::isfinite(e.pos.x) || !std::isfinite(e.pos.y)) c.fail();
          const int64_t touches = c.signedVar();
          if (touches < -1 || touches > 64) c.fail();
          e.touches = static_cast<int>(touches);
        } else if (e.type == T::KeyDown || e.type == T::KeyUp) {
          const uint8_t k = c.u8();
          if (k >= static_cast<uint8_t>(Key::Count)) c.fail();
          e.key = static_cast<Key>(k);
        } else if (e.type == T::Text) {
          e.text = c.string();
        } else if (e.type == T::PadDown || e.type == T::PadUp) {
          const uint8_t b = c.u8();
          if (b >= static_cast<uint8_t>(PadButton::Count)) c.fail();
          e.button = static_cast<PadButton>(b);
        } else if (e.type == T::PadAxis) {
          const uint8_t a = c.u8();
          if (a >= static_cast<uint8_t>(PadAxis::Count)) c.fail();
          e.axis = static_cast<PadAxis>(a);
          e.value = bitCast<float>(static_cast<uint32_t>(c.fixed(4)));
          if (!(e.value >= -1 && e.value <= 1)) c.fail();
        } else if (e.type == T::Wheel) {
          e.value = bitCast<float>(static_cast<uint32_t>(c.fixed(4)));
          if (!(std::fabs(e.value) <= kMaxWheel)) c.fail();
        }
        // Tested before the event is stored, so the casts above may briefly hold a value out of
        // range but none reaches out.events.
        if (!c.ok()) return ReplayReadError::Damaged;
        out.events.push_back(std::move(e));
        ++waiting;
        break;
      }
      case Tag::Frames: {
        // The limit is what remains of the total, so out.frames cannot pass kReplayMaxFrames
        // however the runs are split. A run of 0 is refused because the player would still play
        // one frame for it.
        const uint64_t n = c.bounded(kReplayMaxFrames - out.frames);
        if (!c.ok() || n == 0) return ReplayReadError::Damaged;
        ReplayFrames r;
        r.count = static_cast<uint32_t>(n);
        r.dt = dt;
        r.width = width;
        r.height = height;
        r.eventCount = waiting;
        // The waiting events are the last ones in the list: with 7 read so far and 2 waiting, the
        // run's first is number 5, counted from 0.
        r.firstEvent = static_cast<uint32_t>(out.events.size() - waiting);
        out.runs.push_back(r);
        out.frames += r.count;
        waiting = 0;
        break;
      }
      case Tag::Check:
        // A check describes the state after a run, so it needs one before it, and each run holds
        // at most one.
        if (out.runs.empty() || out.runs.back().check) return ReplayReadError::Damaged;
        out.runs.back().check = c.fixed(8);
        break;
      case Tag::End: {
        ReplayEnd e;
        if (c.var() != out.frames) return ReplayReadError::Damaged;
        e.screen = c.string();
        e.score = c.signedVar();
        e.check = c.fixed(8);
        out.end = std::move(e);
        break;
      }
      default:
        return ReplayReadError::Damaged;
    }
  }
  // Events belong to the run that follows them, so any left over without frames make the file
  // damaged.
  if (!c.ok() || waiting > 0) return ReplayReadError::Damaged;
  return ReplayReadError::None;
}

}  // namespace eng
