// Replay files: what is written reads back the same, a long game stays small,
// and a cut, changed or foreign file is refused with its reason.

#include "engine/replay_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/random.h"

namespace {

using eng::InputEvent;
using eng::ReplayReadError;
using T = InputEvent::Type;

// Gives the same values on each call, since the random state comes from a fixed seed; the tests
// call it again to know what was written. The held fields are set away from nothing held, so a
// field lost in the file shows up in the comparison.
eng::ReplayHeader header() {
  eng::ReplayHeader h;
  h.build = "1.2.3 abc";
  h.screen = "VorovUv";
  h.width = 540;
  h.height = 960;
  eng::Random r(9);
  h.randomState = r.state();
  h.startState = R"({"settings":{"best":5}})";
  h.files.push_back({"saveFile_VorovUv", {1, 2, 3, 0, 255}});
  h.held.keys[static_cast<size_t>(eng::Key::Up)] = eng::kHeldByKeyboard | eng::kHeldByStick;
  h.held.pad[static_cast<size_t>(eng::PadButton::Start)] = true;
  h.held.axes[static_cast<size_t>(eng::PadAxis::LeftY)] = -0.4f;
  h.held.stick[2] = true;
  h.held.pointer = true;
  h.held.pointerPos = {33.25f, -1.5f};
  h.held.touches = 2;
  h.focusByKeys = true;
  return h;
}

// The header's bytes as a file of no frames writes them, without the checksum.
std::vector<uint8_t> headerBytes(const eng::ReplayHeader& h) {
  // With no frames added, what follows the header is just the 8 bytes of checksum.
  auto b = eng::ReplayWriter(h).bytes();
  b.resize(b.size() - 8);
  return b;
}

// Appends the checksum of the given bytes, low byte first, as the file ends. A file changed by
// hand then passes the checksum, and the reader has to judge its content.
std::vector<uint8_t> sealed(std::vector<uint8_t> b) {
  const uint64_t sum = eng::fnv1a(b.data(), b.size());
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(sum >> (8 * i)));
  return b;
}

// Every kind of event, with the fields the engine reads from each.
std::vector<InputEvent> everyEvent() {
  // sample writes from this list and the reading test looks up the same index, so both depend on
  // its order. Fields not set here keep their defaults, which must also come back.
  std::vector<InputEvent> v;
  InputEvent down{T::PointerDown};
  down.pos = {100.5f, 200.25f};
  down.touch = true;
  down.touches = 1;
  InputEvent move{T::PointerMove};
  move.pos = {101.5f, 180.f};
  InputEvent up{T::PointerUp};
  // Places off the display, negative or very large, must survive as they are.
  up.pos = {-3.f, 1e6f};
  up.touches = 0;
  InputEvent key{T::KeyDown};
  key.key = eng::Key::Escape;
  InputEvent keyUp{T::KeyUp};
  keyUp.key = eng::Key::D9;
  InputEvent text{T::Text};
  text.text = "42 é";
  InputEvent pad{T::PadDown};
  pad.button = eng::PadButton::DpadRight;
  InputEvent padUp{T::PadUp};
  padUp.button = eng::PadButton::A;
  InputEvent axis{T::PadAxis};
  axis.axis = eng::PadAxis::LeftY;
  axis.value = -0.75f;
  InputEvent wheel{T::Wheel};
  wheel.value = -3;
  v = {down,
       move,
       up,
       key,
       keyUp,
       text,
       pad,
       padUp,
       axis,
       InputEvent{T::PadRemoved},
       InputEvent{T::AppPause},
       InputEvent{T::AppResume},
       InputEvent{T::FocusLost},
       InputEvent{T::FocusGained},
       wheel};
  return v;
}

