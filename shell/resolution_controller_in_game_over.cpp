#include "shell/resolution_controller_in_game_over.h"

#include "engine/engine.h"
#include "engine/screen.h"
#include "shell/resolution_band.h"

namespace shell {

namespace {

using RC = ResolutionControllerInGameOver;

struct Row {
  eng::Ref<eng::Object> RC::*object;
  BandOffset offset;  // world units, positive up
};

const Row kRows[] = {
    {&RC::titleGameOver, {0.65f, 1.0f}}, {&RC::b_retry, {-0.45f, -0.8f}},
    {&RC::b_rate, {-0.45f, -0.8f}},      {&RC::b_mainMenu, {-0.55f, -1.1f}},
    {&RC::b_share, {-0.55f, -1.1f}},
};

}  // namespace

void ResolutionControllerInGameOver::ChangeResolution() {
  if (changed_) return;
  changed_ = true;
  if (!mainCamera) mainCamera = &screen().camera();
  const eng::Display& d = engine().display();
  screenWidth = static_cast<float>(d.width);
  screenHeight = static_cast<float>(d.height);
  aspectRatio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
  const ResolutionBand band = resolutionBand(aspectRatio);
  if (!bandMovesLayout(band)) return;
  mainCamera->halfHeight = kTallCameraHalfHeight.in(band);
  for (const Row& row : kRows) applyBandOffset((this->*row.object).get(), band, row.offset);
}

void ResolutionControllerInGameOver::dumpFields(nlohmann::json& out) const {
  out["screenWidth"] = screenWidth;
  out["screenHeight"] = screenHeight;
  out["aspectRatio"] = aspectRatio;
  out["band"] = bandName(resolutionBand(aspectRatio));
  if (mainCamera) out["mainCamera.halfHeight"] = mainCamera->halfHeight;
}

}  // namespace shell
