#include "mode/custom_levels.h"

#include <nlohmann/json.hpp>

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
  return id.empty() ? "pack" : id;
}

nlohmann::json customLevelsJson() {
  if (!gLevels) return nullptr;
  return {{"id", gLevels->id}, {"title", gLevels->title}, {"test", gLevels->test()}};
}

}  // namespace mode
