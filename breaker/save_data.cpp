/*
 * Converts a SavedGame to and from its 12-byte file form, refusing on reading any value outside
 * its range.
 */
#include "breaker/save_data.h"

namespace breaker {

eng::SaveWriter encodeSavedGame(const SavedGame& game) {
  eng::SaveWriter w;
  // decodeSavedGame reads the fields in this same order, so a change here needs the same change
  // there.
  w.writeInt32(game.CurrentLevel);
  w.writeInt32(game.Breaker_Score);
  w.writeInt32(game.Breaker_LivesCount);
  return w;
}

std::optional<SavedGame> decodeSavedGame(const std::vector<uint8_t>& bytes, int32_t lastLevel,
                                         std::string& error) {
  // The exact size is checked first, so a cut or longer file is refused before any field is read.
  if (bytes.size() != kSaveFileBytes) {
    error = "has " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(kSaveFileBytes);
    return std::nullopt;
  }
  eng::SaveReader r(bytes);
  SavedGame g;
  if (!r.readInt32(g.CurrentLevel) || !r.readInt32(g.Breaker_Score) ||
      !r.readInt32(g.Breaker_LivesCount)) {
    error = "cannot be read";
    return std::nullopt;
  }
  if (g.CurrentLevel < 1 || g.CurrentLevel > lastLevel) {
    error = "names level " + std::to_string(g.CurrentLevel) + ", which the levels do not have";
    return std::nullopt;
  }
  if (g.Breaker_Score < 0 || g.Breaker_Score > kMaxScore) {
    error = "holds an impossible score";
    return std::nullopt;
  }
  // The count includes the ball in play, so 0 cannot be the start of a level.
  if (g.Breaker_LivesCount < 1 || g.Breaker_LivesCount > kMaxSavedLives) {
    error = "has " + std::to_string(g.Breaker_LivesCount) + " lives";
    return std::nullopt;
  }
  return g;
}

}  // namespace breaker
