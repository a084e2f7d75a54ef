#include "app/app.h"
#include "app/replays.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "block/block_screen.h"
#include "breaker/breaker_screen.h"
#include "breaker/pack_store.h"
#include "engine/host.h"
#include "gamekit/gamekit.h"
#include "mode/custom_levels.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "platform/house_ad_sdk.h"
#include "platform/sdl_renderer.h"
#include "screens/screens.h"
#include "shell/main_menu_screen.h"
#include "shell/start_game_controller.h"
#include "sound/sound_controller.h"
#include "vorovuv/vorovuv_screen.h"

namespace app {

namespace {

volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void onStopSignal(int sig) {
  gStopSignal = sig;
}

// A script is a short text; anything far larger (a device, a runaway file) is refused.
constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr size_t kMaxScriptLineBytes = 4096;  // of a script read a line at a time

bool readScript(const std::string& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return error = std::strerror(errno), false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return error = "it is a folder", false;
  }
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    text.append(buf, static_cast<size_t>(n));
    if (text.size() > kMaxScriptBytes) {
      ::close(fd);
      return error = "it is larger than 1 MiB", false;
    }
  }
  ::close(fd);
  return true;
}

// A script on standard input, for a program that drives the run as it goes:
// each line runs as soon as it arrives and "ok N" on standard output tells it
// that line N is done (its dump written). Ends with the input, a bad line or a
// stop request.
bool runScriptFromInput(eng::Host& host) {
  std::string line, error;
  for (int n = 1; !host.stopRequested() && std::getline(std::cin, line); ++n) {
    if (line.size() > kMaxScriptLineBytes) {
      std::cerr << "morvane: script line " << n << ": longer than " << kMaxScriptLineBytes
                << " bytes\n";
      return false;
    }
    if (!host.runLine(line, n, error)) {
      std::cerr << "morvane: " << error << "\n";
      return false;
    }
    std::cout << "ok " << n << std::endl;
  }
  return true;
}

}  // namespace

void installStopSignals() {
  gStopSignal = 0;
  struct sigaction stop {};
  stop.sa_handler = onStopSignal;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGINT, &stop, nullptr);
  sigaction(SIGTERM, &stop, nullptr);
}

int stopSignal() {
  return gStopSignal;
}

int runScriptOption(eng::Host& host, const std::string& script) {
  if (script.empty()) return 0;
  if (script == "-") return runScriptFromInput(host) ? 0 : 1;
  std::string text, error;
  if (!readScript(script, text, error)) {
    std::cerr << "morvane: cannot read script " << script << ": " << error << "\n";
    return 2;
  }
  if (!host.runScript(text, error)) {
    std::cerr << "morvane: " << error << "\n";
    return 1;
  }
  return 0;
}

// Each subsystem adds one line to each of these three.
void registerAll(eng::Registry& registry) {
  shell::registerScreens(registry);  // first: the app opens on "MainMenu"
  screens::registerAll(registry);
  vorovuv::registerAll(registry);
  block::registerAll(registry);
  breaker::registerAll(registry);
}

void resetProcessState() {
  gamekit::resetProcessState();  // and every layer below it
}

void addDumpSections(eng::Engine& engine) {
  engine.addDumpSection("GameMode", [] { return mode::GameMode::flagsJson(); });
  engine.addDumpSection("StartGameController",
                        [] { return shell::StartGameController::flagsJson(); });
  engine.addDumpSection("CustomLevels", [] { return mode::customLevelsJson(); });
  engine.addDumpSection("sound", [] {
    return nlohmann::json{{"isSound", sound::SoundController::isSound}};
  });
}

Services installServices(eng::Engine& engine, const Options& options) {
  Services services;
  // Headless: the software renderer for screenshots; without SDL the run goes on
  // without one (dumps still work). The desktop run installs its window's own.
  if (options.headless)
    if (std::shared_ptr<platform::HeadlessVideo> video =
            platform::HeadlessVideo::create(engine, options.width, options.height))
      services.keep.push_back(video);
  // House ads on every run; headless too, so screenshots show them.
  auto ads = std::make_shared<platform::HouseAdSdk>(
      engine,
      platform::HouseAdSdk::modeFromName(options.ads).value_or(platform::HouseAdSdk::Mode::House));
  engine.setAdSdk(ads.get());
  services.keep.push_back(ads);
  // Every game is recorded: the last and best ones kept in the profile, and
  // with --record in that file too. A headless replay runs without (a window
  // plays its --replay through the recording's watching).
  if (options.replay.empty() || !options.headless) {
    auto recording = std::make_shared<Recording>(engine, options);
#ifdef __EMSCRIPTEN__
    recording->store().setCap(eng::ReplayStore::kWebCap);  // the page's profile is one small entry
#endif
    services.keep.push_back(recording);
  }
  return services;
}

