#pragma once
// The app's sound effects, synthesised in code at start-up (no sample files).
// Each clip is normalised so that its peak times the volume scale the app plays
// it at stays below kEffectMaxPeak: the app's scales go up to 5, and the mixer
// must not clip even then.

#include <cstdint>
#include <string>
#include <vector>

namespace art {

// Peak of a clip at scale 1, before any play scale (about -6 dBFS).
constexpr float kEffectClipPeak = 0.5f;
// Ceiling of peak x play scale, as a fraction of full scale.
constexpr float kEffectMaxPeak = 0.9f;

// Clip names of every effect, in the order of the app's sound table.
const std::vector<std::string>& effectClipNames();

// The volume scale the app plays this clip at; 1 for an unknown clip.
float effectPlayScale(const std::string& clip);

// Mono 16-bit samples of one effect at sampleRate; empty for an unknown clip.
// Deterministic: the same clip and rate always give the same samples.
std::vector<int16_t> synthesizeEffect(const std::string& clip, int sampleRate);

}  // namespace art
