/*
 * Sorts a width / height ratio into a band and turns a band into a vertical shift for one object.
 */
#include "layout/resolution_band.h"

namespace layout {

// The cuts are tested from widest down, so their order matters: 1080 x 2340 gives about 0.46,
// fails all three and is VeryTall.
ResolutionBand resolutionBand(float aspectRatio) {
  if (aspectRatio >= 0.65f) return ResolutionBand::Wide;
  if (aspectRatio >= 0.55f) return ResolutionBand::Normal;
  if (aspectRatio >= 0.5f) return ResolutionBand::Tall;
  return ResolutionBand::VeryTall;
}

const char* bandName(ResolutionBand band) {
  switch (band) {
    case ResolutionBand::Wide:
      return "wide";
    case ResolutionBand::Normal:
      return "normal";
    case ResolutionBand::Tall:
      return "tall";
    case ResolutionBand::VeryTall:
      return "very tall";
  }
  return "normal";
}

float BandOffset::in(ResolutionBand band) const {
  if (band == ResolutionBand::Tall) return tall;
  if (band == ResolutionBand::VeryTall) return veryTall;
  return 0;
}

// The offset adds to the current position, so a second call moves obj again.
void applyBandOffset(eng::Object* obj, ResolutionBand band, const BandOffset& offset) {
  if (!obj || !bandMovesLayout(band)) return;
  eng::Vec3 p = obj->position();
  p.y += offset.in(band);
  obj->setPosition(p);
}

}  // namespace layout
