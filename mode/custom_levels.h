#pragma once
// Levels of the player's own that the Breaker screen plays instead of the
// shipped ones: a pack, with its own save slot and best score per pack, or a
// test of levels being made, which stores nothing (no save, no save date, no
// best score). Process-wide like the game flags; choosing the built-in game
// clears them. The keys of the built-in game are never used for them.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "mode/variants.h"

namespace mode {

struct CustomLevels {
  std::string packText;     // the levels, as a level pack file holds them
  std::string id;           // names the pack's stored keys; empty for a test
  std::string title;        // the pack as the screens name it
  bool afterTerms = false;  // given at launch: played once the terms are agreed

  bool test() const { return id.empty(); }
  // Empty for a test.
  std::string bestScoreKey() const;
  std::string saveFile(Difficulty d) const;
  std::string saveDateKey(Difficulty d) const;
};

// The levels the next Breaker game plays; nullptr: the shipped ones.
const CustomLevels* customLevels();
CustomLevels* customLevelsToEdit();
void setCustomLevels(CustomLevels levels);
void clearCustomLevels();
// A name for a pack's keys made of a-z, 0-9 and "_" from any text (a file
// name), at most 40 characters; "pack" when nothing of it is usable.
std::string customLevelsId(std::string_view name);
nlohmann::json customLevelsJson();

}  // namespace mode
