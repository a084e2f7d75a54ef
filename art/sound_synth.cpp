/*
 * Renders short game sounds to 16-bit samples from oscillators, FM bells and filtered noise, with
 * no stored audio. A clip name selects a table row, whose build function mixes voices additively
 * into one float buffer; a final pass then removes DC, fades the ends, sets the peak and converts
 * to integers. Build functions share that buffer and one noise generator, so the order of their
 * calls matters: whole-buffer filters affect just what is already mixed, and each random draw
 * shifts those after it. Levels inside a build function are relative, because the final pass
 * rescales the result.
 */
#include "art/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Equal temperament around note 69 at 440 Hz: 12 steps double the frequency, so 81 gives 880 and
// 57 gives 220.
double midiHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Deterministic noise, seeded per clip so every build sounds the same.
class Noise {
 public:
  // A zero state would stay zero through the shifts and xors in next(), giving a constant -1, so
  // seed 0 becomes 1.
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
  float next() {  // uniform in [-1, 1]
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_) / 2147483648.0f - 1.0f;
  }
  // Rescales next() from [-1, 1] to [lo, hi]: with lo 0.05 and hi 0.5, a draw of 0 gives 0.275.
  // Each call advances the shared state, so adding or reordering draws changes the noise that
  // follows.
  double uniform(double lo, double hi) { return lo + (hi - lo) * (next() * 0.5 + 0.5); }

 private:
  uint32_t s_;
};

// State-variable filter (trapezoidal form): stable for any cutoff, so cutoffs
// can sweep sample by sample.
class Svf {
 public:
  enum class Mode { Low, Band, High };
  Svf(Mode mode, double q) : mode_(mode), k_(1.0 / q) {}
  float process(float x, double cutoffHz, int rate) {
    // The tangent below blows up at half the sample rate, so the cutoff stops at 0.45 of it. At
    // 8000 Hz that is 3600, and a requested 5000 is lowered to it.
    const double fc = std::clamp(cutoffHz, 10.0, rate * 0.45);
    // fc_ starts at -1 and the clamp yields at least 10, so the first call computes the
    // coefficients.
    if (fc != fc_) {  // fixed cutoffs skip the tan per sample
      fc_ = fc;
      const double g = std::tan(kPi * fc / rate);
      a1_ = 1.0 / (1.0 + g * (g + k_));
      a2_ = g * a1_;
      a3_ = g * a2_;
    }
    const double a1 = a1_, a2 = a2_, a3 = a3_;
    const double v3 = x - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // The two integrator states carry the filter's memory from one sample to the next. They must
    // be updated once per sample, in order, after v1 and v2 have been worked out from the old
    // values.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (mode_) {
      case Mode::Low:
        return static_cast<float>(v2);
      case Mode::Band:
        return static_cast<float>(v1);
      case Mode::High:
        break;
    }
    // The high band is what remains of the input after the damped band output and the low output
    // are taken away.
    return static_cast<float>(x - k_ * v1 - v2);
  }

 private:
  Mode mode_;
  double k_;
  double ic1_ = 0, ic2_ = 0;
  double fc_ = -1, a1_ = 0, a2_ = 0, a3_ = 0;
};

// A clip under construction: float samples, mixed into by the voices below.
struct Clip {
  // The length is truncated to whole samples, 0.25 s at 44100 Hz being 11025, and starts at zero
  // because voices add to what is there.
  Clip(int r, double seconds) : rate(r), s(static_cast<size_t>(seconds * r), 0.0f) {}
  int rate;
  std::vector<float> s;
};