// Compares without tolerance, because a replay needs the very same numbers and not close ones.
void expectSame(const InputEvent& a, const InputEvent& b) {
  EXPECT_EQ(a.type, b.type);
  EXPECT_EQ(a.pos.x, b.pos.x);
  EXPECT_EQ(a.pos.y, b.pos.y);
  EXPECT_EQ(a.key, b.key);
  EXPECT_EQ(a.text, b.text);
  EXPECT_EQ(a.button, b.button);
  EXPECT_EQ(a.axis, b.axis);
  EXPECT_EQ(a.value, b.value);
  EXPECT_EQ(a.touches, b.touches);
  EXPECT_EQ(a.touch, b.touch);
}

// A short game: frames with and without events, a dt change, a resize, checks.
std::vector<uint8_t> sample(bool ended = true) {
  // 200 frames with an event at every seventh, 29 in all, so each of the 15 kinds is written at
  // least once. The step changes at frame 100 and the size at 150.
  eng::ReplayWriter w(header());
  const auto events = everyEvent();
  for (int f = 0; f < 200; ++f) {
    // An event goes in before the frame it belongs to, and a check after it.
    if (f % 7 == 0) w.event(events[(f / 7) % events.size()]);
    const double dt = f < 100 ? 1.0 / 60 : 1.0 / 30;
    w.frame(dt, f < 150 ? 540 : 800, f < 150 ? 960 : 600);
    if (f % 60 == 59) w.check(0x1234'5678'9abc'def0ull + static_cast<uint64_t>(f));
  }
  if (ended) w.end({"GameOver", 12345, 77});
  return w.bytes();
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
  const auto bytes = sample();
  eng::Replay r;
  ASSERT_EQ(eng::readReplay(bytes.data(), bytes.size(), r), ReplayReadError::None);
  const auto h = header();
  EXPECT_EQ(r.header.build, h.build);
  EXPECT_EQ(r.header.screen, h.screen);
  EXPECT_EQ(r.header.width, 540);
  EXPECT_EQ(r.header.randomState, h.randomState);
  EXPECT_EQ(r.header.startState, h.startState);
  ASSERT_EQ(r.header.files.size(), 1u);
  EXPECT_EQ(r.header.files[0].bytes, h.files[0].bytes);
  EXPECT_EQ(r.header.held, h.held);
  EXPECT_TRUE(r.header.focusByKeys);
  ASSERT_EQ(r.frames, 200u);
  ASSERT_TRUE(r.end);
  EXPECT_EQ(r.end->screen, "GameOver");
  EXPECT_EQ(r.end->score, 12345);
  EXPECT_EQ(r.end->check, 77u);

  // Frame by frame, the same dt, size, events and checks as written.
  const auto events = everyEvent();
  int f = 0, checks = 0;
  // Frames come back grouped in runs that share dt and size. Events belong to the first frame of a
  // run and a check to its last, so the event at frame 7 has to start a new run.
  for (const eng::ReplayFrames& run : r.runs) {
    for (uint32_t i = 0; i < run.count; ++i, ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(run.dt, f < 100 ? 1.0 / 60 : 1.0 / 30);
      EXPECT_EQ(run.width, f < 150 ? 540 : 800);
      const uint32_t n = i == 0 ? run.eventCount : 0;
      ASSERT_EQ(n, f % 7 == 0 ? 1u : 0u);
      if (n) expectSame(r.events[run.firstEvent], events[(f / 7) % events.size()]);
    }
    if (run.check) {
      // f is already one past the run's last frame here: the check written at frame 59 is read
      // with f at 60.
      EXPECT_EQ(*run.check, 0x1234'5678'9abc'def0ull + static_cast<uint64_t>(f - 1));
      ++checks;
    }
  }
  // Written after frames 59, 119 and 179.
  EXPECT_EQ(checks, 3);
}

TEST(ReplayFile, AGameStillGoingPlaysUpToWhereItStops) {
  const auto bytes = sample(/*ended=*/false);
  eng::Replay r;
  ASSERT_EQ(eng::readReplay(bytes.data(), bytes.size(), r), ReplayReadError::None);
  EXPECT_EQ(r.frames, 200u);
  // Leaving out end() still gives a valid file; the missing result is how a game still going is
  // told apart.
  EXPECT_FALSE(r.end);
}

TEST(ReplayFile, AnHourOfPlayStaysSmall) {
  eng::ReplayWriter w(header());
  InputEvent move{T::PointerMove};
  // An hour at 60 frames a second, a drag of a few pixels every half second
  // and a checksum every second.
  for (int f = 0; f < 60 * 3600; ++f) {
    if (f % 30 == 0) {
      move.pos = {200.f + static_cast<float>(f % 97), 400.f + static_cast<float>(f % 53)};
      w.event(move);
    }
    w.frame(1.0 / 60, 540, 960);
    if (f % 60 == 59) w.check(static_cast<uint64_t>(f) * 0x9e3779b97f4a7c15ull);
  }
  const auto bytes = w.bytes();
  // 216,000 frames in under 150,000 bytes is less than a byte a frame, so frames alike must be
  // stored together. The 3,600 checks alone take 28,800 bytes if each is kept as 8.
  EXPECT_LT(bytes.size(), 150'000u);
  eng::Replay r;
  ASSERT_EQ(eng::readReplay(bytes.data(), bytes.size(), r), ReplayReadError::None);
  EXPECT_EQ(r.frames, 60u * 3600);
}

TEST(ReplayFile, ACutChangedOrForeignFileIsRefusedWithItsReason) {
  const auto good = sample();
  eng::Replay r;
  // Every cut: never read past the end, never taken for a whole file.
  for (size_t n = 0; n < good.size(); ++n) {
    const ReplayReadError e = eng::readReplay(good.data(), n, r);
    ASSERT_TRUE(e == ReplayReadError::TooShort || e == ReplayReadError::Damaged) << n;
  }
  // Every single bit flipped somewhere is caught.
  for (size_t i = 0; i < good.size(); ++i) {
    auto bad = good;
    // One bit in each byte, moving along with the index: bit 0 of byte 0, bit 1 of byte 9.
    bad[i] ^= static_cast<uint8_t>(1u << (i % 8));
    ASSERT_NE(eng::readReplay(bad.data(), bad.size(), r), ReplayReadError::None) << i;
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    ReplayReadError expected;
  };
  auto otherVersion = good;
  // The checksum is not redone, yet the answer must be NewerFormat and not Damaged: the version
  // has to be judged before the checksum.
  otherVersion[8] = static_cast<uint8_t>(eng::kReplayVersion + 1);
  auto appended = good;
  // The last 8 bytes are now shifted by one, so they no longer hold the checksum.
  appended.push_back(0);
  const std::string png = "\x89PNG\r\n\x1a\n and more";
  std::vector<Case> cases = {
      {"another format version", otherVersion, ReplayReadError::NewerFormat},
      {"another kind of file", {png.begin(), png.end()}, ReplayReadError::NotAReplay},
      {"a byte appended", appended, ReplayReadError::Damaged},
      {"empty", {}, ReplayReadError::TooShort},
  };
  for (const Case& c : cases)
    EXPECT_EQ(eng::readReplay(c.bytes.data(), c.bytes.size(), r), c.expected) << c.what;
}

// Files of the first format hold no input state: they read with nothing held.
// What no engine could have held is refused, even sealed again.
TEST(ReplayFile, HeldInputReadsFromEveryFormatAndNothingImpossibleIsTaken) {
  eng::ReplayHeader plain = header();
  plain.held = {};
  plain.focusByKeys = false;
  const auto prefix = headerBytes(plain);
  // Three single bytes for keys, pad and axes, one each for stick and flags, 8 for the place and
  // one for touches: 3 + 2 + 8 + 1 = 14. This holds only because plain has nothing held.
  const size_t kNothingHeld = 14;  // counts, masks and flags of one byte, the place's 8
  const std::vector<uint8_t> head(prefix.begin(), prefix.end() - kNothingHeld);
  const auto body = sample();
  // What sample wrote after its header, without the checksum. The header is measured with header()
  // and not plain, as its held input makes it longer.
  const std::vector<uint8_t> records(body.begin() + static_cast<long>(headerBytes(header()).size()),
                                     body.end() - 8);

  // The first format goes straight from the head to the records, with no held input between them.
  auto first = head;
  first[8] = 1;  // the version
  first.insert(first.end(), records.begin(), records.end());
  first = sealed(first);
  eng::Replay r;
  ASSERT_EQ(eng::readReplay(first.data(), first.size(), r), ReplayReadError::None);
  EXPECT_EQ(r.header.held, eng::HeldInput{});
  EXPECT_FALSE(r.header.focusByKeys);
  EXPECT_EQ(r.frames, 200u);

  const std::vector<uint8_t> place = {0, 0, 0, 0, 0, 0, 0, 0};
  // Builds a file of the current format with the given bytes where the held input belongs, in the
  // order of the parameters, and seals it. A refusal then comes from those bytes and not from the
  // checksum.
  auto held = [&](std::vector<uint8_t> keysPadAxes, uint8_t stick, uint8_t flags,
                  std::vector<uint8_t> at, uint8_t touches) {
    auto b = head;
    b.insert(b.end(), keysPadAxes.begin(), keysPadAxes.end());
    b.push_back(stick);
    b.push_back(flags);
    b.insert(b.end(), at.begin(), at.end());
    b.push_back(touches);
    b.insert(b.end(), records.begin(), records.end());
    return sealed(b);
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool taken;
  };
  // A NaN for x, low byte first, and zero for y.
  const std::vector<uint8_t> nan = {0, 0, 0xc0, 0x7f, 0, 0, 0, 0};
  // In the first row, key 0 with source 2 is Left held by the pad, and the bytes 0, 0, 0, 0x3f are
  // the float 0.5, low byte first; the assertions at the end confirm both.
  const Case cases[] = {
      {"Left by the pad and A, the right trigger half in",
       held({1, 0, 2, 1, 1, 5, 0, 0, 0, 0x3f}, 0, 0, place, 0), true},
      {"a key this build lacks", held({1, 60, 1, 0, 0}, 0, 0, place, 0), false},
      {"a key held by no source", held({1, 0, 0, 0, 0}, 0, 0, place, 0), false},
      {"a key held by a source no input has", held({1, 0, 8, 0, 0}, 0, 0, place, 0), false},
      {"one key twice", held({2, 0, 1, 0, 1, 0, 0}, 0, 0, place, 0), false},
      {"more keys than there are", held({60, 0, 0}, 0, 0, place, 0), false},
      {"a pad button this build lacks", held({0, 0x80, 0x20, 0}, 0, 0, place, 0), false},
      {"an axis past its end", held({0, 0, 1, 0, 0, 0, 0, 0x40}, 0, 0, place, 0), false},
      {"a stick with five arrows", held({0, 0, 0}, 16, 0, place, 0), false},
      {"flags unknown", held({0, 0, 0}, 0, 4, place, 0), false},
      {"the pointer nowhere", held({0, 0, 0}, 0, 1, nan, 1), false},
      {"more touches than fingers", held({0, 0, 0}, 0, 0, place, 65), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only taken or refused is compared, so the reason for a refusal is left open.
    EXPECT_EQ(eng::readReplay(c.bytes.data(), c.bytes.size(), r) == ReplayReadError::None, c.taken);
  }
  // Read again, because the loop left r with whatever the last row gave.
  ASSERT_EQ(eng::readReplay(cases[0].bytes.data(), cases[0].bytes.size(), r),
            ReplayReadError::None);
  EXPECT_EQ(r.header.held.keys[static_cast<size_t>(eng::Key::Left)], eng::kHeldByPad);
  EXPECT_TRUE(r.header.held.pad[static_cast<size_t>(eng::PadButton::A)]);
  EXPECT_EQ(r.header.held.axes[static_cast<size_t>(eng::PadAxis::RightTrigger)], 0.5f);
}

}  // namespace
