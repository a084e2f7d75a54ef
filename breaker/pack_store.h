#pragma once
// The player's level packs on disk: one text file per pack ("NAME.txt") in
// the profile's "levels" folder, beside the data folder. Writes go through
// the engine's writer, atomically; reads wait for the writes in flight. A file
// that cannot be read as a pack is listed as damaged with the reason, and
// nothing of it is used.

#include <optional>
#include <string>
#include <vector>

#include "breaker/level_pack.h"
#include "engine/file_writer.h"

namespace eng {
class Engine;
}

namespace breaker {

struct StoredPack {
  std::string name;  // the file name without ".txt"
  std::string path;
  std::optional<LevelPack> pack;  // nullopt: damaged
  std::string fault;              // why it is damaged
};

// Reads one pack file, at most a size no real pack comes near.
std::optional<LevelPack> readPackFile(const std::string& path, std::string& error);

class PackStore {
 public:
  explicit PackStore(eng::Engine& engine);

  // "<profile>/levels"; empty when the app keeps no data folder.
  const std::string& folder() const { return folder_; }
  // The path of a pack's file; empty for a name that is not a plain file name.
  std::string pathOf(const std::string& name) const;
  // Every ".txt" file of the folder, by name.
  std::vector<StoredPack> list() const;
  // A name no pack has yet: "pack-1", "pack-2", ...
  std::string freshName() const;
  // Replaces the pack's file, atomically, through the writer; done is told on
  // the frame loop. False, and nothing written, for a name that is no name.
  bool save(const std::string& name, const LevelPack& pack, eng::FileWriter::Done done = {});

 private:
  eng::Engine& engine_;
  std::string folder_;
};

}  // namespace breaker
