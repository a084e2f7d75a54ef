// Cost of one physics step in a Breaker-sized world: 6 balls bouncing in a
// walled field over 200 static bricks, the balls' speed kept by restitution.

#include <benchmark/benchmark.h>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/physics.h"

namespace {

// Measures physics.step() alone, on a world built once before timing. Sixty untimed steps run
// first, so the timed loop starts with the balls already in motion. Each iteration carries on from
// the state the last one left, so the result averages over changing contacts.
void BM_PhysicsStep(benchmark::State& state) {
  eng::Engine engine;
  engine.registry().addScreen("Bench", [](eng::Screen& s) {
    auto wall = [&](eng::Vec2 pos, eng::Vec2 size) {
      eng::Object* o = s.createObject("wall");
      o->localPosition = {pos.x, pos.y, 0};
      o->addComponent<eng::BoxCollider>(size);
    };
    wall({-1, 5}, {1, 14});
    wall({10, 5}, {1, 14});
    wall({4.5f, 11.5f}, {12, 1});
    wall({4.5f, -4.5f}, {12, 1});
    eng::Object* bricks = s.createObject("bricks");
    for (int i = 0; i < 200; ++i) {
      eng::Object* b = s.createObject("brick", bricks);
      // The remainder picks the column and the integer division the row: brick 57 sits at x 6.75,
      // y 6.5. Steps of 0.9 and 0.3 leave a 0.05 gap between neighbours.
      b->localPosition = {float(i % 10) * 0.9f + 0.45f, 5 + float(i / 10) * 0.3f, 0};
      b->addComponent<eng::BoxCollider>(eng::Vec2{0.85f, 0.25f});
    }
    eng::BodyDef def;
    def.fixedRotation = def.bullet = def.neverSleep = true;
    def.gravityScale = 0;
    def.material = {0, 1, 0, 1};
    for (int i = 0; i < 6; ++i) {
      eng::Object* ball = s.createObject("ball");
      ball->localPosition = {1.0f + float(i) * 1.3f, -2, -1};
      ball->addComponent<eng::CircleCollider>(0.15f);
      // Sideways speed falls from 3 to -2 across the balls; ball 3 starts straight up.
      ball->addComponent<eng::RigidBody>(def)->setVelocity({3.0f - float(i), 9});
    }
  });
  engine.openScreen("Bench");
  eng::Physics& physics = engine.screen()->physics();
  for (int i = 0; i < 60; ++i) physics.step();
  for (auto _ : state) physics.step();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
