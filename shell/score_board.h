#pragma once
// TOP 10: the best games of one variant at one difficulty (place, score, level
// for Breaker, date), in a panel over the start screen or the game-over
// screen, on the screen's UI layer in canvas units. Arrows step through the
// variants, three tabs choose the difficulty; the game that just entered the
// table is marked. The back key closes the panel and nothing under it.

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/push_button.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "mode/variants.h"
#include "shell/score_table.h"

namespace shell {

inline constexpr const char* kScoreBoardName = "score_board";
inline constexpr const char* kScoresOpenName = "b_scores_gr";  // the entry buttons
inline constexpr const char* kScoresCloseName = "b_scores_close_gr";
inline constexpr const char* kScoresPrevName = "b_scores_prev_gr";
inline constexpr const char* kScoresNextName = "b_scores_next_gr";
inline constexpr const char* kScoresClassicName = "b_scores_classic_gr";
inline constexpr const char* kScoresEasyName = "b_scores_easy_gr";
inline constexpr const char* kScoresHardName = "b_scores_hard_gr";
// Under the table: the game that set the game's best score, watched again
// (shown on the table it stands first in, when its replay is kept).
inline constexpr const char* kScoresWatchName = "b_scores_watch_gr";

class ScoreBoard : public eng::Component {
 public:
  struct Row {
    eng::Ref<eng::Object> root;
    eng::Ref<eng::TextLabel> place, score, level, date;
  };
  eng::Ref<eng::Object> panel;  // the overlay root: open while active
  eng::Ref<eng::TextLabel> variantName, levelHeading, emptyNote;
  eng::Ref<eng::Object> mark;                 // behind the row of the game just entered
  eng::Ref<eng::Object> watch;                // the best game's watch button
  std::array<eng::Ref<eng::Object>, 3> tabs;  // by mode::Difficulty
  std::array<Row, ScoreTable::kKept> rows;

  // Opens on the table of the game the flags name, or of the game entered
  // last when none is named; a game that just entered it is marked.
  void openForCurrentGame();
  // Opens on one table (an open panel just shows it). mark: a place to mark, 0 none.
  void open(mode::Variant v, mode::Difficulty d, int markPlace = 0);
  void close();
  bool isOpen() const;
  // The next or previous variant, round the ends, at the same difficulty.
  void stepVariant(int step);
  void chooseDifficulty(mode::Difficulty d);
  // Plays the best game of the table's game again (see kScoresWatchName).
  void watchBest();
  mode::Variant variant() const { return variant_; }
  mode::Difficulty difficulty() const { return difficulty_; }
  int markedPlace() const { return markPlace_; }

  // Every frame while open: the back key closes the panel.
  void update() override;
  void dumpFields(nlohmann::json& out) const override;

 private:
  void show();
  void buildContent();
  bool built_ = false;
  ScoreTable table_;
  mode::Variant variant_ = mode::Variant::VorovUvMatch3;
  mode::Difficulty difficulty_ = mode::Difficulty::Classic;
  int markPlace_ = 0;
};

// Every button of the panel, and the entry buttons that open it, by object name.
class B_ScoreBoard : public eng::PushButton {
 public:
  eng::Ref<ScoreBoard> scoreBoard;

  // Screen built: finds the screen's panel.
  void awake() override;

 protected:
  void onButtonClick() override;
};

// On the game-over screen's entry button: tells whether the game that just
// ended entered its table, and where ("#3 IN YOUR TOP 10!" on a gold face),
// else reads "TOP 10".
class TopTenNotice : public eng::Component {
 public:
  std::vector<eng::Ref<eng::TextLabel>> captions;    // of the idle and pushed faces
  std::vector<eng::Ref<eng::SpriteRenderer>> faces;  // their pictures, "<family>_idle" / "_push"
  std::string enteredFamily = "button_yellow";
  int place = 0;  // where the game entered, 0: it did not

  // First frame: reads the table once.
  void start() override;
  void dumpFields(nlohmann::json& out) const override;
};

// Builds the panel, hidden, as the last child of parent (an object on the UI
// layer); its rows are made when it first opens.
ScoreBoard* buildScoreBoard(eng::Screen& s, eng::Object* parent);

}  // namespace shell