// Attack ramp, exponential decay (0 keeps the level), linear release at the end.
struct Envelope {
  double attack = 0.004;
  double decay = 0;
  double release = 0.01;
  // t counts seconds from the voice's start. With a 0.004 attack, t = 0.001 gives 0.25; one decay
  // constant after the attack the level is about 0.37. The release multiplies the decayed level
  // instead of replacing it, so the voice reaches zero at dur however slow the decay is.
  double at(double t, double dur) const {
    double e = attack > 0 && t < attack ? t / attack : 1.0;
    if (decay > 0 && t > attack) e *= std::exp(-(t - attack) / decay);
    if (release > 0 && t > dur - release) e *= std::max(0.0, (dur - t) / release);
    return e;
  }
};

enum class Wave { Sine, Triangle, Square, Saw };

// The effects fill this by position: wave, freq, freqEnd, amp, then the envelope's attack, decay
// and release. Reordering fields would silently change the sounds. Vibrato and tremolo come last,
// so lists that leave them out have both off.
struct Voice {
  Wave wave = Wave::Sine;
  double freq = 440;
  double freqEnd = 0;  // > 0: exponential glide from freq to freqEnd over the voice
  double amp = 1;
  Envelope env;
  double vibratoHz = 0, vibratoSemitones = 0;
  double tremoloHz = 0, tremoloDepth = 0;  // amplitude wobble, depth 0..1
};

// Band-limited step correction, so square and saw voices do not alias into hiss.
double polyBlep(double t, double dt) {
  // Just after the wrap the correction runs from -1 at t = 0 to 0 at t = dt; just before it, from
  // 0 up to 1. Added to a square's jump from -1 to 1, both sides meet at 0 instead of stepping.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// phase must lie in [0, 1) and dt is the phase advance per sample, which sets how wide the
// corrections are. The triangle has no jumps, so it goes without one.
double waveAt(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Triangle:
      return 1.0 - 4.0 * std::abs(phase - 0.5);
    case Wave::Square: {
      double v = phase < 0.5 ? 1.0 : -1.0;
      v += polyBlep(phase, dt);
      // The square also falls at half a cycle, so the same correction is applied with its phase
      // shifted by 0.5 and its sign reversed.
      v -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
      return v;
    }
    case Wave::Saw:
      return 2.0 * phase - 1.0 - polyBlep(phase, dt);
  }
  return 0.0;
}

void addVoice(Clip& c, double start, double dur, const Voice& v) {
  const size_t first = static_cast<size_t>(start * c.rate);
  const size_t count = static_cast<size_t>(dur * c.rate);
  double phase = 0;
  // The second test cuts a voice off at the clip's end, so a late or long voice loses its tail
  // instead of writing past the buffer.
  for (size_t i = 0; i < count && first + i < c.s.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    // The glide is even in pitch, not in Hz: from 1050 to 780 the halfway point is about 905,
    // where a straight line would give 915.
    double f = v.freqEnd > 0 ? v.freq * std::pow(v.freqEnd / v.freq, t / dur) : v.freq;
    if (v.vibratoHz > 0)
      f *= std::pow(2.0, v.vibratoSemitones / 12.0 * std::sin(2 * kPi * v.vibratoHz * t));
    const double dt = f / c.rate;
    double a = v.amp * v.env.at(t, dur);
    // The gain swings between 1 - depth and 1: a depth of 0.6 moves it between 0.4 and 1, starting
    // from 0.7.
    if (v.tremoloHz > 0)
      a *= 1.0 - v.tremoloDepth * (0.5 + 0.5 * std::sin(2 * kPi * v.tremoloHz * t));
    c.s[first + i] += static_cast<float>(a * waveAt(v.wave, phase, dt));
    // Phase is accumulated because f can change on each sample; computing it as f * t would bend
    // the pitch wrongly during glides and vibrato. Dropping the whole part keeps it in the range
    // waveAt needs.
    phase += dt;
    phase -= std::floor(phase);
  }
}

