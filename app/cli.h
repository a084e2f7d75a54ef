#pragma once
// The command line:
//   morvane [--headless] [--profile DIR] [--window WxH] [--seed N] [--ads house|fail|off]
//           [--script FILE] [--dump FILE] [--screenshot FILE] [--frames N]
//           [--record FILE] [--replay FILE] [--renderer auto|gpu|software] [--levels FILE]
//           [--share-levels FILE] [--paste-levels CODE] [--version] [--help]
// optionTable() lists every option; the parser accepts those only, and the
// usage text (--help) is written from it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string profile;  // empty: the user's per-app folder
  int width = 540, height = 960;
  uint64_t seed = 0;  // 0: seeded from the clock (headless runs default to 1)
  bool seedGiven = false;
  std::string ads = "house";
  std::string renderer = "auto";  // desktop only: which SDL renderer draws the window
  std::string script, dump, screenshot;
  std::string levels;       // a level pack file Breaker opens on, at Classic
  std::string shareLevels;  // a level pack file to print the share code of
  std::string pasteLevels;  // a share code to add to the profile's level packs
  std::string record;       // every game of the run recorded to this file
  std::string replay;       // a recorded game to play back
  long frames = -1;         // -1: until the window closes (desktop) or the script ends (headless)
  bool help = false;
  bool version = false;
};

struct OptionInfo {
  const char* name;   // "--profile"; a short spelling after a comma: "--help, -h"
  const char* value;  // "DIR", or "" for a flag
  const char* help;
};
const std::vector<OptionInfo>& optionTable();

// False with a message for a bad or unknown argument.
bool parseArgs(int argc, char** argv, Options& out, std::string& error);
// The usage line, every option and every script command with a line of help.
std::string usage();
// $XDG_DATA_HOME/morvane, else ~/.local/share/morvane.
std::string defaultProfileDir();

}  // namespace app
