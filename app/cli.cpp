/*
 * Turns the command line into an Options record and writes the help text, both resting on one
 * table of options. parseArgs looks each word up in the table, then walks a chain of comparisons
 * that sets a flag or stores the value; usage prints the same table, followed by the engine's
 * script commands. A new option therefore needs a table entry and a branch in the chain, or it is
 * refused. Parsing stops at the first bad argument, and what earlier arguments stored stays in the
 * caller's Options.
 */
#include "app/cli.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/host.h"

namespace app {

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
  // The whole text must be the number: "12x" parses as 12 but stops before the end, so it fails,
  // though out already holds 12. Empty text, a leading space or plus sign, and a value too large
  // for T fail too.
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

const std::vector<OptionInfo>& optionTable() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // order here is the order of the help.
  static const std::vector<OptionInfo> table = {
      {"--headless", "", "no window and no audio device; fixed frames of 1/60 s"},
      {"--profile", "DIR",
       "the folder of settings.json and data/ (default $XDG_DATA_HOME/morvane)"},
      {"--window", "WxH", "window size, and the display size the layout sees (default 540x960)"},
      {"--seed", "N", "seed of the random source (headless default 1)"},
      {"--ads", "house|fail|off", "the app's own ads (default), every ad load failing, or none"},
      {"--script", "FILE",
       "run an automation script (commands below), then stop; - reads standard input"},
      {"--dump", "FILE", "write a JSON state dump at the end"},
      {"--screenshot", "FILE", "write a PNG of the last frame at the end"},
      {"--frames", "N", "run N frames (after the script, if any); with --replay, stop there"},
      {"--record", "FILE", "record every game of the run to FILE (then FILE.2, FILE.3, ...)"},
      {"--replay", "FILE",
       "play a recorded game back, print its end and check it (nothing is stored)"},
      {"--renderer", "auto|gpu|software",
       "how the window draws (default auto: the GPU where there is one)"},
      {"--levels", "FILE",
       "open Breaker at Classic on a level pack file (once the terms are agreed)"},
      {"--share-levels", "FILE", "print the share code of a level pack file and exit"},
      {"--paste-levels", "CODE",
       "add the level pack of a share code to the profile's levels/ folder and exit"},
      {"--version", "", "print the version and exit"},
      {"--help, -h", "", "print this help and exit"},
  };
  return table;
}

namespace {
// Whether a word is one of the table's spellings of an option.
bool knownOption(const std::string& word) {
  for (const OptionInfo& o : optionTable()) {
    std::string names = o.name;
    // Compares the word with each spelling between the ", " separators. For "--help, -h" the first
    // pass compares "--help" and moves to 8, the second compares "-h", and 12 is past the length
    // of 10, which ends the loop.
    for (size_t at = 0; at <= names.size();) {
      const size_t comma = std::min(names.find(", ", at), names.size());
      if (names.compare(at, comma - at, word) == 0) return true;
      at = comma + 2;
    }
  }
  return false;
}

// "  NAME VALUE" padded to a column, then the help; a long left part puts the
// help on a line of its own.
void appendColumns(std::string& out, const char* name, const char* value, const char* help) {
  constexpr size_t kColumn = 24;
  const size_t start = out.size();
  out.append("  ").append(name);
  if (*value) out.append(" ").append(value);
  const size_t width = out.size() - start;
  // "  --seed N" is 10 wide and gets 14 spaces. A left part of exactly 24 also breaks the line,
  // since no gap would remain before the help.
  if (width < kColumn) {
    out.append(kColumn - width, ' ');
  } else {
    out.append("\n").append(kColumn, ' ');
  }
  out.append(help).append("\n");
}
}  // namespace

std::string usage() {
  std::string out = "usage: morvane [OPTION]...\n\noptions:\n";
  for (const OptionInfo& o : optionTable()) appendColumns(out, o.name, o.value, o.help);
  out += "\nscript commands (--script FILE), one a line, # starts a comment:\n";
  for (const eng::ScriptCommandInfo& c : eng::scriptCommands())
    appendColumns(out, c.word, c.args, c.help);
  return out;
}

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next word and advances the loop's own index, so that word isn't read as an option.
    // It is taken as it stands: "--dump --headless" writes to a file named "--headless".
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (!knownOption(a)) {
      error = "unknown argument " + a;
      return false;
    }
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      // Only sets the flag; a bad argument after it still makes the parse fail.
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--profile") {
      if (!value(o.profile)) return false;
    } else if (a == "--window") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      int w = 0, h = 0;
      // The missing "x" is tested first, so both substr calls have a real split point. "540x960x2"
      // splits at the first "x" and fails on "960x2".
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
          !parseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--window needs WxH between 64 and 8192, got " + v;
        return false;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!parseNumber(v, o.seed)) return error = "--seed needs a number, got " + v, false;
      // Lets boot tell an explicit seed of 0 from none given.
      o.seedGiven = true;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return false;
      if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software")
        return error = "--renderer needs auto, gpu or software, got " + o.renderer, false;
    } else if (a == "--ads") {
      if (!value(o.ads)) return false;
      // Checked here because installServices silently falls back to house ads for a name it can't
      // match.
      if (o.ads != "house" && o.ads != "fail" && o.ads != "off")
        return error = "--ads needs house, fail or off, got " + o.ads, false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--levels") {
      if (!value(o.levels)) return false;
    } else if (a == "--share-levels") {
      if (!value(o.shareLevels)) return false;
    } else if (a == "--paste-levels") {
      if (!value(o.pasteLevels)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--record") {
      if (!value(o.record)) return false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // The default of -1, no limit, can't be asked for by hand; 0 is accepted.
      if (!parseNumber(v, o.frames) || o.frames < 0 || o.frames > eng::Host::kMaxFrames)
        return error = "--frames needs a count from 0 to " + std::to_string(eng::Host::kMaxFrames) +
                       ", got " + v,
               false;
    } else {
      error = a + " is listed but not read";  // a table entry without a reader
      return false;
    }
  }
  return true;
}

std::string defaultProfileDir() {
  // A variable that is set but empty counts as unset. With neither usable, the folder is relative
  // to the working directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/morvane";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/morvane";
  return ".morvane";
}

}  // namespace app
