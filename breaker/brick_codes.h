#pragma once
// What a brick code of the level data makes, and the picture and colour it
// takes. Picture indexes are into the screen's brick pictures: 0-8 one-hit
// bricks 1-9, 9-17 intact two-hit bricks 10-18, 18 brick 19 intact, 19 and 20
// brick 19 with one and two hit points left, 21 brick 22 intact, 22-25 brick 22
// with one to four hit points left. Colour indexes: 0-8 bricks 1-9 (shared by
// 10-18), 9 brick 19, 10 brick 22.
//
// Pure: no engine.

#include <cstdint>

namespace breaker {

enum class CellKind { Empty, Brick, Obstacle };

struct BrickCode {
  CellKind kind = CellKind::Empty;
  bool counted = false;     // counts towards the level's total
  bool attributes = false;  // gets a picture, colour, code and hit points
  int32_t sprite = -1;
  int32_t color = -1;
  int32_t hitPoints = 0;
};

inline constexpr int32_t kObstacleCode = 50;
inline constexpr int32_t kBrickSpriteCount = 26;
inline constexpr int32_t kBrickColorCount = 11;

BrickCode brickCode(int32_t code);

// Hit points a code is given on creation; 0 for a code without attributes
// (its hit points stay as they were).
int32_t hitPointsFor(int32_t code);

// The picture a surviving brick of that code shows with hitPointsLeft, or -1
// when the code keeps its picture.
int32_t damagedSprite(int32_t code, int32_t hitPointsLeft);

// The four run values of a broken brick by code: 1 for 1-9, 2 for 10-18, 3 for
// 19, 4 for 22; 0 for a code that leaves the run as it was.
int32_t scoreType(int32_t code);

}  // namespace breaker
