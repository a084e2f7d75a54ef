/*
 * Ties the mode flags to the names stored and shown for each variant. currentVariant turns the
 * flags into a Variant, variantInfo turns that into its table row, and currentTitle joins the
 * row's title with the difficulty label. The table is constant, but the flags are read afresh on
 * each call, so a title already returned does not follow a later change of mode.
 */
#include "mode/variants.h"

#include "mode/game_mode.h"

namespace mode {

namespace {
// variantInfo indexes by enum value, so the rows must stay in the order of Variant; the variant
// field is not compared there. Inside a row the save files, date keys and prompts share one order:
// Classic, Easy, Hard.
const std::array<VariantInfo, 5> kVariants = {{
    {Variant::VorovUvMatch3,
     "b_play_vorovUv_match3_gr",
     "VorovUvGame",
     "VorovUvMatch3HiScore",
     {"saveFile_vorovUv_match3_classic", "saveFile_vorovUv_match3_easy",
      "saveFile_vorovUv_match3_hard"},
     {"File_Save_DateTime_vorovUv_match3_classic", "File_Save_DateTime_vorovUv_match3_easy",
      "File_Save_DateTime_vorovUv_match3_hard"},
     {"CLASSIC BRICK UP MATCH3 GAME?", "EASY BRICK UP MATCH3 GAME?", "HARD BRICK UP MATCH3 GAME?"},
     "VOROVUV MATCH3"},
    {Variant::Block,
     "b_play_block_gr",
     "BlockGame",
     "BlockHiScore",
     {"saveFile_block_classic", "saveFile_block_easy", "saveFile_block_hard"},
     {"File_Save_DateTime_block_classic", "File_Save_DateTime_block_easy",
      "File_Save_DateTime_block_hard"},
     {"CLASSIC BLOCK GAME?", "EASY BLOCK GAME?", "HARD BLOCK GAME?"},
     "BLOCK"},
    {Variant::BlockBomb,
     "b_play_block_bomb_gr",
     "BlockGame",
     "BlockBombHiScore",
     {"saveFile_block_bomb_classic", "saveFile_block_bomb_easy", "saveFile_block_bomb_hard"},
     {"File_Save_DateTime_block_bomb_classic", "File_Save_DateTime_block_bomb_easy",
      "File_Save_DateTime_block_bomb_hard"},
     {"CLASSIC BLOCK BOMB GAME?", "EASY BLOCK BOMB GAME?", "HARD BLOCK BOMB GAME?"},
     "BLOCK BOMB"},
    {Variant::BlockMatch3,
     "b_play_block_match3_gr",
     "BlockGame",
     "BlockMatch3HiScore",
     {"saveFile_block_match3_classic", "saveFile_block_match3_easy", "saveFile_block_match3_hard"},
     {"File_Save_DateTime_block_match3_classic", "File_Save_DateTime_block_match3_easy",
      "File_Save_DateTime_block_match3_hard"},
     {"CLASSIC BLOCK MATCH3 GAME?", "EASY BLOCK MATCH3 GAME?", "HARD BLOCK MATCH3 GAME?"},
     "BLOCK MATCH3"},
    {Variant::Breaker,
     "b_play_breaker_gr",
     "BreakerGame",
     "BreakerHiScore",
     {"saveFile_breaker_classic", "saveFile_breaker_easy", "saveFile_breaker_hard"},
     {"File_Save_DateTime_breaker_classic", "File_Save_DateTime_breaker_easy",
      "File_Save_DateTime_breaker_hard"},
     {"CLASSIC BREAKER GAME?", "EASY BREAKER GAME?", "HARD BREAKER GAME?"},
     "BREAKER"},
}};
}  // namespace

const std::array<VariantInfo, 5>& variantTable() {
  return kVariants;
}

const VariantInfo& variantInfo(Variant v) {
  // v must be one of the five enumerators, since its value is the index: BlockMatch3 is 3, the
  // fourth row.
  return kVariants[static_cast<size_t>(v)];
}

const char* replayName(Variant v) {
  switch (v) {
    case Variant::VorovUvMatch3:
      return "vorovuv";
    case Variant::Block:
      return "block";
    case Variant::BlockBomb:
      return "block-bomb";
    case Variant::BlockMatch3:
      return "block-match3";
    case Variant::Breaker:
      return "breaker";
  }
  // Reached only by a value outside the enumerators; with no default label, compilers that check
  // enum switches can report a variant added without a case.
  return "";
}

const char* replayName(Difficulty d) {
  switch (d) {
    case Difficulty::Classic:
      return "classic";
    case Difficulty::Easy:
      return "easy";
    case Difficulty::Hard:
      return "hard";
  }
  return "";
}

const char* difficultyLabel(Difficulty d) {
  switch (d) {
    case Difficulty::Classic:
      return "CLASSIC";
    case Difficulty::Easy:
      return "EASY";
    case Difficulty::Hard:
      return "HARD";
  }
  // Falls back to a real label, where replayName gives an empty string.
  return "CLASSIC";
}

bool currentVariant(Variant& v) {
  if (GameMode::Global_VorovUv_Game_Bool) {
    v = Variant::VorovUvMatch3;
  } else if (GameMode::Global_Block_Game_Bool) {
    // Flavours count only under Block; with both set, Match3 wins and gives BlockMatch3.
    v = GameMode::Global_Match3_Bool            ? Variant::BlockMatch3
        : GameMode::Global_Block_Bomb_Game_Bool ? Variant::BlockBomb
                                                : Variant::Block;
  } else if (GameMode::Global_Breaker_Game_Bool) {
    v = Variant::Breaker;
  } else {
    return false;
  }
  return true;
}

std::string currentTitle() {
  Variant v;
  // v holds nothing until currentVariant returns true, so it must not be read before this test.
  if (!currentVariant(v)) return {};
  std::string title = variantInfo(v).title;
  Difficulty d;
  if (currentDifficulty(d)) title += std::string(" \u00b7 ") + difficultyLabel(d);
  return title;
}

}  // namespace mode
