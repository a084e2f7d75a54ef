/*
 * Turns level codes into brick properties by range checks. hitPointsFor reads brickCode's result,
 * but damagedSprite and scoreType test the ranges themselves, so a changed code range must be
 * changed in all three.
 */
#include "breaker/brick_codes.h"

namespace breaker {

BrickCode brickCode(int32_t code) {
  BrickCode b;
  if (code >= 1 && code <= 9) {
    b = {CellKind::Brick, true, true, code - 1, code - 1, 1};
  } else if (code >= 10 && code <= 18) {
    b = {CellKind::Brick, true, true, code - 1, code - 10, 2};
  } else if (code == 19) {
    b = {CellKind::Brick, true, true, 18, 9, 3};
  } else if (code == 22) {
    // Tested before the 20-26 range, which would otherwise catch 22 and leave it without
    // attributes.
    b = {CellKind::Brick, true, true, 21, 10, 5};
  } else if (code >= 20 && code <= 26) {
    // Accepted as bricks but given nothing; shipped levels do not use them.
    b = {CellKind::Brick, true, false, -1, -1, 0};
  } else if (code == kObstacleCode) {
    b.kind = CellKind::Obstacle;
  }
  return b;
}

int32_t hitPointsFor(int32_t code) {
  return brickCode(code).hitPoints;
}

int32_t damagedSprite(int32_t code, int32_t hitPointsLeft) {
  if (code >= 10 && code <= 18) return code - 10;
  // Brick 22 with 4 hit points left shows 22 + 4 - 1 = 25.
  if (code == 19 || code == 22) return code + hitPointsLeft - 1;
  return -1;
}

int32_t scoreType(int32_t code) {
  if (code >= 1 && code <= 9) return 1;
  if (code >= 10 && code <= 18) return 2;
  if (code == 19) return 3;
  if (code == 22) return 4;
  return 0;
}

}  // namespace breaker
