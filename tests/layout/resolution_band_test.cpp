// The aspect-ratio bands: where each cut point belongs.

#include <gtest/gtest.h>

#include "layout/resolution_band.h"

namespace {

using layout::ResolutionBand;

// Checks how width over height picks a band, with display sizes taken on, just below and between
// the cut points.
struct BandCase {
  int width, height;
  ResolutionBand band;
};

class Bands : public ::testing::TestWithParam<BandCase> {};

TEST_P(Bands, CutPointsBelongToTheBandAbove) {
  const BandCase& c = GetParam();
  // Cast before dividing: whole-number division would give 0 for these portrait sizes.
  EXPECT_EQ(layout::resolutionBand(static_cast<float>(c.width) / static_cast<float>(c.height)),
            c.band)
      << c.width << "x" << c.height;
}

// 1100/2000 sits on the 0.55 cut and counts as Normal, while one pixel less, 1099/2000 = 0.5495,
// falls to Tall; likewise 0.5 is Tall, not VeryTall.
INSTANTIATE_TEST_SUITE_P(Examples, Bands,
                         ::testing::Values(BandCase{1080, 1920, ResolutionBand::Normal},
                                           BandCase{1080, 2160, ResolutionBand::Tall},  // 0.5
                                           BandCase{1080, 2340, ResolutionBand::VeryTall},
                                           BandCase{1536, 2048, ResolutionBand::Wide},
                                           BandCase{1100, 2000, ResolutionBand::Normal},  // 0.55
                                           BandCase{1300, 2000, ResolutionBand::Wide},    // 0.65
                                           BandCase{1099, 2000, ResolutionBand::Tall}));

}  // namespace
