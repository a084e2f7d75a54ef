/*
 * Fills a LevelSource from the player's custom pack when mode::customLevels returns one, else from
 * the shipped text resource. Both paths leave levels and small the same length and indexed by
 * level number, with entry 0 not a playable level. A failure returns early with error set and both
 * vectors empty; a bad custom pack does not fall back to the shipped levels.
 */
#include "breaker/level_source.h"

#include "breaker/breaker_tags.h"
#include "breaker/level_pack.h"
#include "engine/resources.h"
#include "mode/custom_levels.h"

namespace breaker {

LevelSource loadLevelSource(int32_t rows, int32_t cols) {
  LevelSource source;
  if (const mode::CustomLevels* custom = mode::customLevels()) {
    std::string error;
    std::optional<LevelPack> pack = readPackText(custom->packText, error);
    if (pack && (rows != kPackRows || cols != kPackCols)) error = "the field is not 14 by 13";
    if (pack && error.empty()) error = packFault(*pack);
    if (!pack || !error.empty()) {
      source.error = "level pack " + custom->title + ": " + error;
      return source;
    }
    // An empty grid takes index 0, so the pack's first level lands at index 1.
    source.levels.emplace_back(rows, cols);
    source.small.push_back(0);
    for (PackLevel& level : pack->levels) {
      source.levels.push_back(std::move(level.grid));
      source.small.push_back(level.small ? 1 : 0);
    }
    return source;
  }
  const std::optional<std::string> text = eng::loadTextResource(kLevelsResource);
  if (!text) {
    source.error = std::string("cannot read ") + kLevelsResource;
    return source;
  }
  std::string error;
  std::optional<std::vector<LevelGrid>> levels = parseLevelsData(*text, rows, cols, error);
  if (levels && error.empty()) error = checkPlayableLevels(*levels);
  if (!levels || !error.empty()) {
    source.error = std::string(kLevelsResource) + ", " + error;
    return source;
  }
  source.levels = std::move(*levels);
  // Level 80 is still large; 81 is the first small one.
  for (size_t n = 0; n < source.levels.size(); ++n)
    source.small.push_back(static_cast<int32_t>(n) > kLastLargeLevel ? 1 : 0);
  return source;
}

}  // namespace breaker
