#pragma once
// Wiring of the app: every screen and template registered, the process-wide
// state, the services both runs install, and the headless run.

#include <functional>
#include <memory>
#include <vector>

#include "app/cli.h"
#include "engine/engine.h"
#include "engine/host.h"

namespace app {

// Registers every screen (the first one is where the app opens) and template.
void registerAll(eng::Registry& registry);
// Puts every process-wide flag back to its launch value (tests call it per case).
void resetProcessState();
// Adds the process-wide flags to the engine's dumps.
void addDumpSections(eng::Engine& engine);

// Services shared by the desktop and headless runs (the advertising SDK per
// --ads, ...). They are kept alive by the returned holder.
struct Services {
  std::vector<std::shared_ptr<void>> keep;
};
Services installServices(eng::Engine& engine, const Options& options);

// The runs of the app. Replay is --replay without a window: a profile of its
// own in memory (the player's is never opened), nothing stored, and no first
// screen (the replay opens the one it recorded).
enum class RunKind { Window, Page, Headless, Replay };

// A run's engine and the services it keeps alive. Its end closes the screen
// (every onDestroy runs) before the services the screen may call go.
struct Run {
  std::unique_ptr<eng::Engine> engine;
  Services services;
  Run() = default;
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run();
};

// The one start of the engine, for every run: its config from the options and
// the kind of run (display: the first display size), every screen and
// template registered, the dump sections, the services, then platform (the
// window's or the page's renderer, OS and audio, where the run has them), and
// the first screen opened (openFirstScreen; a Replay run opens none).
// Non-zero: the exit code of a start that cannot go on (a bad --levels file),
// its message printed.
int boot(Run& run, const Options& options, RunKind kind, eng::Display display,
         const std::function<void(eng::Engine&)>& platform = {});

// The stop path of a headless run: SIGINT and SIGTERM ask for a stop, which
// the run honours between two frames. stopSignal() is the signal asked with,
// 0 for none. (A window's run has SDL turn them into its quit event.)
void installStopSignals();
int stopSignal();

// Runs --script on host, the same for every run: a file read with one set of
// limits (no folder, no device that never ends, at most 1 MiB), checked
// whole, then run; or "-", standard input line by line. The host's stop
// request ends it between lines and frames. 0 when it ran (or there is
// none), 1 for a bad script, 2 when the file cannot be read; the message is
// printed.
int runScriptOption(eng::Host& host, const std::string& script);

// Opens the screen a run starts on: the first registered one, or with
// --levels the Breaker screen on that pack at Classic (the start screen first
// while the terms are not agreed, or to offer a stored game of the pack on its
// resume prompt). 0, or 1 with the reason printed for a pack file that cannot
// be read or played.
int openFirstScreen(eng::Engine& engine, const Options& options);

// --share-levels and --paste-levels: prints the code of a pack file, or
// stores the pack of a code in the profile's levels folder and prints its
// file. 0, or 1 with the reason printed.
int runLevelTool(const Options& options);

// Runs headless per the options; returns the process exit code.
int runHeadless(const Options& options);

}  // namespace app
