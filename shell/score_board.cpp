/*
 * Shows the saved top scores on a canvas panel, one table for each variant and difficulty, and
 * announces on another screen's labels and buttons the place a finished game reached. The board
 * starts as a hidden root and builds its contents at the first open. The variant, difficulty and
 * marked place are its whole view state: the methods that change them finish by calling show(),
 * which rewrites the panel from that state. Its buttons share one component, which turns the name
 * of the tapped object into a call on the board.
 */
#include "shell/score_board.h"

#include "engine/replay.h"

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_kit.h"

namespace shell {

namespace ui = eng::ui;

namespace {

using eng::Color;
using eng::Vec2;
using mode::Difficulty;
using mode::Variant;
using ui::ButtonLook;

// Canvas units (1080 x 1920, origin at the centre, y up).
constexpr Vec2 kRoundSize{130, 130};
constexpr float kVariantY = 615;
constexpr float kVariantArrowX = 385;
constexpr float kVariantFont = 54;
constexpr float kVariantRoom = 560;
constexpr float kTabY = 462;
constexpr float kTabStep = 300;
constexpr Vec2 kTabSize{280, 110};
constexpr float kTabFont = 40;
constexpr float kHeadY = 330;
constexpr float kFirstRowY = 225;
constexpr float kRowStep = 100;
constexpr float kRowFont = 42;
constexpr Vec2 kWatchSize{580, 80};
constexpr float kWatchY = -737;  // under the tenth row, above the panel's edge
constexpr float kWatchFont = 36;
constexpr float kHeadFont = 34;
constexpr float kPlaceX = -385;
constexpr float kScoreX = -300;  // left edge
constexpr float kLevelX = 120;
constexpr float kDateX = 225;  // left edge
constexpr Vec2 kMarkSize{880, 88};

constexpr Color kInk = Color::rgb(52, 46, 110);
constexpr Color kMuted = Color::rgb(98, 94, 150);
constexpr Color kAccent = Color::rgb(214, 84, 40);
constexpr Color kMarkTint = Color::rgb(255, 222, 120);
constexpr Color kTabOff{1, 1, 1, 0.45f};

const char* variantCaption(Variant v) {
  switch (v) {
    case Variant::VorovUvMatch3:
      return "VOROVUV MATCH3";
    case Variant::Block:
      return "BLOCK";
    case Variant::BlockBomb:
      return "BLOCK BOMB";
    case Variant::BlockMatch3:
      return "BLOCK MATCH3";
    case Variant::Breaker:
      return "BREAKER";
  }
  // Reached only by a Variant value that has no case above.
  return "";
}

// Ties a tab's object name to its difficulty; B_ScoreBoard uses the same table to turn a tapped
// name back into a difficulty.
struct Tab {
  const char* name;
  const char* colour;
  Difficulty difficulty;
};
// In the order the difficulty menu and the HUD name them.
constexpr Tab kTabs[] = {{kScoresClassicName, "button_blue", Difficulty::Classic},
                         {kScoresEasyName, "button_green", Difficulty::Easy},
                         {kScoresHardName, "button_red", Difficulty::Hard}};

eng::TextLabel* text(eng::Screen& s, eng::Object* parent, const char* name, float x, float y,
                     float font, Color color, eng::TextLabel::Align align) {
  eng::TextLabel* t = ui::text(s, parent, name, "", ui::child({x, y}), font, color, 0);
  t->align = align;
  return t;
}

// The table a stored table name stands for.
bool tableOf(const std::string& name, Variant& v, Difficulty& d) {
  // Builds every possible table name and compares, so the format of the names stays in
  // ScoreTable::tableName alone. v and d are written only on a match and are otherwise left as the
  // caller set them.
  for (const auto& info : mode::variantTable())
    for (Difficulty each : {Difficulty::Classic, Difficulty::Easy, Difficulty::Hard})
      if (ScoreTable::tableName(info.variant, each) == name) {
        v = info.variant;
        d = each;
        return true;
      }
  return false;
}

}  // namespace

// Picks the table to show first: that of the current game, with its place marked; failing that,
// the table of the latest score; failing that, the first variant at the current difficulty.
// Classic stands in when no difficulty is set.
void ScoreBoard::openForCurrentGame() {
  // open() loads the table again, but the choice below already needs its latest entry and places.
  loadScoreTable(engine(), table_);
  Variant v = Variant::VorovUvMatch3;
  Difficulty d = Difficulty::Classic;
  int markPlace = 0;
  if (mode::currentVariant(v)) {
    if (!mode::currentDifficulty(d)) d = Difficulty::Classic;
    // The game that just ended left its score under "ScoreTmp".
    markPlace = table_.latestPlace(v, d, engine().settings().getInt(mode::keys::ScoreTmp));
  } else if (!tableOf(table_.latest().table, v, d)) {
    // The latest entry names no known table, as when nothing has been scored yet.
    v = Variant::VorovUvMatch3;
    if (!mode::currentDifficulty(d)) d = Difficulty::Classic;
  }
  open(v, d, markPlace);
}

void ScoreBoard::open(Variant v, Difficulty d, int markPlace) {
  // Building is put off until the board is first opened, and built_ keeps a second opening from
  // creating the widgets twice.
  if (!built_) buildContent();
  // Read again at each opening, so scores saved since the last one are shown.
  loadScoreTable(engine(), table_);
  variant_ = v;
  difficulty_ = d;
  markPlace_ = markPlace;
  if (panel) panel->setActive(true);
  show();
}

void ScoreBoard::close() {
  if (panel) panel->setActive(false);
}

bool ScoreBoard::isOpen() const {
  // Asks about the hierarchy, so a panel under a hidden parent counts as closed even if it is
  // active itself.
  return panel && panel->activeInHierarchy();
}

void ScoreBoard::stepVariant(int step) {
  const int n = static_cast<int>(mode::variantTable().size());
  // Wraps in both directions. C++ keeps the sign in %, so with five variants stepping back from 0
  // gives -1 % 5 = -1, and adding n before the second % makes it 4. This needs Variant values to
  // run from 0 without gaps.
  variant_ = static_cast<Variant>(((static_cast<int>(variant_) + step) % n + n) % n);
  markPlace_ = 0;  // the mark belongs to the table it was made in
  show();
}

void ScoreBoard::chooseDifficulty(Difficulty d) {
  // Tapping the tab that is already chosen keeps the mark.
  if (d != difficulty_) markPlace_ = 0;
  difficulty_ = d;
  show();
}

void ScoreBoard::show() {
  const bool breaker = variant_ == Variant::Breaker;
  if (variantName) variantName->text = variantCaption(variant_);
  if (levelHeading) levelHeading->text = breaker ? "LEVEL" : "";
  for (const Tab& t : kTabs) {
    // Indexed by the difficulty's value and not by the position in kTabs, the same way
    // buildContent fills the array.
    eng::Object* tab = tabs[static_cast<size_t>(t.difficulty)].get();
    eng::Object* idle = tab ? tab->findChild("idle") : nullptr;
    // The chosen tab gets its full colour and the others are faded through the tint's alpha; both
    // faces stay tappable.
    if (auto* sr = idle ? idle->getComponent<eng::SpriteRenderer>() : nullptr)
      sr->color = t.difficulty == difficulty_ ? Color{} : kTabOff;
  }
  const std::vector<ScoreEntry>& entries = table_.entries(variant_, difficulty_);
  if (emptyNote) emptyNote->object().setActive(entries.empty());
  // The rows are fixed widgets. Those beyond the last entry are hidden with their old text still
  // in them, so they must be refilled before they are shown again, as happens below.
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const bool used = i < entries.size();
    if (r.root) r.root->setActive(used);
    if (!used) continue;
    const ScoreEntry& e = entries[i];
    if (r.place) r.place->text = std::to_string(i + 1);
    if (r.score) r.score->text = std::to_string(e.score);
    // A level of 0 is left blank, and variants other than Breaker show no level at all.
    if (r.level) r.level->text = breaker && e.level > 0 ? std::to_string(e.level) : "";
    if (r.date) r.date->text = e.date;
  }
  if (watch) {
    eng::ReplayTap* tap = engine().replayTap();
    // Needs a score in the table, a replay tap from the engine and a recording that it can play
    // for this pair.
    watch->setActive(!entries.empty() && tap &&
                     tap->canWatchBest(mode::replayName(variant_), mode::replayName(difficulty_)));
  }
  // Place 0 means no mark, and a place beyond the entries is treated the same way.
  const bool marked = markPlace_ >= 1 && static_cast<size_t>(markPlace_) <= entries.size();
  if (mark) {
    mark->setActive(marked);
    // Places count from 1, so place 3 puts the mark at 225 - 2 * 100 = 25, the height of the third
    // row.
    if (marked) mark->localPosition.y = kFirstRowY - kRowStep * static_cast<float>(markPlace_ - 1);
  }
}

