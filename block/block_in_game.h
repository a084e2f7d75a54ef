#pragma once
// The controller of the "BlockGame" screen, for plain Block, Block Bomb and
// Block Match3: the board and its line sweeps, the three offered pieces and
// the placement count, Match3 colour groups, bombs, score, the end of the
// game, banners, the save file and the layout by aspect ratio.
//
// The options menu uses: Canvas_Options_Menu (shown, hidden), SaveFile(),
// RestartGame() and ShowBannerBlock_With_Coroutine().

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "gamekit/game_kit.h"
#include "gamekit/game_over.h"
#include "gamekit/save_slot.h"
#include "screens/options_menu_host.h"

namespace eng {
class Object;
class Animator;
}  // namespace eng
namespace ads {
class AdController;
}
namespace mode {
class GameMode;
}
namespace sound {
class SoundController;
}

namespace block {

struct SavedGame;

class BlockInGame : public eng::Component, public screens::OptionsMenuHost {
 public:
  // Collaborators, found when the screen's objects are created.
  eng::Ref<ads::AdController> adController;
  eng::Ref<mode::GameMode> gameMode;
  eng::Ref<sound::SoundController> soundController;

  // The game's state by concern. The screen's builder fills the groups, the
  // look and the HUD; the pieces read the board and the offer.

  // The board: its size, the grid of cells and the lines the last placement filled.
  struct Board {
    int32_t gridWidth = 10;
    int32_t gridHeight = 10;
    std::vector<std::vector<eng::Ref<eng::Object>>> grid;  // [x][y]
    eng::Ref<eng::Object> tetromino_Pole_gr;  // parent of every board cell, at the origin
    int32_t numberOfRowsThisTurn = 0;         // rows and columns the last placement filled
    bool IsFullRowAtBool = false;
    bool IsFullStolbAtBool = false;
  };
  // The three offered pieces, their slots and the placement count.
  struct Offer {
    eng::Ref<eng::Object> SpawnTetromino_01, SpawnTetromino_02, SpawnTetromino_03;
    eng::Vec2 SpawnTetrominoPosition_01{1.3f, -3.2f};
    eng::Vec2 SpawnTetrominoPosition_02{4.5f, -3.2f};
    eng::Vec2 SpawnTetrominoPosition_03{7.75f, -3.2f};
    eng::Ref<eng::Object> tetromino_Spawn_gr;  // parent of the offered pieces, at the origin
    int32_t N = 0;                             // quarter turns of the last refill
    int32_t movesCount = 1;                    // places where an offered piece fits
  };
  // Block Bomb's bombs.
  struct BombGame {
    int32_t movesCountForBomb = 0;  // placements toward the next bomb
    int32_t bomb_start_CountDownValue = 0;
    eng::Ref<eng::Object> canvas_bomb_pole_gr;  // parent of the bombs; local = world
  };
  // The running game's score.
  struct Progress {
    int32_t score = 0;
  };
  // Where the game stands.
  struct Flow {
    bool BlockInGame_bool = false;  // playing: placing, saving and the board's steps go on
    bool Global_Pause = false;
    bool NewHiScoreSignBool = false;  // the new-best sign may still show this game
    bool GameOver_No_More_Moves_Bool = false;
    bool GameOver_Bomb_Blow_Bool = false;
    bool IsFindWhatToDelete = false;  // a Match3 removal is under way
  };
  // Pictures and templates.
  struct Look {
    std::vector<std::string> minoSpritePool;
    std::vector<eng::Color> particleColors;
    std::string particleEffect;  // template of the burst where a cell vanishes
    std::string block_glow;      // template of the landing glow
    std::string particle_pozdr;  // template of the sparkle of multi-line signs
  };
  // The score panel's texts, the frame glow and the groups the layout moves.
  struct Hud {
    eng::Ref<eng::Object> scoreHud, hiScoreHud, LevelMode_Text;
    eng::Ref<eng::Object> ramkaGlow;
    eng::Ref<eng::Object> scoreUI_gr, bottom_gr;
  };
  // Points, the same at every difficulty.
  struct Tuning {
    int32_t scoreForMinoLand = 15;
    int32_t scoreOneLine = 100;
    int32_t scoreTwoLine = 400;
    int32_t scoreThreeLine = 700;
    int32_t scoreFourLine = 1000;
    int32_t scoreFiveLine = 1500;
    int32_t scoreSixLine = 2000;
    int32_t scoreForOneMino_01 = 15;  // Match3, per cell, by group size
    int32_t scoreForOneMino_02 = 20;
    int32_t scoreForOneMino_03 = 30;
    int32_t scoreForOneMino_04 = 45;
    int32_t minoSpritePool_DecreaseCount = 4;  // colours at the end of the list Match3 never deals
  };