// Two-operator FM: bell and chime timbres. The index decays with the amplitude,
// so the strike is bright and the tail pure.
void addBell(Clip& c, double start, double dur, double freq, double ratio, double index, double amp,
             double decay) {
  const size_t first = static_cast<size_t>(start * c.rate);
  const size_t count = static_cast<size_t>(dur * c.rate);
  const Envelope env{0.002, decay, 0.02};
  for (size_t i = 0; i < count && first + i < c.s.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double e = env.at(t, dur);
    // The modulator runs at freq * ratio. A whole ratio such as 2 keeps the overtones harmonic,
    // while 1.41 puts them off the harmonic series and sounds metallic. Both frequencies are
    // fixed, so phase can come straight from t.
    const double mod = index * e * std::sin(2 * kPi * freq * ratio * t);
    c.s[first + i] += static_cast<float>(amp * e * std::sin(2 * kPi * freq * t + mod));
  }
}

// Also filled by position: mode, cutoff, cutoffEnd, q, amp, envelope.
struct NoiseBurst {
  Svf::Mode mode = Svf::Mode::Low;
  double cutoff = 2000;
  double cutoffEnd = 0;  // > 0: exponential sweep over the burst
  double q = 0.7;
  double amp = 1;
  Envelope env;
};

void addNoise(Clip& c, Noise& rng, double start, double dur, const NoiseBurst& n) {
  const size_t first = static_cast<size_t>(start * c.rate);
  const size_t count = static_cast<size_t>(dur * c.rate);
  // A new filter per burst starts from silence, so no ringing carries over from an earlier one.
  Svf filter(n.mode, n.q);
  for (size_t i = 0; i < count && first + i < c.s.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    const double fc =
        n.cutoffEnd > 0 ? n.cutoff * std::pow(n.cutoffEnd / n.cutoff, t / dur) : n.cutoff;
    // One draw is used per sample written, so changing a burst's length or the sample rate also
    // changes the random values that later bursts receive.
    const float x = filter.process(rng.next(), fc, c.rate);
    c.s[first + i] += static_cast<float>(n.amp * n.env.at(t, dur) * x);
  }
}

// Filters the whole mix in place, so it belongs after the last voice; anything added later would
// stay unfiltered. A q of 0.707 gives a flat response with no peak at the cutoff.
void filterAll(Clip& c, Svf::Mode mode, double cutoff) {
  Svf f(mode, 0.707);
  for (float& x : c.s) x = f.process(x, cutoff, c.rate);
}

// ---- the effects ----------------------------------------------------------

void brickMove(Clip& c, Noise& rng) {  // soft tick-blip of a sideways step
  addVoice(c, 0, 0.075, {Wave::Sine, 1050, 780, 1.0, {0.002, 0.025, 0.01}});
  addVoice(c, 0, 0.06, {Wave::Triangle, 525, 390, 0.3, {0.002, 0.02, 0.01}});
  addNoise(c, rng, 0, 0.012, {Svf::Mode::Band, 3500, 0, 1.5, 0.4, {0.0005, 0.004, 0.004}});
}

void brickRotate(Clip& c, Noise&) {  // quick upward swish
  // Both voices climb by the same ratio, the second an octave above the first, so they stay in
  // tune through the sweep.
  addVoice(c, 0, 0.11, {Wave::Triangle, 520, 1250, 1.0, {0.006, 0.05, 0.02}});
  addVoice(c, 0, 0.11, {Wave::Sine, 1040, 2500, 0.25, {0.006, 0.04, 0.02}});
}

void brickLand(Clip& c, Noise& rng) {  // low thud
  addVoice(c, 0, 0.24, {Wave::Sine, 170, 55, 1.0, {0.002, 0.07, 0.03}});
  addVoice(c, 0, 0.1, {Wave::Triangle, 340, 110, 0.25, {0.002, 0.03, 0.02}});
  addNoise(c, rng, 0, 0.07, {Svf::Mode::Low, 1200, 200, 0.7, 0.6, {0.001, 0.02, 0.02}});
}

