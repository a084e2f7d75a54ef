// Arbitrary text as the config resource: only the texts of a top-level object
// come out, and they are the same when read again from their own JSON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto config = eng::parseAppConfig(text);
  const nlohmann::json back(config);
  if (eng::parseAppConfig(back.dump()) != config) std::abort();
  return 0;
}
