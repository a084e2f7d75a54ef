/*
 * Turns the argument list into Options and works out the default profile folder. Arguments are
 * read left to right and change only their own fields, so defaults survive and a repeated option
 * keeps its last value. The first bad argument ends the reading with a message, while fields set
 * before it stay changed. Paths are only stored, not opened or checked.
 */
#include "app/cli.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/host.h"

namespace app {

namespace {
template <class T>
bool parseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, out);
  // Both tests are needed: "12a" converts to 12 but stops at the "a", while an empty or
  // overflowing number reports an error code.
  return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

std::string usage() {
  return "usage: morvane [--headless] [--profile DIR] [--window WxH] [--seed N]\n"
         "               [--ads house|fail|off] [--script FILE] [--dump FILE]\n"
         "               [--screenshot FILE] [--frames N] [--renderer auto|gpu|software]\n";
}

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as it is and steps past it, so "--dump --headless" stores
    // "--headless" as the file name.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--profile") {
      if (!value(o.profile)) return false;
    } else if (a == "--window") {
      if (!value(v)) return false;
      // Splits at the first "x": "540x960" gives 540 and 960, while "540x960x2" fails because
      // "960x2" is not a whole number. The options change only once both sides pass.
      const auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) ||
          !parseNumber(v.substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        error = "--window needs WxH between 64 and 8192, got " + v;
        return false;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      // The seed is unsigned, so "-1" is refused.
      if (!parseNumber(v, o.seed)) return error = "--seed needs a number, got " + v, false;
      // Lets callers tell an explicit "--seed 0" from no seed.
      o.seedGiven = true;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return false;
      if (o.renderer != "auto" && o.renderer != "gpu" && o.renderer != "software")
        return error = "--renderer needs auto, gpu or software, got " + o.renderer, false;
    } else if (a == "--ads") {
      if (!value(o.ads)) return false;
      if (o.ads != "house" && o.ads != "fail" && o.ads != "off")
        return error = "--ads needs house, fail or off, got " + o.ads, false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--dump") {
      if (!value(o.dump)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // A negative count is refused, so the default -1, meaning no limit, cannot be typed in.
      if (!parseNumber(v, o.frames) || o.frames < 0 || o.frames > eng::Host::kMaxFrames)
        return error = "--frames needs a count from 0 to " + std::to_string(eng::Host::kMaxFrames) +
                       ", got " + v,
               false;
    } else {
      error = "unknown argument " + a;
      return false;
    }
  }
  return true;
}

std::string defaultProfileDir() {
  // A variable that is set but empty counts as unset. With neither available, the folder is
  // relative to the current directory.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/morvane";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/morvane";
  return ".morvane";
}

}  // namespace app
