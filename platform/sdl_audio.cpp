#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/compat.h"
#include "platform/sound_synth.h"

// Gain scheme. A play's loudness is clip x volume scale, and scales above 1
// amplify (up to 5), but a mixer channel can only attenuate (0..MIX_MAX_VOLUME).
// So every chunk holds its clip multiplied by the scale the app plays it at
// (its gain), and a play sets its channel to MIX_MAX_VOLUME x scale / gain. The
// synthesiser keeps clip peak x that scale below 0.9, so a 16-bit chunk holds
// it unclipped; several loud ones together are limited by the mix like any mix.

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

}  // namespace

SdlAudio::SdlAudio(eng::Log& log) : log_(log) {
  openDevice();
}

SdlAudio::~SdlAudio() {
  finishLoading();
  if (mixerOpen_) {
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
  }
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::finishLoading() {
  if (builder_.joinable()) builder_.join();
}

void SdlAudio::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // A machine without a sound card is normal (servers, CI): say so once, quietly.
    log_.info(std::string("No audio device, effects are silent: ") + SDL_GetError());
    return;
  }
  sdlAudioInit_ = true;
  // Effects are mono; SDL spreads them over the device's channels. The format
  // may not change (SDL converts to whatever the device wants).
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    log_.info(std::string("No audio device, effects are silent: ") + Mix_GetError());
    return;
  }
  mixerOpen_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
    log_.error("Audio off: unexpected mixer format");
    return;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  if (eng::kThreads)
    builder_ = std::thread([this, rate, channels] { buildChunks(rate, channels); });
  else
    buildChunks(rate, channels);
}

void SdlAudio::buildChunks(int rate, int channels) {
  for (const std::string& name : effectClipNames()) {
    const std::vector<int16_t> mono = synthesizeEffect(name, rate);
    if (mono.empty()) continue;
    const float gain = effectPlayScale(name);
    std::vector<int16_t> frames(mono.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < mono.size(); ++i) {
      const long v = std::lround(mono[i] * gain);
      std::fill_n(frames.begin() + static_cast<std::ptrdiff_t>(i * channels), channels,
                  static_cast<int16_t>(std::clamp(v, -32768L, 32767L)));
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(frames.data()),
                                         static_cast<Uint32>(frames.size() * sizeof(int16_t)));
    if (!chunk) continue;                   // only out of memory; the clip stays silent
    buffers_.push_back(std::move(frames));  // moving keeps the heap block the chunk points at
    clips_[name] =
        Clip{chunk, gain, static_cast<uint64_t>(mono.size()) * 1000 / static_cast<uint64_t>(rate)};
  }
  ready_.store(true, std::memory_order_release);
}

int SdlAudio::channelVolumeFor(float clipGain, float volumeScale) {
  if (!(volumeScale > 0) || !(clipGain > 0)) return 0;  // also catches NaN
  const float s = std::min(volumeScale, clipGain);
  const long v = std::lround(MIX_MAX_VOLUME * s / clipGain);
  return static_cast<int>(std::clamp(v, 0L, static_cast<long>(MIX_MAX_VOLUME)));
}

// A free channel; with all of them busy, the play that would end soonest gives
// way (the earliest started among equals), so the least sound is cut.
int SdlAudio::pickChannel() {
  const int free = Mix_GroupAvailable(-1);
  if (free >= 0 && free < kChannels) return free;
  int pick = 0;
  for (int ch = 1; ch < kChannels; ++ch) {
    if (endsAt_[ch] < endsAt_[pick] ||
        (endsAt_[ch] == endsAt_[pick] && startSeq_[ch] < startSeq_[pick]))
      pick = ch;
  }
  Mix_HaltChannel(pick);
  return pick;
}

void SdlAudio::play(const std::string& clip, float volumeScale) {
  if (!open_ || !ready()) return;
  auto it = clips_.find(clip);
  if (it == clips_.end()) {
    if (reportedUnknown_.insert(clip).second) log_.error("Unknown sound clip: " + clip);
    return;
  }
  const int volume = channelVolumeFor(it->second.gain, volumeScale);
  if (volume == 0) return;
  const int ch = pickChannel();
  Mix_Volume(ch, volume);
  if (Mix_PlayChannel(ch, it->second.chunk, 0) < 0) return;
  endsAt_[ch] = SDL_GetTicks64() + it->second.ms;
  startSeq_[ch] = ++playCount_;
  lastPlay_ = PlayRecord{clip, ch, volume};
}

std::unique_ptr<eng::AudioOut> makeDesktopAudio(eng::Log& log) {
  return std::make_unique<SdlAudio>(log);
}

}  // namespace platform
