#pragma once
// The aspect-ratio bands the start, game-over and game screens share. Screens
// are designed for an ordinary phone shape (the normal band); taller displays
// show more world height and move their title and buttons.

#include "engine/camera.h"
#include "engine/object.h"

namespace layout {

enum class ResolutionBand { Wide, Normal, Tall, VeryTall };

// Cut points 0.65, 0.55 and 0.5 of width / height; each lower edge belongs to
// the band above it (0.55 is normal, 0.5 is tall).
ResolutionBand resolutionBand(float aspectRatio);
const char* bandName(ResolutionBand band);

// What one screen does in the two taller bands, in world units.
struct BandOffset {
  float tall = 0;
  float veryTall = 0;
  float in(ResolutionBand band) const;
};

// Camera half-height of the two taller bands on the start and game-over screens.
inline constexpr BandOffset kTallCameraHalfHeight{11, 12};

// Moves obj vertically by the band's offset (world units, positive up); x and
// depth stay. Nothing happens outside the tall bands or for an empty object.
void applyBandOffset(eng::Object* obj, ResolutionBand band, const BandOffset& offset);

// True when the band changes the start and game-over layouts.
inline bool bandMovesLayout(ResolutionBand band) {
  return band == ResolutionBand::Tall || band == ResolutionBand::VeryTall;
}

}  // namespace layout
