#pragma once
// Build-time configuration shipped as the resource "config/app.json": a flat
// JSON object of texts (store and policy links, advertising unit identifiers).
// In the web page a key "web.KEY", where the file has it, stands for KEY.

#include <map>
#include <string>

namespace eng {

// The text under key, or fallback when the file or the key is missing or not a text.
// The file is read once per process.
std::string appConfig(const std::string& key, const std::string& fallback = {});
// The texts of a config file's top-level object; anything else is left out.
std::map<std::string, std::string> parseAppConfig(const std::string& text);

// A page that comes with the app, named by its path below the resources:
// "pages/NAME.html", NAME of lower-case letters, digits and '-'.
bool isShippedPage(const std::string& link);

}  // namespace eng
