// The save file: written at each completed level, read on resume, deleted at
// the end of a game. Twelve bytes: the level to play, the score, the lives.
#include <optional>

#include "breaker/breaker_game_controller.h"
#include "breaker/save_data.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/file_writer.h"
#include "mode/mode.h"

namespace breaker {

namespace {
// A real file has 12 bytes; anything much bigger is refused unread.
constexpr size_t kMaxSaveBytes = 1024;
}  // namespace

void Breaker_GameController::SaveFile() {
  if (!flow.BreakerInGame_Bool) return;
  // The slot dates the file once it is safely on disk, so the start screen
  // never offers a torn file.
  saveSlot_.write(
      encodeSavedGame({play.CurrentLevel, play.Breaker_Score, play.Breaker_LivesCount}).bytes(),
      "Breaker");
}

void Breaker_GameController::LoadFile() {
  if (!saveSlot_.exists()) {
    mode::LoadGame_bool = false;
    startNewGameValues();
    return;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  std::optional<SavedGame> g;
  if (saveSlot_.read(kMaxSaveBytes, bytes, error))
    g = decodeSavedGame(bytes, static_cast<int32_t>(field.LevelsData.size()) - 1, error);
  if (!g) {
    // A damaged file would be offered again at every visit: it goes, and the
    // game starts afresh. Best scores live in the settings and stay.
    engine().log().error("Breaker save file " + savePath + " " + error + ": starting afresh");
    saveSlot_.remove();
    mode::LoadGame_bool = false;
    startNewGameValues();
    return;
  }
  play.CurrentLevel = g->CurrentLevel;
  play.Breaker_Score = g->Breaker_Score;
  play.Breaker_LivesCount = g->Breaker_LivesCount;
}

void Breaker_GameController::DeleteFile() {
  // Most games end before a level is completed: no file is no error.
  saveSlot_.discard();
}

}  // namespace breaker
