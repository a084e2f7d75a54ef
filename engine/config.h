#pragma once
// Build-time configuration shipped as the resource "config/app.json": a flat
// JSON object of texts (store and policy links, advertising unit identifiers).

#include <map>
#include <string>

namespace eng {

// The text under key, or fallback when the file or the key is missing or not a text.
// The file is read once per process.
std::string appConfig(const std::string& key, const std::string& fallback = {});
// The texts of a config file's top-level object; anything else is left out.
std::map<std::string, std::string> parseAppConfig(const std::string& text);

}  // namespace eng
