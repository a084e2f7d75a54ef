// morvane: opens the game in a window, or runs it headless for tests, bug
// reports and screenshots.

#include <iostream>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/app.h"
#include "app/cli.h"
#include "app/desktop.h"
#include "app/replays.h"
#include "app/web.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::parseArgs(argc, argv, options, error)) {
    std::cerr << "morvane: " << error << "\n(morvane --help lists the options)\n";
    return 2;
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  if (options.version) {
    std::cout << "morvane " MORVANE_VERSION "\n";
    return 0;
  }
#ifdef __EMSCRIPTEN__
  // The page's profile is the browser's, shared by its tabs as the browser sees fit.
  if (options.headless) return app::runHeadless(options);
  return app::runWeb(options);
#else
#if defined(__GLIBC__)
  // Pictures are drawn on large short-lived canvases. glibc would raise its mmap
  // threshold past the first one freed and keep later large blocks in the heap,
  // where they stay resident after they are freed: keep large blocks mapped.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  // A replay plays on a profile of its own: the player's is never opened.
  if (options.headless && !options.replay.empty()) return app::runHeadless(options);
  if (!options.replay.empty())
    return app::runReplayWindow(options,
                                [](const app::Options& o) { return app::runDesktop(o, nullptr); });
  // One copy per profile: a second window start brings the first to the front,
  // and a headless run refuses rather than write over a running game's files.
  using platform::SingleInstance;
  const std::string profile = options.profile.empty() ? app::defaultProfileDir() : options.profile;
  SingleInstance::Outcome outcome{};
  std::unique_ptr<SingleInstance> instance =
      SingleInstance::acquire(profile, !options.headless, outcome, error);
  switch (outcome) {
    case SingleInstance::Outcome::First:
      break;
    case SingleInstance::Outcome::Raised:
      std::cerr << "morvane: " << error << "\n";
      return 0;
    case SingleInstance::Outcome::Busy:
      std::cerr << "morvane: " << error << "; close it or choose another --profile\n";
      return 1;
    case SingleInstance::Outcome::Failed:
      // Not even the profile folder opens, so nothing can be stored in it and
      // a second copy could overwrite nothing: play on, and say so.
      std::cerr << "morvane: " << error << "; not checking for a second copy\n";
      break;
  }
  if (!options.shareLevels.empty() || !options.pasteLevels.empty())
    return app::runLevelTool(options);
  if (options.headless) return app::runHeadless(options);
  return app::runDesktop(options, instance.get());
#endif
}
