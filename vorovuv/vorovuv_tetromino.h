#pragma once
// The rising piece: on its first frame it saves the game or ends it; then every
// frame it reads the buttons and arrow keys, rises by itself, and when a rise is
// blocked it lands and turns into stack cells.

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace sound {
class SoundController;
}

namespace vorovuv {

class VorovUvInGame;

class VorovUvTetromino : public eng::Component {
 public:
  eng::Ref<VorovUvInGame> vorovUvInGame;
  eng::Ref<sound::SoundController> soundController;
  float fall = 0;  // game time of the last rise or landing
  bool landed = false;
  bool allowRotation = true;
  bool limitRotation = false;
  float continuiusVerticalSpeed = 0.01f;     // repeat interval of held upward moves
  float continuousHorizontalSpeed = 0.045f;  // repeat interval of held sideways moves
  float buttonDownWaitMax = 0.1f;            // hold time before repeating starts
  float verticalTimer = 0, horizontalTimer = 0;
  float buttonDownWaitTimerVertical = 0, buttonDownWaitTimerHorizontal = 0;
  bool movedImmediateVertical = false, movedImmediateHorizontal = false;

  void start() override;
  void update() override;

  void MoveLeft();
  void MoveRight();
  void MoveUp();
  void Rotate();
  // Every cell inside the well and on no place held by another object's cell.
  bool CheckIsValidPosition();
  // One frame after landing: the cells become stack cells, the piece goes.
  eng::Routine DestroyTetromino_Coroutine();

  std::string typeName() const override { return "VorovUvTetromino"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  // The repeat gate of one axis; true when the move may go ahead.
  bool passGate(bool& movedImmediate, float& waitTimer, float& repeatTimer, float interval);
  // Asks the frame loop, which sleeps while nothing is drawn, for the frame of
  // the next rise, and for every frame while a move key or button is held.
  void askForNextStep();
  void resetHorizontal();
  void resetVertical();
  void moveSideways(int dx);
  bool pointerHeldThisFrame() const;
  int touchesThisFrame() const;
  // Name of the world object under the pointer, or empty.
  std::string objectUnderPointer() const;
  void playMove();
};

}  // namespace vorovuv
