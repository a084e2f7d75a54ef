#pragma once
// Read-only resources beside the binary: text resources by path (with or
// without a ".txt" file extension) and the fonts copied at build time.

#include <optional>
#include <string>

namespace eng {

// The resources folder: $MORVANE_RESOURCES, else an install's
// share/morvane/resources beside the executable's bin folder, else "resources" beside the
// executable, else the build tree's copy.
std::string resourceDir();
// A text resource such as "prefab/Breaker/Breaker_Levels"; nullopt when missing
// or when the path tries to leave the resources folder.
std::optional<std::string> loadTextResource(const std::string& path);
// The file: address of a resource ("pages/privacy.html"), for a browser to open.
std::string resourceFileUrl(const std::string& path);

}  // namespace eng