void ScoreBoard::watchBest() {
  eng::ReplayTap* tap = engine().replayTap();
  // Checked again here because show() decided on the button's visibility earlier and the answer
  // may have changed since.
  if (!tap || !tap->canWatchBest(mode::replayName(variant_), mode::replayName(difficulty_))) return;
  tap->watchBest(mode::replayName(variant_));
}

void ScoreBoard::update() {
  // A closed board leaves the back keys to the rest of the screen.
  if (!isOpen()) return;
  if (!input().keyDown(eng::Key::Escape) && !input().keyDown(eng::Key::Back)) return;
  close();
  // Whatever lies under the panel must not take the same press as its back key.
  engine().consumeKeyDown(eng::Key::Escape);
  engine().consumeKeyDown(eng::Key::Back);
}

void ScoreBoard::dumpFields(nlohmann::json& out) const {
  out["open"] = isOpen();
  out["table"] = ScoreTable::tableName(variant_, difficulty_);
  out["markedPlace"] = markPlace_;
  out["entries"] = table_.entries(variant_, difficulty_).size();
}

void TopTenNotice::start() {
  ScoreTable table;
  loadScoreTable(engine(), table);
  mode::Variant v;
  mode::Difficulty d;
  // v and d have no starting value, and they are read only when both calls report that they set
  // them. Without a current game the place is 0.
  place = mode::currentVariant(v) && mode::currentDifficulty(d)
              ? table.latestPlace(v, d, engine().settings().getInt(mode::keys::ScoreTmp))
              : 0;
  std::string caption = "TOP 10";
  // Place 3 gives "#3 IN YOUR TOP 10!"; place 0 keeps the plain "TOP 10".
  if (place > 0)
    caption = std::string("#").append(std::to_string(place)).append(" IN YOUR TOP 10!");
  for (auto& c : captions)
    if (c) c->text = caption;
  // Outside the top ten the buttons keep the pictures they were built with.
  if (place == 0) return;
  for (auto& f : faces) {
    if (!f) continue;
    // Compares the last five characters. The length test comes first because size() - 5 would wrap
    // round on a shorter name.
    const bool pushed =
        f->sprite.size() > 5 && f->sprite.compare(f->sprite.size() - 5, 5, "_push") == 0;
    // Changes the colour family but keeps the idle or pushed ending, so each face still matches
    // its role.
    f->sprite = enteredFamily + (pushed ? "_push" : "_idle");
  }
}

