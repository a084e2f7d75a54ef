#include "shell/resolution_controller_in_start.h"

#include "engine/engine.h"
#include "engine/screen.h"
#include "shell/resolution_band.h"

namespace shell {

namespace {

using RC = ResolutionControllerInStart;

struct Row {
  eng::Ref<eng::Object> RC::*object;
  BandOffset offset;  // world units, positive up
};

const Row kRows[] = {
    {&RC::title, {0.6f, 1.4f}},         {&RC::b_vorovUv_match, {0.2f, 1.0f}},
    {&RC::b_block_match, {0.2f, 1.0f}}, {&RC::b_block, {0.0f, 0.7f}},
    {&RC::b_block_bomb, {0.0f, 0.7f}},  {&RC::b_breaker, {-0.2f, 0.5f}},
    {&RC::b_mode, {-0.2f, -0.3f}},      {&RC::b_policy, {-0.7f, -1.4f}},
};

}  // namespace

void ResolutionControllerInStart::ChangeResolution() {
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

void ResolutionControllerInStart::dumpFields(nlohmann::json& out) const {
  out["screenWidth"] = screenWidth;
  out["screenHeight"] = screenHeight;
  out["aspectRatio"] = aspectRatio;
  out["band"] = bandName(resolutionBand(aspectRatio));
  if (mainCamera) out["mainCamera.halfHeight"] = mainCamera->halfHeight;
}

}  // namespace shell
