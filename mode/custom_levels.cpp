#include "mode/custom_levels.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/data_folder.h"
#include "mode/save_date.h"

namespace mode {

namespace {

std::optional<CustomLevels> gLevels;

const char* difficultyName(Difficulty d) {
  switch (d) {
    case Difficulty::Easy:
      return "easy";
    case Difficulty::Hard:
      return "hard";
    case Difficulty::Classic:
      break;
  }
  return "classic";
}

}  // namespace

std::string CustomLevels::bestScoreKey() const {
  return test() ? std::string() : "BreakerPackHiScore_" + id;
}

std::string CustomLevels::saveFile(Difficulty d) const {
  return test() ? std::string() : "saveFile_breaker_pack_" + id + "_" + difficultyName(d);
}

std::string CustomLevels::saveDateKey(Difficulty d) const {
  return test() ? std::string() : "File_Save_DateTime_breaker_pack_" + id + "_" + difficultyName(d);
}

bool CustomLevels::resumeOffered(const eng::DataFolder& data, const eng::Settings& settings,
                                 Difficulty d) const {
  return !test() && saveDateMatches(data, settings, data.path(saveFile(d)), saveDateKey(d));
}

std::string CustomLevels::resumeText(Difficulty d) const {
  // A long file name is cut so the question stays inside its panel, at the
  // start of a character (a name in another script too).
  constexpr size_t kTitleRoom = 20;
  std::string name = title;
  if (name.size() > kTitleRoom) {
    size_t cut = kTitleRoom - 3;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80) --cut;
    name = name.substr(0, cut) + "...";
  }
  for (char& ch : name)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return std::string(difficultyLabel(d)) + " BREAKER GAME OF " + name + "?";
}

const CustomLevels* customLevels() {
  return gLevels ? &*gLevels : nullptr;
}

CustomLevels* customLevelsToEdit() {
  return gLevels ? &*gLevels : nullptr;
}

void setCustomLevels(CustomLevels levels) {
  gLevels = std::move(levels);
}

void clearCustomLevels() {
  gLevels.reset();
}

std::string customLevelsId(std::string_view name) {
  std::string id;
  for (char ch : name) {
    if (id.size() >= 40) break;
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (keep)
      id += ch;
    else if (!id.empty() && id.back() != '_')
      id += '_';
  }
  while (!id.empty() && id.back() == '_') id.pop_back();
  if (id.empty()) id = "pack";
  // Letters of other scripts are left out above, so "ёлка" and "关卡" would
  // both be "pack" and share one best and one stored game: a name with any of
  // them is told apart by a hash of the whole name. A name of plain letters
  // keeps the id it always had, and an id is its own id.
  if (std::any_of(name.begin(), name.end(), [](char ch) { return (ch & 0x80) != 0; })) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    id += '_';
    id += hex;
  }
  return id;
}

const char* homeScreenName() {
  return gLevels && gLevels->fromEditor() ? kBreakerLevelsScreenName : kStartScreenName;
}

nlohmann::json customLevelsJson() {
  if (!gLevels) return nullptr;
  return {{"id", gLevels->id},
          {"title", gLevels->title},
          {"test", gLevels->test()},
          {"offerResume", gLevels->offerResume},
          {"difficulty", difficultyLabel(gLevels->difficulty)},
          {"editorPack", gLevels->editorPack},
          {"editorLevel", gLevels->editorLevel}};
}

}  // namespace mode
