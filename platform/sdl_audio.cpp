#include "platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "art/sound_synth.h"
#include "engine/compat.h"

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

// The mixer calls this file makes. The desktop loads the library when sound is
// first wanted, so it and the decoders it links are not mapped while sound is
// off; the web build links it statically.
struct Mixer {
  decltype(&Mix_OpenAudioDevice) openAudioDevice;
  decltype(&Mix_QuerySpec) querySpec;
  decltype(&Mix_AllocateChannels) allocateChannels;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw;
  decltype(&Mix_HaltChannel) haltChannel;
  decltype(&Mix_FreeChunk) freeChunk;
  decltype(&Mix_CloseAudio) closeAudio;
  decltype(&Mix_GroupAvailable) groupAvailable;
  decltype(&Mix_Volume) volume;
  decltype(&Mix_PlayChannel) playChannel;
};

#ifdef MORVANE_MIXER_LIBRARY
template <class F>
bool load(void* lib, F& f, const char* name) {
  f = reinterpret_cast<F>(SDL_LoadFunction(lib, name));
  return f != nullptr;
}

// Null (the reason in SDL_GetError) when the library or a call is missing. The
// library stays loaded for the rest of the process.
const Mixer* mixer() {
  static const Mixer* loaded = []() -> const Mixer* {
    static Mixer m;
    void* lib = SDL_LoadObject(MORVANE_MIXER_LIBRARY);
    if (!lib) return nullptr;
    const bool ok =
        load(lib, m.openAudioDevice, "Mix_OpenAudioDevice") &&
        load(lib, m.querySpec, "Mix_QuerySpec") &&
        load(lib, m.allocateChannels, "Mix_AllocateChannels") &&
        load(lib, m.quickLoadRaw, "Mix_QuickLoad_RAW") &&
        load(lib, m.haltChannel, "Mix_HaltChannel") && load(lib, m.freeChunk, "Mix_FreeChunk") &&
        load(lib, m.closeAudio, "Mix_CloseAudio") &&
        load(lib, m.groupAvailable, "Mix_GroupAvailable") && load(lib, m.volume, "Mix_Volume") &&
        load(lib, m.playChannel, "Mix_PlayChannel");
    return ok ? &m : nullptr;
  }();
  return loaded;
}
#else
const Mixer* mixer() {
  static const Mixer m{&Mix_OpenAudioDevice, &Mix_QuerySpec,      &Mix_AllocateChannels,
                       &Mix_QuickLoad_RAW,   &Mix_HaltChannel,    &Mix_FreeChunk,
                       &Mix_CloseAudio,      &Mix_GroupAvailable, &Mix_Volume,
                       &Mix_PlayChannel};
  return &m;
}
#endif

}  // namespace

SdlAudio::SdlAudio(eng::Log& log, bool openNow) : log_(log) {
  if (openNow) prepare();
}

SdlAudio::~SdlAudio() {
  finishLoading();
  if (mixerOpen_) {
    const Mixer& mix = *mixer();
    mix.haltChannel(-1);
    for (auto& [name, clip] : clips_) mix.freeChunk(clip.chunk);
    mix.closeAudio();
  }
  if (sdlAudioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::prepare() {
  if (tried_) return;
  tried_ = true;
  openDevice();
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
  const Mixer* mix = mixer();
  if (!mix) {
    log_.error(std::string("No sound mixer, effects are silent: ") + SDL_GetError());
    return;
  }
  // Effects are mono; SDL spreads them over the device's channels. The format
  // may not change (SDL converts to whatever the device wants).
  if (mix->openAudioDevice(kRate, AUDIO_S16SYS, 1, kBufferFrames, nullptr,
                           SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
      0) {
    log_.info(std::string("No audio device, effects are silent: ") + Mix_GetError());
    return;
  }
  mixerOpen_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (mix->querySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || channels < 1) {
    log_.error("Audio off: unexpected mixer format");
    return;
  }
  mix->allocateChannels(kChannels);
  open_ = true;
  if (eng::kThreads)
    builder_ = std::thread([this, rate, channels] { buildChunks(rate, channels); });
  else
    buildChunks(rate, channels);
}

void SdlAudio::buildChunks(int rate, int channels) {
  for (const std::string& name : art::effectClipNames()) {
    const std::vector<int16_t> mono = art::synthesizeEffect(name, rate);
    if (mono.empty()) continue;
    const float gain = art::effectPlayScale(name);
    std::vector<int16_t> frames(mono.size() * static_cast<size_t>(channels));
    for (size_t i = 0; i < mono.size(); ++i) {
      const long v = std::lround(mono[i] * gain);
      std::fill_n(frames.begin() + static_cast<std::ptrdiff_t>(i * channels), channels,
                  static_cast<int16_t>(std::clamp(v, -32768L, 32767L)));
    }
    Mix_Chunk* chunk = mixer()->quickLoadRaw(reinterpret_cast<Uint8*>(frames.data()),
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
  const int free = mixer()->groupAvailable(-1);
  if (free >= 0 && free < kChannels) return free;
  int pick = 0;
  for (int ch = 1; ch < kChannels; ++ch) {
    if (endsAt_[ch] < endsAt_[pick] ||
        (endsAt_[ch] == endsAt_[pick] && startSeq_[ch] < startSeq_[pick]))
      pick = ch;
  }
  mixer()->haltChannel(pick);
  return pick;
}

void SdlAudio::play(const std::string& clip, float volumeScale) {
  prepare();  // sound switched on without a word first: this play is lost to the opening
  if (!open_ || !ready()) return;
  auto it = clips_.find(clip);
  if (it == clips_.end()) {
    if (reportedUnknown_.insert(clip).second) log_.error("Unknown sound clip: " + clip);
    return;
  }
  const int volume = channelVolumeFor(it->second.gain, volumeScale);
  if (volume == 0) return;
  const int ch = pickChannel();
  mixer()->volume(ch, volume);
  if (mixer()->playChannel(ch, it->second.chunk, 0) < 0) return;
  endsAt_[ch] = SDL_GetTicks64() + it->second.ms;
  startSeq_[ch] = ++playCount_;
  lastPlay_ = PlayRecord{clip, ch, volume};
}

std::unique_ptr<eng::AudioOut> makeDesktopAudio(eng::Log& log) {
#ifdef MORVANE_MIXER_LIBRARY
  return std::make_unique<SdlAudio>(log, false);
#else
  return std::make_unique<SdlAudio>(log);  // the browser's page holds it all already
#endif
}

}  // namespace platform
