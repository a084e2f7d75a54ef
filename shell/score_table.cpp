/*
 * Keeps the best-games tables and carries them to and from a JSON file. Recording a finished game
 * loads the whole table from disk, enters the score and hands the new text to the engine's file
 * writer, so each recording starts from what is stored. Reading is strict: one bad key, type or
 * range refuses the whole text, and the file is then moved aside before a fresh table may replace
 * it. When the file can be neither read nor moved aside, the load reports Unreadable, and
 * recording stops without writing.
 */
#include "shell/score_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/file_io.h"
#include "mode/custom_levels.h"

namespace shell {

namespace {

using nlohmann::json;

constexpr size_t kMaxDateLength = 10;  // "YYYY-MM-DD"
constexpr int32_t kMaxLevel = 1000000;

// A shared empty list lets entries() return a reference for a table that was never stored, without
// adding it to the map.
const std::vector<ScoreEntry>& noEntries() {
  static const std::vector<ScoreEntry> none;
  return none;
}

// Names in the file are checked against those built from the variant table, so after renaming a
// variant's save file a table stored under the old name counts as damage.
bool knownTable(const std::string& name) {
  for (const auto& info : mode::variantTable())
    for (mode::Difficulty d :
         {mode::Difficulty::Classic, mode::Difficulty::Easy, mode::Difficulty::Hard})
      if (ScoreTable::tableName(info.variant, d) == name) return true;
  return false;
}

bool readInt(const json& j, int32_t lo, int32_t hi, int32_t& out) {
  if (!j.is_number_integer()) return false;
  // Taken as 64 bits before the range check, so 3000000000 is refused instead of wrapping to a
  // negative score.
  const auto v = j.get<int64_t>();
  if (v < lo || v > hi) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool readEntry(const json& j, ScoreEntry& e) {
  if (!j.is_object()) return false;
  // An unknown key fails the entry, and with it the whole file, so a new field must be added here
  // as well as in serialize().
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "score" && it.key() != "date" && it.key() != "level") return false;
  if (!j.contains("score") || !j.contains("date")) return false;
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  if (!readInt(j["score"], kMin, kMax, e.score)) return false;
  if (!j["date"].is_string()) return false;
  e.date = j["date"].get<std::string>();
  if (e.date.size() > kMaxDateLength) return false;
  e.level = 0;
  return !j.contains("level") || readInt(j["level"], 0, kMaxLevel, e.level);
}

bool byScore(const ScoreEntry& a, const ScoreEntry& b) {
  return a.score > b.score;
}

}  // namespace

std::string ScoreTable::tableName(mode::Variant v, mode::Difficulty d) {
  // The save file's name without its prefix: "saveFile_block_bomb_hard".
  std::string name = mode::variantInfo(v).saveFile[static_cast<size_t>(d)];
  const std::string prefix = "saveFile_";
  if (name.rfind(prefix, 0) == 0) name.erase(0, prefix.size());
  return name;
}

const std::vector<ScoreEntry>& ScoreTable::entries(mode::Variant v, mode::Difficulty d) const {
  auto it = tables_.find(tableName(v, d));
  return it == tables_.end() ? noEntries() : it->second;
}

int ScoreTable::enter(mode::Variant v, mode::Difficulty d, const ScoreEntry& e) {
  const std::string name = tableName(v, d);
  std::vector<ScoreEntry>& t = tables_[name];
  // Under every entry with an equal or higher score.
  auto at = std::upper_bound(t.begin(), t.end(), e, byScore);
  // With 90, 70, 70, 50 in the table, a new 70 stops at the 50, index 3, and so takes place 4.
  const auto place = static_cast<size_t>(at - t.begin()) + 1;
  // Only a full table can give place 11. The mark is cleared so that an older game no longer
  // passes for the latest.
  if (place > kKept) {
    latest_ = {};
    return 0;
  }
  t.insert(at, e);
  if (t.size() > kKept) t.resize(kKept);
  latest_ = {name, static_cast<int>(place), e.score};
  return latest_.place;
}

int ScoreTable::latestPlace(mode::Variant v, mode::Difficulty d, int32_t score) const {
  if (latest_.place == 0 || latest_.table != tableName(v, d) || latest_.score != score) return 0;
  const std::vector<ScoreEntry>& t = entries(v, d);
  const auto i = static_cast<size_t>(latest_.place - 1);
  // parse() checks a stored place only for its range, so the row itself must exist and hold the
  // same score.
  return i < t.size() && t[i].score == score ? latest_.place : 0;
}

bool ScoreTable::parse(const std::string& text) {
  tables_.clear();
  latest_ = {};
  const json root = json::parse(text, nullptr, false);
  bool ok = root.is_object();
  for (auto it = ok ? root.begin() : root.end(); ok && it != root.end(); ++it)
    ok = it.key() == "tables" || it.key() == "latest";
  ok = ok && root.contains("tables") && root["tables"].is_object();
  // Filled apart from the members, which were emptied above, so a failure part-way leaves the
  // table empty.
  std::map<std::string, std::vector<ScoreEntry>> tables;
  if (ok) {
    for (auto it = root["tables"].begin(); ok && it != root["tables"].end(); ++it) {
      ok = knownTable(it.key()) && it.value().is_array() && it.value().size() <= kKept;
      std::vector<ScoreEntry>& t = tables[it.key()];
      for (const json& j : ok ? it.value() : json::array()) {
        ScoreEntry e;
        ok = ok && readEntry(j, e);
        t.push_back(e);
      }
      // Stable, so equal scores keep the file's order, which is the order enter() gave them.
      std::stable_sort(t.begin(), t.end(), byScore);
    }
  }
  Latest latest;
  if (ok && root.contains("latest")) {
    const json& l = root["latest"];
    ok = l.is_object() && l.size() == 3 && l.contains("table") && l["table"].is_string() &&
         knownTable(l["table"].get<std::string>()) && l.contains("place") &&
         readInt(l["place"], 1, static_cast<int32_t>(kKept), latest.place) && l.contains("score") &&
         readInt(l["score"], std::numeric_limits<int32_t>::min(),
                 std::numeric_limits<int32_t>::max(), latest.score);
    if (ok) latest.table = l["table"].get<std::string>();
  }
  if (!ok) return false;
  tables_ = std::move(tables);
  latest_ = latest;
  return true;
}

std::string ScoreTable::serialize() const {
  json tables = json::object();
  for (const auto& [name, entries] : tables_) {
    if (entries.empty()) continue;
    json list = json::array();
    for (const ScoreEntry& e : entries) {
      json j = {{"score", e.score}, {"date", e.date}};
      // readEntry() gives a missing level as 0, so leaving it out loses nothing.
      if (e.level > 0) j["level"] = e.level;
      list.push_back(j);
    }
    tables[name] = list;
  }
  json root = {{"tables", tables}};
  if (latest_.place > 0)
    root["latest"] = {{"table", latest_.table}, {"place", latest_.place}, {"score", latest_.score}};
  return root.dump(1) + "\n";
}

std::string scoreTablePath(eng::Engine& engine) {
  const std::string& dir = engine.config().profileDir;
  return dir.empty() ? std::string() : dir + "/" + ScoreTable::kFileName;
}

TableFound loadScoreTable(eng::Engine& engine, ScoreTable& out) {
  out = ScoreTable{};
  const std::string path = scoreTablePath(engine);
  if (path.empty()) return TableFound::Nothing;
  engine.files().waitFor(path);
  struct stat st {};
  // lstat does not follow links, so a symbolic link in place of the file fails the regular-file
  // test below and is left alone.
  if (::lstat(path.c_str(), &st) != 0) {
    // Only a missing file counts as Nothing; after any other error the file may still hold games,
    // so the caller must not write.
    if (errno == ENOENT) return TableFound::Nothing;
    engine.log().error("Best games table " + path + " cannot be read (" + std::strerror(errno) +
                       "); it is left as it is");
    return TableFound::Unreadable;
  }
  std::vector<uint8_t> bytes;
  std::string error;
  const bool regular = S_ISREG(st.st_mode);
  // A file over the limit is not read at all but goes the way of a damaged one.
  const bool tooLarge = regular && static_cast<uint64_t>(st.st_size) > ScoreTable::kMaxFileBytes;
  if (!regular ||
      (!tooLarge && !eng::readFileBytes(path, ScoreTable::kMaxFileBytes, bytes, error))) {
    engine.log().error("Best games table " + path + " cannot be read (" +
                       (regular ? error : std::string("not a file")) + "); it is left as it is");
    return TableFound::Unreadable;
  }
  if (!tooLarge && out.parse(std::string(bytes.begin(), bytes.end()))) return TableFound::File;
  out = ScoreTable{};
  const std::string aside = eng::keepAsideDamaged(path);
  if (aside.empty()) {
    // Not moved: writing now would lose the only copy of the damaged text.
    engine.log().error("Best games table " + path +
                       " is damaged and could not be kept aside; it is left as it is");
    return TableFound::Unreadable;
  }
  engine.log().error("Best games table " + path + " is damaged; kept as " + aside +
                     ", a fresh table starts");
  return TableFound::Damaged;
}

int recordFinishedGame(eng::Engine& engine, int32_t score, int32_t level) {
  mode::Variant v;
  mode::Difficulty d;
  // A game that scored nothing is no best game.
  if (score <= 0 || !mode::currentVariant(v) || !mode::currentDifficulty(d)) return 0;
  // The player's own Breaker levels are not the built-in game's.
  if (v == mode::Variant::Breaker && mode::customLevels()) return 0;
  ScoreTable table;
  if (loadScoreTable(engine, table) == TableFound::Unreadable) return 0;
  const int place =
      table.enter(v, d, {score, todayText(), v == mode::Variant::Breaker ? level : 0});
  const std::string path = scoreTablePath(engine);
  // Without a path the load gave an empty table, so the place is always 1 here.
  if (path.empty()) return place;
  // Written even when the game missed the table, since enter() then cleared the mark of the latest
  // game and the file must lose it too.
  const std::string text = table.serialize();
  engine.files().write(path, std::vector<uint8_t>(text.begin(), text.end()),
                       [&engine, path](bool ok, const std::string& error) {
                         engine.writes().fileWritten(ok, "best games table", path, error);
                       });
  return place;
}

std::string todayText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace shell