  Board board;
  Offer offer;
  BombGame bombGame;
  Progress progress;
  Flow flow;
  Look look;
  Hud hud;

  // The overlay and the options menu.
  gamekit::GameOverSequence gameOver;
  gamekit::GameOverlay overlay;  // options menu, new-best sign, fade, blocker
  eng::Ref<eng::Object> sign_no_more_moves, sign_bomb_blow;

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;
  // A new display size: the band layout again, as a fresh screen at that size.
  void onDisplayChanged() override;

  // Board (block_in_game_board.cpp).
  static eng::Vec2 Round(eng::Vec2 pos);
  bool CheckIsInsideGrid(eng::Vec2 pos) const;
  eng::Object* GetTransformAtGridPosition(eng::Vec2 pos) const;
  bool WithinBorders(eng::Vec3 target) const;
  bool GridIsEmpty(int x, int y) const;
  // The placement test: every cell of the piece rounds to a free cell of the board.
  bool CheckIsValidPosition(const eng::Object& tetromino) const;
  bool IsFullStolbAt(int32_t x);
  void DeleteRow();
  void DeleteStolb();
  void UpdateScore();
  // The picture of a colour index, or empty outside the list.
  std::string minoSprite(int32_t index) const;
  // Makes a board cell of that colour at a world position and enters it in the
  // grid cell it rounds to; nullptr (and nothing made) when that cell is off
  // the board or taken.
  eng::Object* createBoardCell(int32_t minoIndex, eng::Vec3 position);

  // Offer (block_in_game_offer.cpp).
  void SpawnTetromino();
  std::string GetRandomTetromino();
  void GetRandomMinoForTetromino(eng::Object& tetromino);
  void RePositionSpawnInstance(eng::Object* SpawnTetromino);
  // The placement count: the places where an offered piece fits, then the end
  // of the game when there is none.
  eng::Routine CheckSpawnInstances_Coroutine();

  // Match3 (block_in_game_match3.cpp).
  void FindWhatToDelete();

  // Bomb (block_in_game_bomb.cpp).
  void Moves_Count_For_Bomb_Func();
  void BombCountDown();

  // Flow (block_in_game.cpp).
  void RestartGame();
  void ShowBannerBlock_With_Coroutine();
  void CheckForShowNewHiScoreSign();
  // Every held or gliding piece is back in its slot at once, silently.
  void CancelDrags();

  // Save file (block_in_game_save.cpp).
  void SaveFile();
  // The save file and its save-date key as a slot.
  gamekit::SaveSlot saveSlot() const;
  // The game as the save file would hold it now.
  SavedGame snapshot() const;

  // Live board cells, offered pieces and bombs (children not yet removed).
  std::vector<eng::Object*> boardCells() const;
  std::vector<eng::Object*> offeredPieces() const;
  std::vector<eng::Object*> bombs() const;
  // Plays a sound effect when the sound switch is on.
  void playSound(void (sound::SoundController::*play)());
  void setMinoColor(eng::Object& cell, int32_t index) const;

