// Frame cost of the engine itself: a screen of 1,000 objects (half of them
// updating) and 200 routines waiting on seconds, nextFrame and conditions.

#include <benchmark/benchmark.h>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "engine/render.h"

namespace {

struct Spinner : eng::Component {
  void update() override { object().localRotation += 1.0f; }
};

struct Waiter : eng::Component {
  // Picks the wait in loop(). It must be 0, 1 or 2: with any other value the loop would spin
  // without ever suspending.
  int kind = 0;
  void start() override { startRoutine(loop()); }
  eng::Routine loop() {
    for (;;) {
      if (kind == 0) co_await eng::seconds(0.5);
      if (kind == 1) co_await eng::nextFrame();
      // Stays false during the run, since Spinner adds only 1 per update; this measures a wait
      // that keeps being tested.
      if (kind == 2) co_await eng::until([this] { return object().localRotation > 1e9f; });
    }
  }
};

void BM_EngineFrame(benchmark::State& state) {
  eng::Engine engine;
  engine.registry().addScreen("Bench", [](eng::Screen& s) {
    for (int i = 0; i < 1000; ++i) {
      eng::Object* o = s.createObject("obj" + std::to_string(i));
      // Rows of 40, by integer division: i = 85 lands at x = 5, y = 2.
      o->localPosition = {float(i % 40), float(i / 40), 0};
      o->addComponent<eng::SpriteRenderer>("cell_1");
      o->addComponent<eng::BoxCollider>();
      if (i % 2 == 0) o->addComponent<Spinner>();
      // The first 200 objects split 67, 67 and 66 over kinds 0, 1 and 2.
      if (i < 200) o->addComponent<Waiter>()->kind = i % 3;
    }
  });
  engine.openScreen("Bench");
  eng::Host host(engine);
  // Stepped before timing, to keep first-frame work out of the result.
  host.step(2);
  for (auto _ : state) host.step(1);
  state.counters["routines"] = static_cast<double>(engine.screen()->routineCount());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kNanosecond);

}  // namespace