void blockMove(Clip& c, Noise& rng) {  // wooden clack of a placed piece
  // The higher the partial, the shorter its decay (0.045, 0.032, 0.018), so the knock starts
  // bright and dulls quickly.
  addVoice(c, 0, 0.14, {Wave::Sine, 240, 225, 0.6, {0.001, 0.045, 0.02}});
  addVoice(c, 0, 0.1, {Wave::Sine, 720, 690, 1.0, {0.001, 0.032, 0.02}});
  addVoice(c, 0, 0.06, {Wave::Sine, 1460, 1400, 0.45, {0.001, 0.018, 0.01}});
  addNoise(c, rng, 0, 0.018, {Svf::Mode::Band, 2600, 0, 2.0, 0.7, {0.0005, 0.006, 0.005}});
}

void blockBadMove(Clip& c, Noise&) {  // two low "nuh-uh" buzzes
  // A decay of 0 holds the level, making a buzz rather than a ping. The first pair ends at 0.1 and
  // the second starts at 0.13, leaving a 30 ms gap.
  addVoice(c, 0, 0.1, {Wave::Square, 196, 190, 0.8, {0.005, 0, 0.03}});
  addVoice(c, 0.13, 0.12, {Wave::Square, 165, 155, 0.8, {0.005, 0, 0.04}});
  addVoice(c, 0, 0.1, {Wave::Sine, 98, 95, 0.5, {0.005, 0, 0.03}});
  addVoice(c, 0.13, 0.12, {Wave::Sine, 82, 78, 0.5, {0.005, 0, 0.04}});
  filterAll(c, Svf::Mode::Low, 1600);
}

void blockPick(Clip& c, Noise& rng) {  // light pop as a piece lifts
  addVoice(c, 0, 0.08, {Wave::Sine, 380, 920, 1.0, {0.003, 0.035, 0.015}});
  addNoise(c, rng, 0, 0.01, {Svf::Mode::Band, 3000, 0, 1.2, 0.25, {0.0005, 0.003, 0.003}});
}

void blockBombSpawn(Clip& c, Noise& rng) {  // metallic clink and a short fuse hiss
  addBell(c, 0, 0.45, 1320, 1.41, 3.0, 1.0, 0.14);
  addBell(c, 0.07, 0.4, 1760, 1.41, 2.0, 0.45, 0.12);
  addNoise(c, rng, 0.02, 0.4, {Svf::Mode::High, 5000, 0, 0.7, 0.12, {0.05, 0.15, 0.08}});
}

void blockBombExplode(Clip& c, Noise& rng) {  // boom with a falling roar
  addNoise(c, rng, 0, 0.8, {Svf::Mode::Low, 4500, 150, 0.8, 1.0, {0.003, 0.22, 0.1}});
  addVoice(c, 0, 0.6, {Wave::Sine, 95, 35, 0.9, {0.003, 0.18, 0.1}});
  for (int i = 0; i < 10; ++i) {  // debris
    // Drawn once and kept, because it sets both the start and the level: debris at 0.05 gets about
    // 0.20, at 0.5 about 0.03.
    const double at = rng.uniform(0.05, 0.5);
    addNoise(c, rng, at, 0.015,
             {Svf::Mode::Band,
              rng.uniform(1500, 4000),
              0,
              2.0,
              0.25 * std::exp(-at * 4),
              {0.0005, 0.004, 0.004}});
  }
}

void breakerBrickColl(Clip& c, Noise&) {  // bright tink
  addVoice(c, 0, 0.08, {Wave::Square, 1175, 0, 0.45, {0.001, 0.025, 0.02}});
  addVoice(c, 0, 0.08, {Wave::Sine, 2350, 0, 0.4, {0.001, 0.02, 0.02}});
  filterAll(c, Svf::Mode::Low, 5000);
}

