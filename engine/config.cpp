/*
 * Looks up texts in a flat JSON resource and checks the form of links to bundled pages. A lookup
 * goes to a map that is filled on first use and kept afterwards; in the web build a "web." entry
 * wins over the plain key.
 */
#include "engine/config.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources.h"

namespace eng {

std::map<std::string, std::string> parseAppConfig(const std::string& text) {
  std::map<std::string, std::string> out;
  // Exceptions are off, so malformed text yields a discarded value. That is not an object either,
  // and the result is an empty map.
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
#ifdef __EMSCRIPTEN__
  if (auto web = config.find("web." + key); web != config.end()) return web->second;
#endif
  auto it = config.find(key);
  return it == config.end() ? fallback : it->second;
}

bool isShippedPage(const std::string& link) {
  static const std::string kFolder = "pages/", kType = ".html";
  // "pages/a.html", 12 characters, is the shortest match. This check also keeps the size
  // subtractions below from wrapping.
  if (link.size() <= kFolder.size() + kType.size() || link.size() > 128) return false;
  if (link.compare(0, kFolder.size(), kFolder) != 0) return false;
  if (link.compare(link.size() - kType.size(), kType.size(), kType) != 0) return false;
  for (size_t i = kFolder.size(); i < link.size() - kType.size(); ++i) {
    const char c = link[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

}  // namespace eng
