/*
 * Fits a screen's layout to the display's shape and can undo it. ChangeResolution records the
 * designed camera height and positions before it moves anything; onDisplayChanged restores that
 * record and adapts again, so the offsets of two sizes never add up.
 */
#include "shell/band_resolution_controller.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/screen.h"

namespace shell {

void BandResolutionController::ChangeResolution() {
  if (changed_) return;
  changed_ = true;
  if (!mainCamera) mainCamera = &screen().camera();
  designedHalfHeight_ = mainCamera->halfHeight;
  designed_.clear();
  for (const Move& m : moves())
    if (m.object) designed_.push_back({m.object, m.object->position()});
  const eng::Display& d = engine().display();
  screenWidth = static_cast<float>(d.width);
  screenHeight = static_cast<float>(d.height);
  // 1080 x 1920 gives 0.5625; a height of 0 gives 1 instead of a division by zero.
  aspectRatio = screenHeight > 0 ? screenWidth / screenHeight : 1.0f;
  const layout::ResolutionBand band = layout::resolutionBand(aspectRatio);
  // changed_ is already true here, so a later resize still adapts.
  if (!layout::bandMovesLayout(band)) return;
  mainCamera->halfHeight = layout::kTallCameraHalfHeight.in(band);
  for (const Move& m : moves()) layout::applyBandOffset(m.object, band, m.offset);
}

void BandResolutionController::onDisplayChanged() {
  if (!changed_) return;  // not laid out yet: awake still will
  if (mainCamera) mainCamera->halfHeight = designedHalfHeight_;
  for (const Designed& d : designed_)
    if (eng::Object* o = d.object.get()) o->setPosition(d.position);
  // Still set, it would make ChangeResolution return at once.
  changed_ = false;
  ChangeResolution();
}

void BandResolutionController::dumpFields(nlohmann::json& out) const {
  out["screenWidth"] = screenWidth;
  out["screenHeight"] = screenHeight;
  out["aspectRatio"] = aspectRatio;
  out["band"] = layout::bandName(layout::resolutionBand(aspectRatio));
  if (mainCamera) out["mainCamera.halfHeight"] = mainCamera->halfHeight;
}

}  // namespace shell
