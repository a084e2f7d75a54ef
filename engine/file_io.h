#pragma once
// Whole-file reads and writes for the app's own files (saves, settings).
// Writing replaces a file safely: a temporary file beside it, made under a
// fresh unique name ("<name>.tmp.XXXXXX", created exclusively, so no link or
// folder already there is ever followed or in the way), is written, synced
// and renamed over the old one, so a crash or a full disk leaves either the
// old file or the new one, never a torn mix.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// False (and the old file untouched) when any step fails; error, when given,
// gets the system's reason for the first failing step.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         std::string* error = nullptr);

// Syncs the folder holding path, so a rename or removal in it is on disk.
void syncFolderOf(const std::string& path);

// Removes the temporaries a write cut short by a crash left in dir: regular
// files named "<name>.tmp.XXXXXX" (or "<name>.tmp") whose name starts with
// prefix. Links and folders are never touched.
void removeStaleTemporaries(const std::string& dir, const std::string& prefix);

// Writes a file that is not the app's to keep (a dump, a screenshot) in place,
// with every step checked, so a full disk or a device that takes nothing is
// reported. Never makes a temporary file beside it.
bool writeFilePlain(const std::string& path, const void* data, size_t size,
                    std::string* error = nullptr);

// Reads the whole file into out. False with a short reason ("cannot be opened",
// "has an impossible size" when over maxBytes, "cannot be read") otherwise.
bool readFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out,
                   std::string& error);

// Moves a damaged file of ours to the first free "<path>.damaged", then
// ".damaged.1", ".damaged.2", ... name; an earlier copy is never overwritten.
// The name used, or empty when it could not be moved (the file then stays).
std::string keepAsideDamaged(const std::string& path);

}  // namespace eng
