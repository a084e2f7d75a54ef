#pragma once
// The best games: for each variant at each difficulty the ten highest scores,
// each with the day it was played and, for Breaker, the level it reached. Kept
// in "scores.json" beside the settings, written atomically by the engine's
// file writer, the same way as the saves. The best-score keys of the settings
// stay as they are; this table only keeps more of the story.
//
// A damaged table is logged, kept aside ("scores.json.damaged", ...) and
// started afresh; a table that cannot be read (no permission, not a file) is
// left exactly as it is and nothing is written over it this run.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mode/variants.h"

namespace eng {
class Engine;
}

namespace shell {

struct ScoreEntry {
  int32_t score = 0;
  std::string date;   // the day the game ended, "YYYY-MM-DD"
  int32_t level = 0;  // Breaker: the level reached; 0 for the other games
  bool operator==(const ScoreEntry& o) const {
    return score == o.score && date == o.date && level == o.level;
  }
};

class ScoreTable {
 public:
  static constexpr size_t kKept = 10;
  static constexpr const char* kFileName = "scores.json";
  static constexpr size_t kMaxFileBytes = 64 * 1024;  // far more than 15 tables of 10 need

  // A table's name in the file: "block_bomb_hard".
  static std::string tableName(mode::Variant v, mode::Difficulty d);

  // Best first.
  const std::vector<ScoreEntry>& entries(mode::Variant v, mode::Difficulty d) const;
  // Enters a finished game: its place (1 to 10), or 0 when it is not among the
  // best. An equal score goes under the ones already there.
  int enter(mode::Variant v, mode::Difficulty d, const ScoreEntry& e);

  // The game entered last, until a later game misses the table.
  struct Latest {
    std::string table;
    int place = 0;  // 0: none
    int32_t score = 0;
  };
  const Latest& latest() const { return latest_; }
  // The place of the latest game when it was this variant at this difficulty
  // with this score (the game that just ended), else 0.
  int latestPlace(mode::Variant v, mode::Difficulty d, int32_t score) const;

  // False (and the table left empty) when the text is not a whole, well-formed
  // table: the file is then treated as damaged.
  bool parse(const std::string& text);
  std::string serialize() const;

 private:
  std::map<std::string, std::vector<ScoreEntry>> tables_;
  Latest latest_;
};

// Where the table lives: beside the settings file; empty for a profile kept in
// memory only.
std::string scoreTablePath(eng::Engine& engine);

enum class TableFound { Nothing, File, Damaged, Unreadable };
// Reads the table (after any write of it still in flight). A damaged file is
// kept aside and logged, and the table starts empty.
TableFound loadScoreTable(eng::Engine& engine, ScoreTable& out);

// Enters a game that just ended, of the variant and difficulty the
// process-wide flags name, dated today, and stores the table. Its place, or 0.
// A game that scored nothing is not entered, and nothing is stored over a
// table that could not be read.
int recordFinishedGame(eng::Engine& engine, int32_t score, int32_t level);

// Today's local date as "YYYY-MM-DD".
std::string todayText();

}  // namespace shell
