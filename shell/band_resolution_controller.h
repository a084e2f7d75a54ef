#pragma once
// What the start and game-over screens' layout controllers share: read the
// display once when the screen's objects are created, pick the aspect-ratio band
// and, in the taller bands, show more world height and move the listed objects.
// A new display size (a desktop window resized) puts the designed layout back
// and adapts again, so the screen looks as if it had been opened at that size.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "layout/resolution_band.h"

namespace shell {

class BandResolutionController : public eng::Component {
 public:
  eng::Camera* mainCamera = nullptr;  // the screen's camera when left empty
  float screenWidth = 0;              // display pixels
  float screenHeight = 0;
  float aspectRatio = 0;  // width / height

  // After the builder made every object: adapt once.
  void awake() override { ChangeResolution(); }
  // Reads the display, picks the band and moves the objects; later calls do nothing.
  void ChangeResolution();
  // The designed positions back, then the adaptation for the new size.
  void onDisplayChanged() override;
  void dumpFields(nlohmann::json& out) const override;

 protected:
  struct Move {
    eng::Object* object;
    layout::BandOffset offset;  // world units, positive up
  };
  // The screen's objects and how far each band moves them.
  virtual std::vector<Move> moves() const = 0;

 private:
  struct Designed {
    eng::Ref<eng::Object> object;
    eng::Vec3 position;
  };
  bool changed_ = false;
  float designedHalfHeight_ = 0;
  std::vector<Designed> designed_;  // as built, before the first adaptation
};

}  // namespace shell
