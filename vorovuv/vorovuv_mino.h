#pragma once
// One stack cell's own settling: it moves toward the top row, one place at a
// time, while the place above it is free. Switched on when the cell joins the
// stack.

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace vorovuv {

class VorovUvInGame;

class VorovUvMino : public eng::Component {
 public:
  eng::Ref<VorovUvInGame> vorovUvInGame;  // found on the cell's first frame
  bool activelyFalling = true;            // no settling pass finished yet
  bool forcedDownwards = false;           // moving to another place right now

  void start() override;
  // Starts one settling pass; its first step runs before this returns.
  void DropToFloor();
  eng::Routine DropToFloor_Coroutine();
  // x and y rounded like grid positions, z 0.
  static eng::Vec3 RoundVector(eng::Vec3 vect);

  std::string typeName() const override { return "VorovUvMino"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  VorovUvInGame* controller();
};

}  // namespace vorovuv