void TopTenNotice::dumpFields(nlohmann::json& out) const {
  out["place"] = place;
}

void B_ScoreBoard::awake() {
  // Looked up through the screen, so a button needs no link to the board from its builder. If
  // there is no board, a click does nothing.
  scoreBoard = screen().findComponent<ScoreBoard>();
}

void B_ScoreBoard::onButtonClick() {
  ScoreBoard* b = scoreBoard.get();
  if (!b) return;
  const std::string& name = object().name;
  // The names differ from one another, so a click runs at most one of these actions.
  if (name == kScoresOpenName) b->openForCurrentGame();
  if (name == kScoresCloseName) b->close();
  if (name == kScoresPrevName) b->stepVariant(-1);
  if (name == kScoresNextName) b->stepVariant(1);
  if (name == kScoresWatchName) b->watchBest();
  for (const Tab& t : kTabs)
    if (name == t.name) b->chooseDifficulty(t.difficulty);
}

ScoreBoard* buildScoreBoard(eng::Screen& s, eng::Object* parent) {
  eng::Object* root = s.createObject(kScoreBoardName, parent);
  auto* board = root->addComponent<ScoreBoard>();
  // The root holds the component and is also the panel that it shows and hides.
  board->panel = root;
  root->setActive(false);
  return board;
}

