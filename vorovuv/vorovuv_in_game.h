#pragma once
// The controller of the "VorovUvGame" screen: the well's grid, the piece supply
// and preview, settling and colour groups, score, level and speed, pause on
// interruption, the save file and the end of the game.
//
// The options menu uses: Canvas_Options_Menu (shown, hidden), isPaused (set,
// cleared) together with the time scale, and RestartGame().

#include <cstdint>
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
}
namespace ads {
class AdController;
}
namespace mode {
class GameMode;
}
namespace sound {
class SoundController;
}

namespace vorovuv {

class VorovUvTetromino;
struct SavedGame;

class VorovUvInGame : public eng::Component, public screens::PausingOptionsMenuHost {
 public:
  // Collaborators, found when the screen's objects are created.
  eng::Ref<ads::AdController> adController;
  eng::Ref<mode::GameMode> gameMode;
  eng::Ref<sound::SoundController> soundController;

  // The game's state by concern. The screen's builder fills the well's groups,
  // the look and the HUD; the pieces read the well, the flow and the fall speed.

  // The well: its size, the grid of stack cells and the groups its cells and
  // pieces live under.
  struct Well {
    int32_t gridWidth = 10;
    int32_t gridHeight = 14;
    std::vector<std::vector<eng::Ref<eng::Object>>> grid;  // [column][row]
    eng::Ref<eng::Object> tetromino_Pole_gr;     // parent of every stack cell, at the origin
    eng::Ref<eng::Object> tetromino_Falling_gr;  // parent of the rising piece, at the origin
    eng::Ref<eng::Object> tetromino_Preview_gr;  // parent of the next piece
    eng::Ref<eng::Object> previewTetromino;
    eng::Ref<eng::Object> fallingTetromino;
  };
  // Score, level and speed of the running game.
  struct Progress {
    int32_t score = 0;
    int32_t scoreCount = 0;  // points toward the next level
    int32_t level = 1;
    int32_t speed = 1;
    float fallSpeed = 1;  // seconds per automatic rise
  };
  // Where the game stands.
  struct Flow {
    bool VorovUvInGame_bool = true;  // playing: input, saving and settling go on
    bool isPaused = false;
    bool Global_Pause = false;
    bool NewHiScoreSignBool = true;  // the new-best sign may still show this game
    bool gameStarted = false;        // a first piece has been dealt
  };
  // Pictures and templates.
  struct Look {
    std::vector<std::string> minoSpritePool;  // a cell's colour is its index here
    std::string block_glow;                   // template of the glow mark
    std::string particleEffect;               // template of the burst where a cell vanishes
    std::vector<eng::Color> particleColors;
  };
  // The score panel's texts and the groups the layout and the feedback use.
  struct Hud {
    eng::Ref<eng::Object> scoreHud, hiScoreHud, speedHud, levelHud, LevelMode_Text;
    eng::Ref<eng::Object> scoreUI_gr, bottom_gr;
    // Feedback over the play (never saved, gone at a restart): "+N" where each
    // group vanished, a "×N" counter from the second pass of a chain on, a
    // banner when the level rises.
    eng::Ref<eng::Object> feedbackWorld_gr;  // world group at the origin for the texts in the well
    eng::Ref<eng::Object> feedbackUi_gr;     // on the UI layer, under the fade and the menu
  };
  // Points and pacing, the same at every difficulty.
  struct Tuning {
    int32_t scoreCountMax = 5000;  // points per level
    int32_t scoreForOneMino_01 = 15;
    int32_t scoreForOneMino_02 = 20;
    int32_t scoreForOneMino_03 = 30;
    int32_t scoreForOneMino_04 = 45;
    int32_t minoSpritePool_DecreaseCount = 4;  // colours at the end of the list never dealt
    eng::Vec2 previewTetrominoPosition{11.885f, 10.5f};
    eng::Vec2 fallingTetrominoPosition{4, 0};
  };

  Well well;
  Progress progress;
  Flow flow;
  Look look;
  Hud hud;

  gamekit::GameOverlay overlay;  // options menu, new-best sign, fade, blocker
  eng::Ref<eng::Object> sign_no_more_moves;
  gamekit::GameOverSequence gameOver;

  void awake() override;
  void start() override;
  void onApplicationPause(bool paused) override;
  void onApplicationFocus(bool focused) override;
  // A new display size: the band layout again, as a fresh screen at that size.
  void onDisplayChanged() override;