void breakerBrickDestroy(Clip& c, Noise& rng) {  // glassy shatter
  addVoice(c, 0, 0.1, {Wave::Sine, 320, 150, 0.7, {0.001, 0.035, 0.02}});
  addNoise(c, rng, 0, 0.32, {Svf::Mode::High, 2500, 0, 0.7, 0.6, {0.001, 0.07, 0.05}});
  for (int i = 0; i < 7; ++i) {
    const double at = rng.uniform(0, 0.06);
    // Two draws share this braced list, and C++ evaluates such lists left to right, so pitch comes
    // before decay with any compiler. As plain function arguments their order would be unspecified
    // and the sound could differ between builds.
    addVoice(c, at, 0.25,
             {Wave::Sine, rng.uniform(2000, 5200), 0, 0.3, {0.001, rng.uniform(0.04, 0.1), 0.05}});
  }
}

void breakerPaddleColl(Clip& c, Noise&) {  // rubbery boink
  addVoice(c, 0, 0.15, {Wave::Sine, 260, 340, 1.0, {0.002, 0.07, 0.03}});
  addVoice(c, 0, 0.12, {Wave::Triangle, 520, 680, 0.3, {0.002, 0.05, 0.03}});
}

void breakerPaddleDestroy(Clip& c, Noise& rng) {  // crunching fall
  Voice fall{Wave::Saw, 440, 70, 0.6, {0.004, 0.28, 0.1}};
  fall.tremoloHz = 18;
  fall.tremoloDepth = 0.6;
  addVoice(c, 0, 0.68, fall);
  addNoise(c, rng, 0, 0.55, {Svf::Mode::Low, 2500, 300, 0.9, 0.6, {0.002, 0.18, 0.1}});
  filterAll(c, Svf::Mode::Low, 3000);
}

void breakerWallColl(Clip& c, Noise& rng) {  // soft knock
  addVoice(c, 0, 0.075, {Wave::Sine, 240, 200, 1.0, {0.001, 0.025, 0.02}});
  addNoise(c, rng, 0, 0.012, {Svf::Mode::Band, 1200, 0, 1.5, 0.3, {0.0005, 0.004, 0.004}});
}

void breakerGun(Clip& c, Noise&) {  // laser pew
  addVoice(c, 0, 0.15, {Wave::Square, 1600, 280, 0.55, {0.002, 0.07, 0.03}});
  addVoice(c, 0, 0.15, {Wave::Sine, 1600, 280, 0.6, {0.002, 0.07, 0.03}});
  filterAll(c, Svf::Mode::Low, 4000);
}

void breakerBuff(Clip& c, Noise&) {      // quick rising major arpeggio
  const int notes[] = {76, 80, 83, 88};  // E5 G#5 B5 E6
  for (int i = 0; i < 4; ++i) {
    // Notes start 0.06 apart but last 0.14, so they overlap; the last rings until 0.48, inside the
    // 0.5 s clip.
    const double dur = i == 3 ? 0.3 : 0.14;
    addVoice(c, i * 0.06, dur, {Wave::Triangle, midiHz(notes[i]), 0, 0.7, {0.003, 0.12, 0.04}});
    addVoice(c, i * 0.06, dur, {Wave::Sine, 2 * midiHz(notes[i]), 0, 0.2, {0.003, 0.08, 0.04}});
  }
}

void breakerDeBuff(Clip& c, Noise&) {  // wobbling slide down
  Voice slide{Wave::Triangle, 700, 200, 1.0, {0.004, 0.3, 0.06}};
  slide.vibratoHz = 9;
  slide.vibratoSemitones = 1.0;
  addVoice(c, 0, 0.48, slide);
  // The same voice is reused an octave lower. Halving both ends keeps the glide ratio, and the
  // unchanged vibrato keeps the two layers moving together.
  slide.wave = Wave::Square;
  slide.freq /= 2;
  slide.freqEnd /= 2;
  slide.amp = 0.2;
  addVoice(c, 0, 0.48, slide);
  filterAll(c, Svf::Mode::Low, 2500);
}