void ScoreBoard::buildContent() {
  using Align = eng::TextLabel::Align;
  // Set before any widget is made, so this runs once per board.
  built_ = true;
  eng::Screen& s = screen();
  eng::Object* root = &object();
  ScoreBoard* board = this;
  ui::canvasPanel(s, root, "scores");
  ui::canvasPanelTitle(s, root, "scores", "TOP 10");

  // A round button with an icon and no caption. The icon is 0.56 of the button, 72.8 of 130 units.
  auto round = [&](const char* name, const char* colour, const char* icon, Vec2 pos) {
    ButtonLook look{colour, kRoundSize, "", 0, icon, {}, kRoundSize.x * 0.56f, {}};
    ui::button<B_ScoreBoard>(s, root, name, pos, look, {0, 0});
  };
  round(kScoresCloseName, "round_red", "icon_close", ui::kCanvasPanelClosePos);
  round(kScoresPrevName, "round_blue", "icon_left", {-kVariantArrowX, kVariantY});
  round(kScoresNextName, "round_blue", "icon_right", {kVariantArrowX, kVariantY});
  board->variantName =
      text(s, root, "scores_variant", 0, kVariantY, kVariantFont, kInk, Align::Center);
  board->variantName->maxWidth = kVariantRoom;
  for (int i = 0; i < 3; ++i) {
    const Tab& t = kTabs[i];
    // i - 1 runs through -1, 0 and 1, which puts the tabs at -300, 0 and 300.
    ButtonLook look{t.colour, kTabSize, mode::difficultyLabel(t.difficulty), kTabFont};
    board->tabs[static_cast<size_t>(t.difficulty)] =
        &ui::button<B_ScoreBoard>(s, root, t.name, {(i - 1) * kTabStep, kTabY}, look, {0, 0})
             ->object();
  }

  text(s, root, "scores_head_place", kPlaceX, kHeadY, kHeadFont, kAccent, Align::Center)->text =
      "#";
  text(s, root, "scores_head_score", kScoreX, kHeadY, kHeadFont, kAccent, Align::Left)->text =
      "SCORE";
  board->levelHeading =
      text(s, root, "scores_head_level", kLevelX, kHeadY, kHeadFont, kAccent, Align::Center);
  text(s, root, "scores_head_date", kDateX, kHeadY, kHeadFont, kAccent, Align::Left)->text = "DATE";

  // Created once at the first row's height; show() later slides it to the marked row or hides it.
  board->mark = ui::picture(s, root, "scores_mark", "white", ui::child({0, kFirstRowY}), kMarkSize,
                            kMarkTint, 0);
  for (size_t i = 0; i < board->rows.size(); ++i) {
    const float y = kFirstRowY - kRowStep * static_cast<float>(i);
    eng::Object* row = s.createObject("scores_row_" + std::to_string(i + 1), root);
    // The row object stays at the origin and its texts carry the height themselves, from 225 for
    // the first down by 100 each. Its purpose is to show or hide the four texts together.
    row->localPosition = {0, 0, -0.01f};
    ScoreBoard::Row& r = board->rows[i];
    r.root = row;
    r.place = text(s, row, "place", kPlaceX, y, kRowFont, kMuted, Align::Center);
    r.score = text(s, row, "score", kScoreX, y, kRowFont, kInk, Align::Left);
    r.level = text(s, row, "level", kLevelX, y, kRowFont, kInk, Align::Center);
    r.date = text(s, row, "date", kDateX, y, kRowFont * 0.85f, kMuted, Align::Left);
  }
  // The icon is centred 55 in from the left edge, at -290 + 55 = -235, and the caption moves 32 to
  // the right to balance it.
  ButtonLook watchLook{"button_blue",
                       kWatchSize,
                       "WATCH THE BEST GAME",
                       kWatchFont,
                       "icon_video",
                       {-kWatchSize.x * 0.5f + 55, 0},
                       54,
                       {32, 0}};
  board->watch =
      &ui::button<B_ScoreBoard>(s, root, kScoresWatchName, {0, kWatchY}, watchLook, {0, 0})
           ->object();
  // Sits at the third row's height, 225 - 200 = 25, which is free whenever the note is shown
  // because the table is then empty.
  board->emptyNote =
      text(s, root, "scores_empty", 0, kFirstRowY - 2 * kRowStep, 44, kMuted, Align::Center);
  board->emptyNote->text = "NO GAMES HERE YET";
}

}  // namespace shell
