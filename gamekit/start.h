#pragma once
// How every game controller starts: the creation steps when the screen's
// objects are made (collaborators, game flag, difficulty repair; the layout is
// the game's own) and the start attributes of its first frame.

#include <string>

#include "ads/ad_controller.h"
#include "engine/screen.h"
#include "gamekit/save_slot.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "sound/sound_controller.h"

namespace gamekit {

// Looks up the screen's single AdController, GameMode and SoundController
// (addCollaborators made them) into the controller's adController, gameMode
// and soundController.
template <class Game>
void findCollaborators(Game& game, eng::Screen& s) {
  game.adController = s.requireComponent<ads::AdController>();
  game.gameMode = s.requireComponent<mode::GameMode>();
  game.soundController = s.requireComponent<sound::SoundController>();
}

// The game's own flag (setGame: one of GameMode's Set_*_Game_Global_State),
// Match3 when the game always plays it, then the difficulty repair, so a game
// screen opened with no choice made still has a game and a difficulty.
void enterGame(void (*setGame)(), bool alwaysMatch3 = false);

// What the first frame chooses from the flags.
struct StartAttributes {
  mode::Variant variant;
  mode::Difficulty difficulty;
  std::string bestScoreKey;
  SaveSlot slot;
  const char* label;  // "CLASSIC", "HARD" or "EASY"
};

// The variant's names at the difficulty the flags name (tested Classic, Hard,
// Easy; Classic when none), and "ScoreTmp" back to 0.
StartAttributes startAttributes(eng::Engine& engine, mode::Variant v);

}  // namespace gamekit
