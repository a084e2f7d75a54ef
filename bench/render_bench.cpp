// One software-rendered frame of a busy scene: 500 sprites, 50 text labels and 3
// particle bursts at 540 x 960.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "art/pictures.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "platform/sdl_renderer.h"

namespace {

// Positions, angles, sorting and label texts all come from the loop indices, so runs of
// BM_SoftwareFrame lay out the same objects and their times can be compared.
void buildBusyScene(eng::Screen& s) {
  s.camera().halfHeight = 10;
  const auto& names = art::pictureNames();
  for (int i = 0; i < 500; ++i) {
    eng::Object* o = s.createObject("sprite");
    // 20 columns by 25 rows: i = 499 falls in column 19, row 24, at x 5.52 and y 9.22, within the
    // camera's half height of 10.
    o->localPosition = {-5.5f + float(i % 20) * 0.58f, -9.5f + float(i / 20) * 0.78f, float(i % 3)};
    o->localRotation = float((i * 37) % 90);
    // The empty check also keeps the modulo from dividing by zero.
    auto* sr = o->addComponent<eng::SpriteRenderer>(names.empty() ? "" : names[i % names.size()],
                                                    eng::Vec2{0.9f, 0.9f});
    sr->sortingOrder = i % 4;
  }
  eng::Object* canvas = s.createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  for (int i = 0; i < 50; ++i) {
    eng::Object* o = s.createObject("label", i % 2 ? canvas : nullptr);
    // Odd labels are children of the canvas and use far larger units than the even ones: i = 49
    // sits at y 864, i = 48 at y 8.28.
    o->localPosition = i % 2 ? eng::Vec3{-300.0f + float(i % 5) * 150, -900.0f + float(i) * 36, 0}
                             : eng::Vec3{-4.0f + float(i % 5) * 2, -9.0f + float(i) * 0.36f, 0};
    o->addComponent<eng::TextLabel>("Label " + std::to_string(i * 125), i % 2 ? 48.0f : 0.45f);
  }
  for (int i = 0; i < 3; ++i) {
    eng::Object* o = s.createObject("burst");
    o->localPosition = {-3.0f + float(i) * 3, 2, 0};
    auto* pb = o->addComponent<eng::ParticleBurst>();
    pb->maxParticles = 60;
    // Far longer than the ten frames (a sixth of a second) stepped before timing.
    pb->lifetime = 100;
    pb->speed = 0.5f;
    pb->destroyWhenDone = false;
  }
}

void BM_SoftwareFrame(benchmark::State& state) {
  eng::EngineConfig cfg;
  cfg.display = {540, 960};
  eng::Engine engine(cfg);
  auto video = platform::HeadlessVideo::create(engine, 540, 960);
  if (!video) {
    state.SkipWithError("headless SDL did not start");
    // SkipWithError does not leave the function, and video is null here.
    return;
  }
  engine.registry().addScreen("Bench", buildBusyScene);
  engine.openScreen("Bench");
  for (int i = 0; i < 10; ++i) engine.frame(1 / 60.0);  // particles out
  video->renderer().draw(*engine.screen());             // pictures and text cached
  // Only drawing is timed: no engine frame runs between iterations.
  for (auto _ : state) video->renderer().draw(*engine.screen());
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
