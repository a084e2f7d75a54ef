#pragma once
// Adapts the game-over screen to tall displays: a taller camera view, the title
// moved up and the buttons down, once, when the screen's objects are created.
// The screen's builder points the five object fields at its objects.

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace shell {

class ResolutionControllerInGameOver : public eng::Component {
 public:
  eng::Camera* mainCamera = nullptr;  // the screen's camera when left empty
  float screenWidth = 0;              // display pixels
  float screenHeight = 0;
  float aspectRatio = 0;  // width / height

  eng::Ref<eng::Object> titleGameOver;
  eng::Ref<eng::Object> b_retry;
  eng::Ref<eng::Object> b_rate;
  eng::Ref<eng::Object> b_mainMenu;
  eng::Ref<eng::Object> b_share;

  // After the builder made every object: adapt once.
  void awake() override { ChangeResolution(); }
  // Reads the display, picks the band and moves the objects; later calls do nothing.
  void ChangeResolution();
  void dumpFields(nlohmann::json& out) const override;

 private:
  bool changed_ = false;
};

}  // namespace shell
