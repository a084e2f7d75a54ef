#pragma once
// Adapts the start screen to tall displays: a taller camera view and the title
// and buttons moved, once, when the screen's objects are created.

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace shell {

class ResolutionControllerInStart : public eng::Component {
 public:
  eng::Camera* mainCamera = nullptr;  // the screen's camera when left empty
  float screenWidth = 0;              // display pixels
  float screenHeight = 0;
  float aspectRatio = 0;  // width / height

  // Set by the screen's builder: the objects the adaptation moves.
  eng::Ref<eng::Object> title;
  eng::Ref<eng::Object> b_vorovUv_match;
  eng::Ref<eng::Object> b_block_match;
  eng::Ref<eng::Object> b_block;
  eng::Ref<eng::Object> b_block_bomb;
  eng::Ref<eng::Object> b_breaker;
  eng::Ref<eng::Object> b_mode;
  eng::Ref<eng::Object> b_policy;

  // After the builder made every object: adapt once.
  void awake() override { ChangeResolution(); }
  // Reads the display, picks the band and moves the objects; later calls do nothing.
  void ChangeResolution();
  void dumpFields(nlohmann::json& out) const override;

 private:
  bool changed_ = false;
};

}  // namespace shell
