// morvane: opens the game in a window, or runs it headless for tests, bug
// reports and screenshots.

#include <iostream>

#include "app/app.h"
#include "app/cli.h"
#include "app/desktop.h"

int main(int argc, char** argv) {
  app::Options options;
  std::string error;
  if (!app::parseArgs(argc, argv, options, error)) {
    std::cerr << "morvane: " << error << "\n" << app::usage();
    return 2;
  }
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  if (options.headless) return app::runHeadless(options);
  return app::runDesktop(options);
}