int openFirstScreen(eng::Engine& engine, const Options& o) {
  const auto& names = engine.registry().screenNames();
  if (o.levels.empty()) {
    if (!names.empty()) engine.openScreen(names.front());
    return 0;
  }
  std::string error;
  std::optional<breaker::LevelPack> pack = breaker::readPackFile(o.levels, error);
  if (pack) error = breaker::packFault(*pack);
  if (!error.empty()) {
    std::cerr << "morvane: level file " << o.levels << ": " << error << "\n";
    return 1;
  }
  mode::CustomLevels levels;
  levels.packText = breaker::packText(*pack);
  levels.title = std::filesystem::path(o.levels).stem().string();
  levels.id = mode::customLevelsId(levels.title);
  levels.afterTerms = engine.settings().getInt(mode::keys::AgreeCount) == 0;
  // A stored game of the pack is offered on the start screen's resume prompt.
  levels.offerResume = !levels.afterTerms &&
                       levels.resumeOffered(engine.data(), engine.settings(), levels.difficulty);
  const bool now = !levels.afterTerms && !levels.offerResume;
  mode::setCustomLevels(std::move(levels));
  if (!now) {
    if (!names.empty()) engine.openScreen(names.front());
    return 0;
  }
  mode::GameMode::Set_Breaker_Game_Global_State();
  mode::GameMode::Set_Classic_State();
  engine.openScreen(mode::variantInfo(mode::Variant::Breaker).screen);
  return 0;
}

int runLevelTool(const Options& o) {
  std::string error;
  if (!o.shareLevels.empty()) {
    std::optional<breaker::LevelPack> pack = breaker::readPackFile(o.shareLevels, error);
    if (pack) error = breaker::packFault(*pack);
    if (!error.empty()) {
      std::cerr << "morvane: level file " << o.shareLevels << ": " << error << "\n";
      return 1;
    }
    std::cout << breaker::shareCode(*pack) << "\n";
    return 0;
  }
  std::optional<breaker::LevelPack> pack = breaker::readShareCode(o.pasteLevels, error);
  if (!pack) {
    std::cerr << "morvane: " << error << "\n";
    return 1;
  }
  eng::EngineConfig cfg;
  cfg.profileDir = o.profile.empty() ? defaultProfileDir() : o.profile;
  eng::Engine engine(cfg);
  breaker::PackStore store(engine);
  const std::string name = store.freshName();
  bool stored = false;
  store.save(name, *pack, [&](bool ok, const std::string& why) {
    stored = ok;
    error = why;
  });
  engine.files().finish();
  if (!stored) {
    std::cerr << "morvane: cannot store the level pack: " << error << "\n";
    return 1;
  }
  std::cout << store.pathOf(name) << "\n";
  return 0;
}

Run::~Run() {
  if (engine) engine->closeScreen();  // before the services the screen's components may call
}

int boot(Run& run, const Options& options, RunKind kind, eng::Display display,
         const std::function<void(eng::Engine&)>& platform) {
  const bool replay = kind == RunKind::Replay;
  const bool headless = kind == RunKind::Headless || replay;
  eng::EngineConfig cfg;
  // A replay's own profile, in memory and a temporary folder; its random
  // source's state comes from the file.
  if (!replay) cfg.profileDir = options.profile.empty() ? defaultProfileDir() : options.profile;
  cfg.seed = options.seedGiven && !replay ? options.seed
             : headless                   ? 1
                                          : SDL_GetPerformanceCounter();
  cfg.display = display;
  cfg.echoLog = !headless;
  const char* verbose = std::getenv("MORVANE_LOG");
  cfg.echoInfo = kind == RunKind::Window && verbose && *verbose && std::string(verbose) != "0";
  cfg.writerThread = kind == RunKind::Window;  // no disk wait inside a frame
  run.engine = std::make_unique<eng::Engine>(cfg);
  eng::Engine& engine = *run.engine;
  if (!headless) {
    const Uint64 startTicks = SDL_GetTicks64();
    engine.setRealClock([startTicks] { return (SDL_GetTicks64() - startTicks) / 1000.0; });
  }
  registerAll(engine.registry());
  addDumpSections(engine);
  Options o = options;
  o.headless = headless;  // the services follow the run, not the flag
  run.services = installServices(engine, o);
  if (platform) platform(engine);
  if (replay) {
    engine.setStoring(false);
    return 0;
  }
  return openFirstScreen(engine, o);
}

int runHeadless(const Options& o) {
  if (!o.replay.empty()) return runReplayHeadless(o);
  Run run;
  if (const int rc = boot(run, o, RunKind::Headless, {o.width, o.height})) return rc;
  eng::Host host(*run.engine);
  // SIGINT and SIGTERM end the run cleanly between two frames: the last
  // writes finish and the dump and screenshot asked for are still written.
  installStopSignals();
  host.setStopRequest([] { return stopSignal() != 0; });
  int rc = runScriptOption(host, o.script);
  if (rc == 2) return rc;
  if (o.frames > 0) host.step(static_cast<int>(o.frames));
  if (gStopSignal != 0) {
    std::cerr << "morvane: stopped by signal " << gStopSignal << "\n";
    rc = 128 + gStopSignal;
  }
  if (!o.screenshot.empty() && !host.screenshot(o.screenshot)) {
    std::cerr << "morvane: cannot write screenshot " << o.screenshot << "\n";
    rc = 1;
  }
  if (!o.dump.empty() && !host.writeDump(o.dump)) {
    std::cerr << "morvane: cannot write dump " << o.dump << "\n";
    rc = 1;
  }
  return rc;
}

}  // namespace app
