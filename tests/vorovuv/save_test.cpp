// The save file: written at every new piece, resumed field for field, damaged
// files refused with a fresh game.

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "mode/mode.h"
#include "tests/vorovuv/vorovuv_world.h"
#include "vorovuv/save_data.h"

namespace vorovuv_test {
namespace {

using vorovuv::SavedGame;

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content. The directory must already exist, because the stream doesn't create
// one.
void writeAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A refused file fails the test with the decoder's own message, and the caller goes on with an
// empty SavedGame instead of an exception.
SavedGame decodeFile(const std::string& path) {
  std::string error;
  auto g = vorovuv::decodeSavedGame(readAll(path), {}, error);
  EXPECT_TRUE(g.has_value()) << error;
  return g.value_or(SavedGame{});
}

// A valid game that the damage cases below spoil in one place at a time. Each list of colours is
// as long as its piece has cells, and no two cells share a place.
SavedGame sample() {
  SavedGame g;
  g.score = 1230;
  g.scoreCount = 1230;
  g.level = 3;
  g.speed = 7;
  g.cells = {{1, 0, 13, 0}, {2, 1, 13, 0}, {4, 1, 12, 0}};
  g.previewName = "BL_Tet_T";
  g.previewColors = {1, 2, 3, 4};
  g.pieceName = "BL_Tet_I_3";
  g.pieceColors = {4, 3, 2};
  return g;
}

TEST(VorovUvSaveData, RoundTripsAndEmptyStackWritesNoRecords) {
  SavedGame g = sample();
  std::string error;
  EXPECT_EQ(vorovuv::decodeSavedGame(vorovuv::encodeSavedGame(g).bytes(), {}, error), g);
  g.cells.clear();
  const auto bytes = vorovuv::encodeSavedGame(g).bytes();
  // Four fields, N = 0, then straight on to the preview's name.
  EXPECT_EQ(bytes[16], 0);
  // The four leading fields take 16 bytes and the cell count another four, so with no cells the
  // length of the preview's name follows at byte 20.
  EXPECT_EQ(bytes[20], g.previewName.size());
  EXPECT_EQ(vorovuv::decodeSavedGame(bytes, {}, error), g);
}

// Saves a game, opens it again in the same world and compares on three levels: the decoded fields,
// the live objects and finally the raw bytes.
TEST_F(VorovUvTest, SavedGameResumesToTheSameStateAndWritesTheSameFile) {
  VorovUvWorld w;
  auto& game = w.open();
  ASSERT_NE(w.waitForPiece(), nullptr);
  // A stack of some colours and a score, then the next piece writes the file.
  w.addCell(0, 13, 1);
  w.addCell(1, 13, 2);
  w.addCell(1, 12, 3);
  progress(game).score = 780;
  progress(game).scoreCount = 780;
  progress(game).level = 2;
  progress(game).speed = 4;
  // A new piece is what triggers the save, so the stack and counters have to be set before it.
  auto* t = w.placePiece("BL_Tet_L", 4, 0);
  ASSERT_NE(t, nullptr);
  const auto bytes = readAll(savePath(game));
  const SavedGame saved = decodeFile(savePath(game));
  EXPECT_EQ(saved, game.snapshot());
  // The setting holds the file's last write time as text, which ties it to this one write.
  EXPECT_EQ(w.world.engine->settings().getString(saveDateKey(game)),
            w.world.engine->data().lastWriteText(savePath(game)));

  // Opening uses up the flag, so it has to be set again before each resume.
  mode::LoadGame_bool = true;
  auto& again = w.open();
  EXPECT_FALSE(mode::LoadGame_bool);
  EXPECT_EQ(again.snapshot(), saved);
  EXPECT_TRUE(flow(again).gameStarted);
  // The fall time isn't among the saved fields shown in sample(); it has to follow from the saved
  // speed, and speed 4 gives 0.6.
  EXPECT_FLOAT_EQ(progress(again).fallSpeed, 0.6f);
  EXPECT_EQ(w.screen().find("scoreHud")->getComponent<eng::TextLabel>()->text, "780");
  // Each restored cell must be entered in the grid at its rounded position and wear the picture of
  // its colour, or later moves and passes would work on a grid that differs from the screen.
  for (auto* cell : again.stackCells()) {
    const auto r = vorovuv::VorovUvInGame::Round(cell->position());
    EXPECT_EQ(well(again).grid[int(r.x)][int(r.y)].get(), cell);
    EXPECT_EQ(cell->getComponent<eng::SpriteRenderer>()->sprite,
              look(again).minoSpritePool[cell->getComponent<gamekit::BlockMinoIndex>()->minoIndex]);
  }
  w.step();  // the restored piece's first frame writes the file again
  EXPECT_EQ(readAll(savePath(again)), bytes);
}

TEST_F(VorovUvTest, AFileTouchedAfterSavingNoLongerMatchesItsDate) {
  VorovUvWorld w;
  auto& game = w.open();
  ASSERT_NE(w.waitForPiece(), nullptr);
  auto& data = w.world.engine->data();
  const std::string stored = w.world.engine->settings().getString(saveDateKey(game));
  ASSERT_EQ(stored, data.lastWriteText(savePath(game)));
  // Moves only the write time and leaves the content alone. A shift of whole seconds shows in the
  // text even if it has no finer part.
  std::filesystem::last_write_time(
      savePath(game), std::filesystem::last_write_time(savePath(game)) + std::chrono::seconds(5));
  EXPECT_NE(stored, data.lastWriteText(savePath(game)));
}

TEST_F(VorovUvTest, MissingFileAtResumeStartsAfresh) {
  VorovUvWorld w;
  mode::LoadGame_bool = true;
  auto& game = w.open();
  EXPECT_FALSE(mode::LoadGame_bool);
  // A resumed game counts as started straight after opening, while a fresh one waits for its first
  // piece; this tells the two apart.
  EXPECT_FALSE(flow(game).gameStarted);
  EXPECT_NE(w.waitForPiece(), nullptr);
}

// The bytes come from a function, so they are built when the case runs and not when it is
// registered.
struct Damage {
  const char* what;
  std::function<std::vector<uint8_t>()> bytes;
};

// Goes through the real encoder, so the layout stays correct and only the changed value is wrong.
std::vector<uint8_t> with(std::function<void(SavedGame&)> change) {
  SavedGame g = sample();
  change(g);
  return vorovuv::encodeSavedGame(g).bytes();
}

class DamagedSave : public VorovUvTest, public ::testing::WithParamInterface<Damage> {};

// Plants a file where the classic game looks for it and resumes. Nothing of it may reach the
// stack, the score or the level, and the game must still go on to its first piece.
TEST_P(DamagedSave, StartsAfreshWithALogLine) {
  VorovUvWorld w;
  const std::string path = w.world.engine->data().path("saveFile_vorovUv_match3_classic");
  // No game has run in this world yet, so the directory may be missing.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  writeAll(path, GetParam().bytes());
  mode::LoadGame_bool = true;
  auto& game = w.open();
  EXPECT_TRUE(game.stackCells().empty()) << GetParam().what;
  EXPECT_EQ(progress(game).score, 0);
  EXPECT_EQ(progress(game).level, 1);
  // Other lines may be in the log as well, so one match anywhere is enough.
  bool logged = false;
  for (auto& line : w.world.engine->log().lines())
    logged |= line.find("starting afresh") != std::string::npos;
  EXPECT_TRUE(logged) << GetParam().what;
  auto* t = w.waitForPiece();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(game.stackCells().size(), 0u);
}

// Most cases lie just past a limit: columns end at 9, so x is 10, and y -0.6 is nearest to row -1.
// The huge values are about later play: 2147483600 plus a group's 60 exceeds the largest 32-bit
// int, 2147483647, and so does that level plus one.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSave,
    ::testing::Values(
        Damage{"short",
               [] {
                 // Three bytes end inside the first four-byte field.
                 return std::vector<uint8_t>{1, 0, 0};
               }},
        Damage{"empty", [] { return std::vector<uint8_t>{}; }},
        Damage{"unknown template",
               [] { return with([](SavedGame& g) { g.pieceName = "BL_Tet_Q"; }); }},
        Damage{"cell off the well", [] { return with([](SavedGame& g) { g.cells[1].x = 10; }); }},
        Damage{"cell below the well",
               [] { return with([](SavedGame& g) { g.cells[0].y = -0.6f; }); }},
        Damage{"two cells on one place",
               [] { return with([](SavedGame& g) { g.cells[1] = g.cells[0]; }); }},
        Damage{"colour outside the pictures",
               [] { return with([](SavedGame& g) { g.previewColors[0] = 9; }); }},
        Damage{"count larger than the file",
               [] {
                 // The encoded count is 3; raising it promises far more records than the bytes
                 // that follow can hold.
                 auto b = vorovuv::encodeSavedGame(sample()).bytes();
                 b[16] = 200;  // N
                 return b;
               }},
        Damage{"speed outside 1 to 10", [] { return with([](SavedGame& g) { g.speed = 11; }); }},
        Damage{"level below 1", [] { return with([](SavedGame& g) { g.level = 0; }); }},
        Damage{"negative score", [] { return with([](SavedGame& g) { g.score = -60; }); }},
        // Scoring on from here would overflow the counters.
        Damage{"score beyond any game",
               [] { return with([](SavedGame& g) { g.score = g.scoreCount = 2147483600; }); }},
        Damage{"level beyond any game",
               [] { return with([](SavedGame& g) { g.level = 2147483647; }); }},
        Damage{"ends inside the colours", [] {
                 auto b = vorovuv::encodeSavedGame(sample()).bytes();
                 // The piece's colours come last, so cutting two bytes leaves everything before
                 // them whole.
                 b.resize(b.size() - 2);
                 return b;
               }}));

}  // namespace
}  // namespace vorovuv_test
