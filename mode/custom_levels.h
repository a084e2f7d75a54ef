#pragma once
// Levels of the player's own that the Breaker screen plays instead of the
// shipped ones: a pack, with its own save slot and best score per pack, or a
// test of levels being made, which stores nothing (no save, no save date, no
// best score). Process-wide like the game flags; choosing the built-in game
// clears them. The keys of the built-in game are never used for them.
// Levels played from the editor remember the pack and level on show there:
// leaving the game (the game-over screen's menu, the options menu's home)
// goes back to it.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "mode/variants.h"

namespace eng {
class DataFolder;
class Settings;
}  // namespace eng

namespace mode {

struct CustomLevels {
  std::string packText;     // the levels, as a level pack file holds them
  std::string id;           // names the pack's stored keys; empty for a test
  std::string title;        // the pack as the screens name it
  bool afterTerms = false;  // given at launch: played once the terms are agreed
  // The start screen asks first whether to resume the pack's stored game.
  bool offerResume = false;
  Difficulty difficulty = Difficulty::Classic;  // the game is played at
  std::string editorPack{};                     // the editor's pack; empty: not from it
  int32_t editorLevel = 0;                      // the level on show there, from 0

  bool test() const { return id.empty(); }
  bool fromEditor() const { return !editorPack.empty(); }
  // Empty for a test.
  std::string bestScoreKey() const;
  std::string saveFile(Difficulty d) const;
  std::string saveDateKey(Difficulty d) const;
  // A stored game of the pack at d that the start screen offers to resume:
  // its save file is there and still carries its save date. Never for a test.
  bool resumeOffered(const eng::DataFolder& data, const eng::Settings& settings,
                     Difficulty d) const;
  // The resume prompt's question for the pack at d.
  std::string resumeText(Difficulty d) const;
};

// The levels the next Breaker game plays; nullptr: the shipped ones.
const CustomLevels* customLevels();
CustomLevels* customLevelsToEdit();
void setCustomLevels(CustomLevels levels);
void clearCustomLevels();
// A name for a pack's keys made of a-z, 0-9 and "_" from any text (a file
// name), at most 40 characters; "pack" when nothing of it is usable. A name
// with letters beyond a-z (another script) also carries a hash of itself, so
// two such names never share their keys.
std::string customLevelsId(std::string_view name);
// Where leaving a game goes: the level editor for levels played from it, else
// the start screen.
const char* homeScreenName();
nlohmann::json customLevelsJson();

}  // namespace mode
