#pragma once
// One-shot sound effects on SDL2_mixer for the desktop run. Sound starts off at
// every launch, so nothing of it is on the start path: the device opens (and on
// the desktop the mixer library is loaded) when sound is first switched on, and
// a worker thread then synthesises every effect into a 16-bit chunk (a play that
// comes before they are ready is dropped, never waited for). Each play takes a channel of its own,
// so overlapping plays mix and a new play never cuts an earlier one. The mixer's master volume is
// never changed: effects play at their own level.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/services.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio : public eng::AudioOut {
 public:
  static constexpr int kChannels = 32;

  // With openNow, opens the device and starts building the chunks at once;
  // otherwise at prepare() or the first play. When there is no device the reason
  // is logged once and every play is silently dropped.
  explicit SdlAudio(eng::Log& log, bool openNow = true);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Main thread only. An unknown clip is logged once per name and not played.
  void play(const std::string& clip, float volumeScale) override;
  // Main thread only: opens the device and starts building the chunks, once.
  void prepare() override;

  bool isOpen() const { return open_; }
  // True once every chunk is built.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Waits for the chunks (tests, and before the device closes).
  void finishLoading();

  // Channel volume (0..MIX_MAX_VOLUME) of a play at volumeScale of a chunk that
  // holds its clip at clipGain: the gain plays at full channel volume, and
  // larger scales play at the gain (a 16-bit chunk has no room above it).
  static int channelVolumeFor(float clipGain, float volumeScale);

  // What the last play handed to the mixer; tests compare it with the mixer.
  struct PlayRecord {
    std::string clip;
    int channel = -1;
    int volume = 0;
  };
  const std::optional<PlayRecord>& lastPlay() const { return lastPlay_; }

 private:
  void openDevice();
  void buildChunks(int rate, int channels);  // on the worker
  int pickChannel();

  eng::Log& log_;
  bool tried_ = false;  // openDevice ran
  bool sdlAudioInit_ = false;
  bool mixerOpen_ = false;
  bool open_ = false;
  std::thread builder_;
  std::atomic<bool> ready_{false};
  // Written by the worker only before ready_, read on the main thread only after it.
  // Chunks point into these buffers (the mixer does not copy them).
  std::vector<std::vector<int16_t>> buffers_;
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    float gain = 1;   // the chunk holds the clip times this
    uint64_t ms = 0;  // length
  };
  std::unordered_map<std::string, Clip> clips_;
  // Per channel: when its play ends (SDL ticks, ms) and the order it started in.
  std::array<uint64_t, kChannels> endsAt_{};
  std::array<uint64_t, kChannels> startSeq_{};
  uint64_t playCount_ = 0;
  std::set<std::string> reportedUnknown_;
  std::optional<PlayRecord> lastPlay_;
};

// The desktop's audio service: SdlAudio over the default device, opened when
// sound is first wanted (in the browser, at start).
std::unique_ptr<eng::AudioOut> makeDesktopAudio(eng::Log& log);

}  // namespace platform
