#pragma once
// One-shot sound effects on SDL2_mixer for the desktop run. Every effect is
// synthesised into a chunk when the device opens; each play takes a channel of
// its own, so overlapping plays mix and a new play never cuts an earlier one.
// The mixer's master volume is never changed: effects play at their own level.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/services.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio : public eng::AudioOut {
 public:
  static constexpr int kChannels = 32;
  // The largest volume scale that still amplifies; larger scales play at this one.
  static constexpr float kMaxScale = 5.0f;

  // Opens the audio device and builds every chunk. When there is no device the
  // reason is logged once and every play is silently dropped.
  explicit SdlAudio(eng::Log& log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Main thread only. An unknown clip is logged once per name and not played.
  void play(const std::string& clip, float volumeScale) override;

  bool isOpen() const { return open_; }

  // Channel volume (0..MIX_MAX_VOLUME) a play at this scale is given.
  static int channelVolumeFor(float volumeScale);

  // What the last play handed to the mixer; tests compare it with the mixer.
  struct PlayRecord {
    std::string clip;
    int channel = -1;
    int volume = 0;
  };
  const std::optional<PlayRecord>& lastPlay() const { return lastPlay_; }

 private:
  void openDevice();
  void buildChunks(int rate, int channels);
  int pickChannel();

  eng::Log& log_;
  bool sdlAudioInit_ = false;
  bool mixerOpen_ = false;
  bool open_ = false;
  // Chunks point into these buffers (the mixer does not copy them).
  std::vector<std::vector<float>> buffers_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, uint64_t> clipMs_;  // length of each clip
  // Per channel: when its play ends (SDL ticks, ms) and the order it started in.
  std::array<uint64_t, kChannels> endsAt_{};
  std::array<uint64_t, kChannels> startSeq_{};
  uint64_t playCount_ = 0;
  std::set<std::string> reportedUnknown_;
  std::optional<PlayRecord> lastPlay_;
};

// The desktop's audio service: SdlAudio over the default device.
std::unique_ptr<eng::AudioOut> makeDesktopAudio(eng::Log& log);

}  // namespace platform
