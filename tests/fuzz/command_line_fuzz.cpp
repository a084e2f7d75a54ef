// Arbitrary arguments (NUL-separated) through the command-line reader: it
// either refuses with a message or gives options within their bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli.h"
#include "engine/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"morvane"};
  std::string cur;
  // A zero byte ends an argument, so "a", 0, "b" gives two after the program name. Two zeros in a
  // row give an empty argument, but an empty tail is dropped.
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(data[i]);
    }
  }
  if (!cur.empty()) args.push_back(cur);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not grow or change from here until
  // parseArgs returns.
  for (auto& a : args) argv.push_back(a.data());
  // Ends the array as main's argv does; the count passed below leaves it out.
  argv.push_back(nullptr);
  app::Options o;
  std::string error;
  if (!app::parseArgs(static_cast<int>(args.size()), argv.data(), o, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (o.frames < -1 || o.frames > eng::Host::kMaxFrames) std::abort();
  if (o.width < 64 || o.height < 64 || o.width > 8192 || o.height > 8192) std::abort();
  if (o.ads != "house" && o.ads != "fail" && o.ads != "off") std::abort();
  return 0;
}
