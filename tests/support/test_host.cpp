/*
 * Builds an engine and the host that steps it from one config, opens screens on request, and gives
 * a test its own temporary folder; the host refers to the engine, so the engine comes first.
 */
#include "tests/support/test_host.h"

#include <cstdlib>
#include <filesystem>

namespace testing_support {

TestWorld::TestWorld(std::string profile, eng::Display display, uint64_t seed) {
  eng::EngineConfig cfg;
  cfg.profileDir = std::move(profile);
  cfg.display = display;
  cfg.seed = seed;
  engine = std::make_unique<eng::Engine>(cfg);
  host = std::make_unique<eng::Host>(*engine);
}

eng::Screen& TestWorld::open(const std::string& name, std::function<void(eng::Screen&)> fn) {
  engine->registry().addScreen(name, std::move(fn));
  engine->openScreen(name);
  return *engine->screen();
}

TempDir::TempDir() {
  // mkdtemp fills in the six X in place; if it fails, path stays empty and the destructor removes
  // nothing.
  std::string tmpl = (std::filesystem::temp_directory_path() / "morvane-test-XXXXXX").string();
  if (char* d = mkdtemp(tmpl.data())) path = d;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

}  // namespace testing_support