  // Grid.
  static eng::Vec3 Round(eng::Vec3 pos);
  eng::Object* GetTransformAtGridPosition(eng::Vec3 pos) const;
  bool GridIsEmpty(int x, int y) const;
  void GridClear(float x, float y);
  void GridAdd(float x, float y, eng::Object* mino);
  void UpdateGrid(VorovUvTetromino& tetromino);
  // The picture of a colour index, or empty outside the list.
  std::string minoSprite(int32_t index) const;

  // Pieces: the path of a piece the current difficulty deals.
  std::string GetRandomTetromino();

  // Flow.
  void RestartGame();
  void Update_Level_Speed();
  void CheckForShowNewHiScoreSign();
  // Ends the game: the shared game-over sequence (gamekit/game_over.h).
  void GameOver();

  // Colour groups and settling: a landed piece starts the settle-and-clear chain.
  void CheckPoleAfterLanded();
  bool FindWhatToDelete();
  bool AnyFallingMinos() const;
  void DropAllMinosDown();
  // Vanishing passes since the last piece stopped (1 for the first pass of a chain).
  int32_t chainStep() const { return chain_.step; }

  // Save file.
  void SaveFile();
  // The save file and its save-date key as a slot.
  gamekit::SaveSlot saveSlot() const;
  // The game as the save file would hold it now.
  SavedGame snapshot() const;

  // Live stack cells (children of the stack group not yet removed).
  std::vector<eng::Object*> stackCells() const;

  // The options menu's view of this game.
  Game optionsMenuGame() const override { return Game::VorovUv; }
  eng::Object* optionsMenuCanvas() const override { return overlay.menu.get(); }
  bool optionsMenuKeysEnabled() const override { return flow.VorovUvInGame_bool; }
  bool interruptionMayOpenMenu() const override;

  unsigned claimedNavigation() const override { return gameControlsClaim(); }
  std::string typeName() const override { return "VorovUvInGame"; }
  void dumpFields(nlohmann::json& out) const override;

 protected:
  void setMenuPaused(bool on) override { flow.isPaused = on; }
  void restartFromMenu() override { RestartGame(); }

 private:
  gamekit::DesignedLayout designedLayout_;
  // Pieces.
  void GetRandomMinoForTetromino(eng::Object& tetromino);
  eng::Routine SpawnNextTetromino();
  void RePositionFallingTetromino(bool instant = true);
  void RePositionPreviewTetromino(bool instant = true);
  void ScaleDownPreviewTetromino();
  void ScaleUPPreviewTetromino();
  // Flow.
  void Assign_StartGame_Atributes();
  eng::Routine InstatiatePrefabsInStart();
  void AssignSpeedAttributes();
  eng::Routine ScoreScale();
  eng::Routine ShowNewHiScoreSign();
  void ChangeResolution();
  // The chain's steps.
  eng::Routine CheckPoleAfterLanded_Coroutine();
  eng::Routine CheckWhatToDo();
  eng::Routine DelayDelete();
  eng::Routine DelaySpawn();
  void FindAndAddNeighbors(eng::Object* currentMino, std::vector<eng::Object*>& currentMinoGroup);
  bool MinoColorMatches(int x, int y, eng::Object* mino) const;
  void DeleteAllMinosInGroup(const std::vector<eng::Object*>& deleteGroup);
  void DeleteMino(eng::Object* mino);
  void ParticleSpawn(int x, int y);
  // Save file.
  void LoadFile();
  void DeleteFile();
  void createGrid();
  eng::Object* createStackCell(int32_t minoIndex, eng::Vec3 position);
  eng::Object* createPiece(const std::string& name, eng::Vec2 position, eng::Object* parent);
  void setMinoColor(eng::Object& cell, int32_t index);
  void clearWell();
  void startFresh();
  bool restoreSavedGame(const SavedGame& g);
  void showScore();
  void showLevel();
  void showSpeed();
  int32_t storedBestScore() const;
  void pauseForInterruption();
  void startChainStep(eng::Routine r);
  struct VanishedGroup {
    eng::Vec3 centre;  // mean of its cells' places
    int cells;
  };
  void ShowPassFeedback(const std::vector<VanishedGroup>& groups);
  void ShowLevelUpBanner();
  static void setText(const eng::Ref<eng::Object>& obj, const std::string& text);

  // The save file, its save-date key and the best score's key.
  struct SaveKeys {
    std::string savePath;
    std::string saveDateKey;
    std::string bestScoreKey;
  };
  // The settle-and-clear chain between a landing and the next piece.
  struct Chain {
    eng::RoutineHandle routine;  // its one running step
    int32_t step = 0;            // vanishing passes since the last piece stopped
    int32_t scoreAdd = 0;        // points per cell of the last pass
  };

  Tuning tuning_;
  SaveKeys save_;
  Chain chain_;
};

}  // namespace vorovuv
