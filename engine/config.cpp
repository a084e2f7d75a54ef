/*
 * Loads config/app.json on the first lookup and answers that lookup and later ones from a map kept
 * for the life of the process.
 */
#include "engine/config.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources.h"

namespace eng {

std::map<std::string, std::string> parseAppConfig(const std::string& text) {
  std::map<std::string, std::string> out;
  // With exceptions off, malformed text parses to a discarded value, which fails the object test
  // below and so gives an empty map.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return out;
  for (auto& [k, v] : j.items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

namespace {
std::map<std::string, std::string> readConfig() {
  auto text = loadTextResource("config/app.json");
  return text ? parseAppConfig(*text) : std::map<std::string, std::string>{};
}
}  // namespace

std::string appConfig(const std::string& key, const std::string& fallback) {
  static const std::map<std::string, std::string> config = readConfig();
  auto it = config.find(key);
  return it == config.end() ? fallback : it->second;
}

}  // namespace eng
