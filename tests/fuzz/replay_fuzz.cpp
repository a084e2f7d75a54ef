// Arbitrary bytes through the replay reader, their last eight bytes made the
// checksum of the rest so that the records behind it are reached. A file it takes is written again
// from what was read, and that file reads back to the same frames and events:
// the reader never reads past the end and never takes what the writer could
// not have written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/replay_file.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool sameEvent(const eng::InputEvent& a, const eng::InputEvent& b) {
  return a.type == b.type && std::memcmp(&a.pos, &b.pos, sizeof a.pos) == 0 && a.key == b.key &&
         a.text == b.text && a.button == b.button && a.axis == b.axis && a.value == b.value &&
         a.touches == b.touches && a.touch == b.touch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);
  if (file.size() >= 8) {
    const uint64_t sum = eng::fnv1a(file.data(), file.size() - 8);
    for (int i = 0; i < 8; ++i) file[file.size() - 8 + i] = static_cast<uint8_t>(sum >> (8 * i));
  }
  eng::Replay r;
  if (eng::readReplay(file.data(), file.size(), r) != eng::ReplayReadError::None) return 0;
  uint32_t frames = 0;
  for (const eng::ReplayFrames& run : r.runs) {
    check(run.count > 0 && run.firstEvent + run.eventCount <= r.events.size());
    frames += run.count;
  }
  check(frames == r.frames);

  eng::ReplayWriter w(r.header);
  for (const eng::ReplayFrames& run : r.runs) {
    for (uint32_t i = 0; i < run.eventCount; ++i) w.event(r.events[run.firstEvent + i]);
    for (uint32_t i = 0; i < run.count; ++i) w.frame(run.dt, run.width, run.height);
    if (run.check) w.check(*run.check);
  }
  if (r.end) w.end(*r.end);
  const std::vector<uint8_t> again = w.bytes();
  eng::Replay back;
  check(eng::readReplay(again.data(), again.size(), back) == eng::ReplayReadError::None);
  check(back.frames == r.frames && back.events.size() == r.events.size());
  check(back.header.screen == r.header.screen && back.header.files.size() == r.header.files.size());
  check(back.header.held == r.header.held && back.header.focusByKeys == r.header.focusByKeys);
  for (size_t i = 0; i < r.events.size(); ++i) check(sameEvent(back.events[i], r.events[i]));
  check(back.end.has_value() == r.end.has_value());
  if (r.end) check(back.end->score == r.end->score && back.end->check == r.end->check);
  return 0;
}