void breakerStartLevel(Clip& c, Noise&) {                  // two-note "ready" chime
  addBell(c, 0, 0.6, midiHz(79), 2.0, 1.2, 0.8, 0.25);     // G5
  addBell(c, 0.18, 0.7, midiHz(84), 2.0, 1.2, 0.9, 0.3);   // C6
  addBell(c, 0.18, 0.5, midiHz(96), 3.0, 0.5, 0.15, 0.2);  // C7 shimmer
}

void lineDelete(Clip& c, Noise& rng) {  // sparkling upward sweep
  addVoice(c, 0, 0.32, {Wave::Triangle, 500, 1900, 0.6, {0.01, 0, 0.08}});
  const int sparkle[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
  for (int i = 0; i < 5; ++i)
    addVoice(c, 0.05 + i * 0.05, 0.22,
             {Wave::Sine, midiHz(sparkle[i]), 0, 0.4, {0.002, 0.08, 0.05}});
  addNoise(c, rng, 0, 0.4, {Svf::Mode::High, 6000, 0, 0.7, 0.1, {0.05, 0.15, 0.1}});
}

// A brassy note: saw and square under a lowpass that opens on the attack.
void addBrass(Clip& c, double start, double dur, double freq, double amp, double vibrato) {
  // The note is built in its own buffer so that its moving filter shapes this note alone, not what
  // the clip already holds.
  Clip note(c.rate, dur);
  Voice v{Wave::Saw, freq, 0, amp, {0.015, 0, 0.06}};
  v.vibratoHz = vibrato > 0 ? 5.5 : 0;
  v.vibratoSemitones = vibrato;
  addVoice(note, 0, dur, v);
  v.wave = Wave::Square;
  v.amp = amp * 0.35;
  addVoice(note, 0, dur, v);
  Svf f(Svf::Mode::Low, 0.9);
  const size_t first = static_cast<size_t>(start * c.rate);
  for (size_t i = 0; i < note.s.size() && first + i < c.s.size(); ++i) {
    const double t = static_cast<double>(i) / c.rate;
    // The cutoff falls from 4100 towards 900 with a 0.12 s time constant. The note's own frequency
    // is added on top, so high notes are not muffled more than low ones.
    const double cutoff = 900 + 3200 * std::exp(-t / 0.12);
    c.s[first + i] += f.process(note.s[i], cutoff + freq, c.rate);
  }
}

void newBestScore(Clip& c, Noise&) {   // rising C major fanfare onto a held chord
  const int run[] = {67, 72, 76, 79};  // G4 C5 E5 G5
  // Each run note lasts 0.13 at a spacing of 0.12, a 10 ms overlap that joins them; the last ends
  // at 0.49, just before the chord.
  for (int i = 0; i < 4; ++i) addBrass(c, i * 0.12, 0.13, midiHz(run[i]), 0.7, 0);
  const int chord[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int n : chord) addBrass(c, 0.5, 1.35, midiHz(n), n == 84 ? 0.6 : 0.4, 0.12);
  for (int i = 0; i < 6; ++i)  // glitter over the chord
    addVoice(c, 0.55 + i * 0.11, 0.3,
             {Wave::Sine, midiHz(96 + (i % 3) * 4), 0, 0.12, {0.002, 0.07, 0.05}});
  // let the chord swell down gently rather than stop
  const size_t from = static_cast<size_t>(1.3 * c.rate);
  // The factor is 1 at the first sample, so the fade begins without a step, and about 0.37 a
  // quarter of a second later. It scales the finished mix, so it has to follow the voices.
  for (size_t i = from; i < c.s.size(); ++i)
    c.s[i] *= static_cast<float>(std::exp(-(static_cast<double>(i - from) / c.rate) / 0.25));
}

void gameOver(Clip& c, Noise&) {     // slow chromatic descent, last note drooping
  const int notes[] = {67, 66, 65};  // G4 F#4 F4
  for (int i = 0; i < 3; ++i) {
    Voice v{Wave::Triangle, midiHz(notes[i]), 0, 0.8, {0.03, 0, 0.08}};
    addVoice(c, i * 0.42, 0.4, v);
    v.wave = Wave::Square;
    v.amp = 0.22;
    addVoice(c, i * 0.42, 0.4, v);
  }
  // The droop ends 2% above note 63, so it falls slightly less than a semitone.
  Voice last{Wave::Triangle, midiHz(64), midiHz(63) * 1.02, 0.85, {0.03, 0.9, 0.25}};  // E4
  last.vibratoHz = 5;
  last.vibratoSemitones = 0.35;
  addVoice(c, 1.26, 1.15, last);
  last.wave = Wave::Square;
  last.amp = 0.22;
  addVoice(c, 1.26, 1.15, last);
  filterAll(c, Svf::Mode::Low, 1400);
}

void salut(Clip& c, Noise& rng) {  // rocket whoosh, bang, then crackle
  addNoise(c, rng, 0, 0.72, {Svf::Mode::Band, 300, 3000, 2.5, 0.9, {0.6, 0, 0.05}});
  addVoice(c, 0.05, 0.65, {Wave::Sine, 900, 2200, 0.12, {0.5, 0, 0.05}});
  addNoise(c, rng, 0.7, 0.6, {Svf::Mode::Low, 5000, 250, 0.8, 1.6, {0.002, 0.2, 0.1}});
  addVoice(c, 0.7, 0.45, {Wave::Sine, 110, 45, 0.5, {0.002, 0.1, 0.1}});
  for (int i = 0; i < 70; ++i) {
    const double u = rng.uniform(0, 1);
    // Squaring u crowds the sparks towards the start: u = 0.5 lands at 1.245, so about half fall
    // in the first quarter of the 1.7 s window. The latest starts at 2.52, within the clip's 2.7
    // s.
    const double at = 0.82 + 1.7 * u * u;  // thinning out as the sparks burn away
    const double amp = rng.uniform(0.6, 1.4) * std::exp(-(at - 0.82) / 1.1);
    addNoise(c, rng, at, 0.006,
             {Svf::Mode::High, rng.uniform(1500, 4000), 0, 0.7, amp, {0.0003, 0.0015, 0.002}});
  }
}

struct EffectDef {
  const char* clip;
  float playScale;  // the app's volume scale for this clip
  // Sets the buffer length; voices running past it are cut, so lengthening an effect means raising
  // this too.
  double seconds;
  void (*build)(Clip&, Noise&);
};

// In the order of the app's sound table.
const EffectDef kEffects[] = {
    {"Brick_SoundMove", 1.1f, 0.09, brickMove},
    {"Brick_SoundRotate", 5.0f, 0.12, brickRotate},
    {"Brick_SoundLand", 2.3f, 0.25, brickLand},
    {"Block_SoundMove", 2.0f, 0.15, blockMove},
    {"Block_SoundBadMove", 1.6f, 0.27, blockBadMove},
    {"Block_SoundPick", 0.8f, 0.09, blockPick},
    {"Block_SoundBombSpawn", 4.0f, 0.5, blockBombSpawn},
    {"Block_SoundBombExplode", 2.0f, 0.85, blockBombExplode},
    {"Breaker_Sound_Brick_Coll", 2.0f, 0.09, breakerBrickColl},
    {"Breaker_Sound_Brick_Destroy", 2.0f, 0.34, breakerBrickDestroy},
    {"Breaker_Sound_Paddle_Coll", 1.2f, 0.16, breakerPaddleColl},
    {"Breaker_Sound_Paddle_Destroy", 2.1f, 0.7, breakerPaddleDestroy},
    {"Breaker_Sound_Wall_Coll", 0.9f, 0.08, breakerWallColl},
    {"Breaker_Sound_Gun", 0.6f, 0.16, breakerGun},
    {"Breaker_Sound_Buff", 2.6f, 0.5, breakerBuff},
    {"Breaker_Sound_DeBuff", 2.3f, 0.5, breakerDeBuff},
    {"Breaker_Sound_Start_Level", 1.7f, 0.9, breakerStartLevel},
    {"SoundLineDelete", 1.3f, 0.55, lineDelete},
    {"SoundNewBestScore", 1.7f, 2.1, newBestScore},
    {"SoundGameOver", 1.0f, 2.5, gameOver},
    {"SoundSalut", 1.0f, 2.7, salut},
};

// Names must match exactly. The pointer refers to the static table, so it stays valid and nobody
// frees it; null means no such clip.
const EffectDef* findEffect(const std::string& clip) {
  for (const auto& e : kEffects)
    if (clip == e.clip) return &e;
  return nullptr;
}

// Removes DC (filters and glides leave some), fades both ends so a clip never
// starts or stops on a step, and scales the peak for the clip's play scale.
std::vector<int16_t> finish(Clip& c, float playScale) {
  // Pole of a one-pole DC blocker with its corner near 20 Hz, about 0.997 at 44100 Hz. A constant
  // input cancels in x - prevX, and the remainder dies away through r.
  const double r = 1.0 - 2 * kPi * 20.0 / c.rate;
  double prevX = 0, prevY = 0;
  for (float& x : c.s) {
    const double y = x - prevX + r * prevY;
    prevX = x;
    prevY = y;
    x = static_cast<float>(y);
  }
  // Each fade takes at most a quarter of the clip, so the two cannot overlap in a very short one.
  // A fade of zero samples skips its loop, and with it the division by its length.
  const size_t fadeIn = std::min(c.s.size() / 4, static_cast<size_t>(0.002 * c.rate));
  const size_t fadeOut = std::min(c.s.size() / 4, static_cast<size_t>(0.01 * c.rate));
  for (size_t i = 0; i < fadeIn; ++i)
    c.s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeIn));
  for (size_t i = 0; i < fadeOut; ++i)
    c.s[c.s.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / fadeOut));

  // Measured after the DC filter and the fades, since both can change the peak.
  float peak = 0;
  for (float x : c.s) peak = std::max(peak, std::abs(x));
  // A play scale of 5 gives 0.9 / 5 = 0.18, while scales up to 1.8 keep the 0.5 limit. The small
  // floor prevents division by zero.
  const float target = std::min(kEffectClipPeak, kEffectMaxPeak / std::max(playScale, 1e-3f));
  // A silent clip has no peak to divide by and stays silent.
  const float gain = peak > 0 ? target / peak : 0;
  std::vector<int16_t> out(c.s.size());
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(c.s[i] * gain, -1.0f, 1.0f) * 32767.0f));
  return out;
}

}  // namespace

const std::vector<std::string>& effectClipNames() {
  // Built once on first use and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& e : kEffects) n.emplace_back(e.clip);
    return n;
  }();
  return names;
}

float effectPlayScale(const std::string& clip) {
  const EffectDef* e = findEffect(clip);
  return e ? e->playScale : 1.0f;
}

std::vector<int16_t> synthesizeEffect(const std::string& clip, int sampleRate) {
  const EffectDef* e = findEffect(clip);
  // A rate below 8000 gives the same empty result as an unknown name, which also keeps zero and
  // negative rates out of the buffer size and the divisions by rate.
  if (!e || sampleRate < 8000) return {};
  Clip c(sampleRate, e->seconds);
  uint32_t seed = 2166136261u;  // FNV-1a of the name: stable across builds and libraries
  // Reading bytes as unsigned keeps characters above 127 from being sign-extended, which would
  // make the seed depend on the platform's char. The multiplication wraps modulo 2^32, as the hash
  // expects.
  for (unsigned char ch : clip) seed = (seed ^ ch) * 16777619u;
  Noise rng(seed | 1u);
  e->build(c, rng);
  return finish(c, e->playScale);
}

}  // namespace art