  // The options menu's view of this game: it covers the screen, nothing freezes.
  Game optionsMenuGame() const override { return Game::Block; }
  eng::Object* optionsMenuCanvas() const override { return overlay.menu.get(); }
  bool optionsMenuKeysEnabled() const override { return flow.BlockInGame_bool; }
  void Options_Menu_Open() override;
  void Options_Menu_Close() override;
  void Options_Menu_Home() override;
  void Options_Menu_Retry() override;

  unsigned claimedNavigation() const override { return gameControlsClaim(); }
  std::string typeName() const override { return "BlockInGame"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  gamekit::DesignedLayout designedLayout_;
  std::optional<float> designedSlotsY_;  // the tray's row as built
  // Board.
  void DeleteMinoAtRow(int32_t y);
  void DeleteMinoAtStolb(int32_t x);
  eng::Routine ScoreScale();
  eng::Routine StopRamkaGlowAnimation();
  eng::Routine Check_For_Error_Minos_Coroutine();
  eng::Routine Check_For_Error_Spawn_Instances_Coroutine();
  void showScore();
  static void setText(const eng::Ref<eng::Object>& obj, const std::string& text);
  bool IsFullRowAt(int32_t y);
  bool rowIsFull(int32_t y) const;
  void countFullRow();
  eng::Routine DeleteMinoAtRowDelay(int32_t y);
  eng::Routine DeleteMinoAtStolbDelay(int32_t x);
  eng::Routine sweep(std::vector<std::pair<int, int>> order);
  void ParticleSpawn(int32_t x, int32_t y);
  void createGrid();

  // Offer.
  eng::Routine SpawnTetromino_coroutine();
  void SpawnTetrominoColliderDisable();
  void SpawnTetrominoColliderEnable();
  eng::Routine SpawnTetrominoScaleUp_coroutine(eng::Ref<eng::Object> SpawnTetromino);
  eng::Object* createPiece(const std::string& name, eng::Vec3 position, float rotation);
  void setPieceColliders(bool on);

  // Match3.
  void FindAndAddNeighbors(eng::Object* currentMino, std::vector<eng::Object*>& currentMinoGroup);
  bool MinoColorMatches(int32_t x, int32_t y, const eng::Object* mino) const;
  eng::Routine DeleteAllMinosInGroup_Coroutine(std::vector<eng::Ref<eng::Object>> deleteGroup);
  void DeleteMino(eng::Object* mino);

  // Bomb.
  eng::Routine BombCountDown_Coroutine();
  eng::Routine SpawnBomb_Coroutine();
  void DeleteBomb(int32_t x, int32_t y);
  void StartGameOverBomb();
  void explodeBomb(eng::Object* bomb);

  // Flow.
  void Assign_StartGame_Atributes();
  void ChangeResolution();
  void CheckIsGameOver();
  eng::Routine LoadBannerBlock();
  eng::Routine InstatiatePrefabsInStart();
  eng::Routine ShowNewHiScoreSign();
  eng::Routine ShowBannerBlock_coroutine();
  eng::Routine MemoryCleanUp();
  // The end of the game: Block's own steps, then the shared game-over
  // sequence (gamekit/game_over.h).
  void GameOver_Coroutine();
  void startFresh();
  int32_t storedBestScore() const;
  void clearBoard();
  bool menuShown() const;
  // Starts a routine of the running game; restart stops every one of them, so
  // nothing of an old game acts on the new board.
  void startGameRoutine(eng::Routine r);

  // Save file.
  void LoadFile();
  void DeleteFile();
  void GetFileInfo();
  bool restoreSavedGame(const SavedGame& g);
  void putPiecesIntoSlots();

  // The save file, its save-date key and the best score's key.
  struct SaveKeys {
    std::string savePath;
    std::string settings_FileDate_String;
    std::string settings_HiScore_String;
  };

  Tuning tuning_;
  SaveKeys save_;
  eng::Ref<eng::Animator> glow_;  // the frame glow's "glow_bool"
  int32_t DelCount = 0;           // cells the running sweep took
  int32_t scoreAdd = 0;           // Match3 points per cell of the last group
  std::vector<eng::RoutineHandle> gameRoutines_;
};

}  // namespace block
