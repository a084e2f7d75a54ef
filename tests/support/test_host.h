#pragma once
// A tiny world for tests: an engine with an in-memory profile (or a given one),
// a host stepping fixed frames, and screens registered on the spot.

#include <functional>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/host.h"

namespace testing_support {

struct TestWorld {
  explicit TestWorld(std::string profile = {}, eng::Display display = {540, 960},
                     uint64_t seed = 1);
  // Registers a screen built by fn and opens it.
  eng::Screen& open(const std::string& name, std::function<void(eng::Screen&)> fn);
  eng::Screen& screen() { return *engine->screen(); }
  void step(int frames = 1) { host->step(frames); }

  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<eng::Host> host;
};

// A fresh empty folder under the system temp folder, removed at destruction.
struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
};

}  // namespace testing_support
