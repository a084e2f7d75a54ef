#pragma once
// Replacing a file safely: write a temporary file beside it, flush and sync it,
// then rename it over the old one. A crash or a full disk leaves either the old
// file or the new one, never a torn mix.

#include <cstddef>
#include <string>

namespace eng {

// False (and the old file untouched) when any step fails.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace eng
