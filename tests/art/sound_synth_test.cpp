/*
 * Synthesises each effect clip at 44100 Hz and measures its samples: length, peak, mean and both
 * ends. The table ties a clip to its playback scale, and the allowed peak range follows from that
 * scale. Its rows must stand in the order of effectClipNames().
 */
#include "art/sound_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(SoundSynth, EveryEffectIsShortCleanAndLeavesHeadroomForItsScale) {
  struct Row {
    const char* clip;
    float scale;  // the volume scale the app plays it at
    bool jingle;
  };
  const Row rows[] = {
      {"Brick_SoundMove", 1.1f, false},
      {"Brick_SoundRotate", 5.0f, false},
      {"Brick_SoundLand", 2.3f, false},
      {"Block_SoundMove", 2.0f, false},
      {"Block_SoundBadMove", 1.6f, false},
      {"Block_SoundPick", 0.8f, false},
      {"Block_SoundBombSpawn", 4.0f, false},
      {"Block_SoundBombExplode", 2.0f, false},
      {"Breaker_Sound_Brick_Coll", 2.0f, false},
      {"Breaker_Sound_Brick_Destroy", 2.0f, false},
      {"Breaker_Sound_Paddle_Coll", 1.2f, false},
      {"Breaker_Sound_Paddle_Destroy", 2.1f, false},
      {"Breaker_Sound_Wall_Coll", 0.9f, false},
      {"Breaker_Sound_Gun", 0.6f, false},
      {"Breaker_Sound_Buff", 2.6f, false},
      {"Breaker_Sound_DeBuff", 2.3f, false},
      {"Breaker_Sound_Start_Level", 1.7f, false},
      {"SoundLineDelete", 1.3f, false},
      {"SoundNewBestScore", 1.7f, true},
      {"SoundGameOver", 1.0f, true},
      {"SoundSalut", 1.0f, true},
  };
  constexpr int kRate = 44100;
  // Stops here on a count mismatch, because the loop indexes the names by row number.
  ASSERT_EQ(art::effectClipNames().size(), std::size(rows));
  std::set<std::vector<int16_t>> distinct;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.clip);
    EXPECT_EQ(art::effectClipNames()[i], r.clip);
    const std::vector<int16_t> s = art::synthesizeEffect(r.clip, kRate);
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s, art::synthesizeEffect(r.clip, kRate)) << "not deterministic";
    distinct.insert(s);

    const double seconds = static_cast<double>(s.size()) / kRate;
    EXPECT_LE(seconds, r.jingle ? 3.0 : 1.5);
    double peak = 0, sum = 0;
    for (int16_t x : s) {
      peak = std::max(peak, std::abs(x / 32767.0));
      sum += x / 32767.0;
    }
    // The scaled peak must stay within 0.9 of full range. At scale 5.0 that allows a peak of about
    // 0.18, and the next check demands at least 0.9 * 0.18 = 0.162. At scale 1.0 the 0.5 cap
    // applies, so 0.45 is loud enough.
    EXPECT_LE(peak * r.scale, 0.9 + 1e-3) << "clips when played at its scale";
    EXPECT_GE(peak, 0.9 * std::min(0.5, 0.9 / r.scale)) << "quieter than its headroom allows";
    EXPECT_LT(std::abs(sum / s.size()), 0.005) << "DC offset";
    // Faded at both ends: no click when a play starts or stops.
    EXPECT_LT(std::abs(s.front()), 100);
    EXPECT_LT(std::abs(s.back()), 100);
  }
  // Identical sample data would collapse in the set, so this fails if two clips sound exactly the
  // same.
  EXPECT_EQ(distinct.size(), std::size(rows));
  EXPECT_TRUE(art::synthesizeEffect("NoSuchClip", kRate).empty());
}

}  // namespace
