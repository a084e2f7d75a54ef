/*
 * Builds and runs a paged help panel. buildHowToPlay makes only an inactive root; the first open()
 * has buildContent create the pages, their titles and the round buttons, and later openings reuse
 * them. The current page is held in page_, and open() and turn() both end in showPage, which
 * activates that page and rewrites the page number. B_HowToPlay serves the entry buttons as well
 * as the panel's own: it finds the panel through the screen and tells its task from its object
 * name.
 */
#include "shell/how_to_play.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/ui_kit.h"
#include "mode/game_mode.h"

namespace shell {

namespace ui = eng::ui;

namespace {

using eng::Color;
using eng::Vec2;
using ui::ButtonLook;

// Canvas units (1080 x 1920, origin at the centre, y up): the panel fits the
// reference area, which every display shows whole.
constexpr Vec2 kRoundSize{140, 140};
// Centre of the bottom row: a button 140 units high spans -860 to -720, inside the canvas edge at
// -960.
constexpr float kNavY = -790;
// With half a button's width, 70, added, the outer edges lie at -440 and 440, in line with the
// text column.
constexpr float kNavX = 370;
constexpr float kPageNumberFont = 46;

// Text blocks: lines are broken by hand, so each block's height is known.
constexpr float kTextLeft = -440;
constexpr float kTextRoom = 880;
constexpr float kHeadingFont = 44;
constexpr float kBodyFont = 33;
constexpr float kLineHeight = 1.22f;  // of the font size
constexpr float kHeadingGap = 52;
constexpr float kSectionGap = 30;

constexpr Color kInk = Color::rgb(52, 46, 110);
constexpr Color kAccent = Color::rgb(214, 84, 40);
constexpr Color kMuted = Color::rgb(98, 94, 150);
constexpr Color kWell = Color::rgb(60, 52, 130);

struct Section {
  const char* heading;
  const char* body;
};

struct PageText {
  float textTop;                    // where the first heading sits, under the illustration
  std::array<Section, 4> sections;  // empty headings end the list
};

// The line breaks matter for the layout, since addSections works out each block's height from
// them. Scores and times are plain text, so a change to a game's rules has to be repeated here by
// hand.
const PageText kVorovUvText{205,
                            {{{"GOAL",
                               "Pieces rise from the bottom of the well by\n"
                               "themselves and join the stack hanging from the\n"
                               "top. Four or more touching cells of one colour\n"
                               "vanish, again and again. The game ends when a\n"
                               "new piece has no room."},
                              {"TOUCH AND MOUSE",
                               "The four buttons under the well: left and right\n"
                               "shift the piece, up pushes it faster, the turn\n"
                               "button turns it."},
                              {"KEYS AND PAD",
                               "Left and Right shift, Up pushes, Down turns.\n"
                               "A pad's D-pad or stick does the same; A turns."},
                              {"SCORING",
                               "Every vanished cell scores: 15 in a group of four,\n"
                               "up to 45 when nine or more go at once. Every\n"
                               "5000 points the level and the speed go up."}}}};

// The longest of the three texts: in addSections its 4 headings and 14 lines take y from 205 down
// to about -687, and the navigation buttons begin at -720. One more line takes about 40 units.
const PageText kBlockText{205,
                          {{{"GOAL",
                             "Drag the three pieces under the board onto it.\n"
                             "Every full row and column is swept away. The\n"
                             "game ends when no offered piece fits anywhere."},
                            {"BOMB AND MATCH3",
                             "BOMB: a bomb counts down with every placement;\n"
                             "sweep it away before it reaches zero.\n"
                             "MATCH3: cells have their own colours, and three\n"
                             "or more touching ones of a colour vanish."},
                            {"TOUCH, MOUSE, KEYS AND PAD",
                             "Drag a piece onto the board and let go. Without\n"
                             "a pointer: Left and Right choose a piece, Enter\n"
                             "(A) picks it up, the arrows move it, Enter (A)\n"
                             "drops it."},
                            {"SCORING",
                             "15 points for every piece placed, and a bonus\n"
                             "for the lines it completes: 100 for one line,\n"
                             "up to 2000 for six at once."}}}};

const PageText kBreakerText{205,
                            {{{"GOAL",
                               "Break every brick with the ball to clear the\n"
                               "level; steel blocks never break. Lose every ball\n"
                               "and you lose a life. Clear the last level to win."},
                              {"TOUCH AND MOUSE",
                               "Drag on the field to aim the arrow and release\n"
                               "to launch. While the ball is in play, drag along\n"
                               "the bottom to move the paddle."},
                              {"KEYS AND PAD",
                               "Left and Right aim, then move the paddle; Space\n"
                               "or Enter launches. A pad: D-pad or stick, and A."},
                              {"SCORING",
                               "Sturdier bricks are worth more, and every brick\n"
                               "broken since the ball last touched the paddle\n"
                               "is worth more than the one before."}}}};

struct PowerUp {
  const char* picture;
  const char* name;
  const char* effect;
};

const std::array<PowerUp, 8> kPowerUps = {{
    {"pill_large_paddle", "WIDE PADDLE", "A wider paddle for 10 s"},
    {"pill_small_paddle", "NARROW PADDLE", "Watch out: a narrower paddle for 10 s"},
    {"pill_slow_ball", "SLOW BALLS", "Every ball back to its starting speed"},
    {"pill_fast_ball", "FAST BALLS", "Watch out: faster balls till the next serve"},
    {"pill_more_balls", "MORE BALLS", "Every ball brings company, up to six"},
    {"pill_lightning_ball", "LIGHTNING", "Balls break every brick they touch, 7 s"},
    {"pill_gun", "GUNS", "The paddle fires nine volleys"},
    {"pill_extra_life", "EXTRA LIFE", "One more life for this game"},
}};
// Eight rows step down by 172 from here, so the last sits at 600 - 7 x 172 = -604, still above the
// navigation buttons.
constexpr float kPowerUpTop = 600;
constexpr float kPowerUpStep = 172;
constexpr Vec2 kPillSize{150, 75};
constexpr float kPillX = -345;
// The pill's right edge is at -345 + 75 = -270, which leaves 25 units before the text.
constexpr float kPowerUpTextX = -245;
constexpr float kPowerUpNameFont = 40;
constexpr float kPowerUpEffectFont = 31;
constexpr float kPowerUpTextRoom = 690;

// Illustrations: little scenes drawn with the games' own pictures.
constexpr float kSceneY = 470;
// Centred on y 470, the scene covers 290 to 650, clear of the first heading at 205.
constexpr Vec2 kSceneSize{720, 360};

// Counts the line breaks and adds one, so a text ending in a break would be measured one line too
// high.
float linesOf(const char* text) {
  return 1.0f +
         static_cast<float>(std::count(text, text + std::char_traits<char>::length(text), '\n'));
}

// Callers give pos.x as the left edge of the text and room as the width it may take from there.
eng::TextLabel* leftLabel(eng::Screen& s, eng::Object* parent, const std::string& name,
                          const std::string& text, Vec2 pos, float font, Color color, float room) {
  eng::TextLabel* t = ui::text(s, parent, name, text, ui::child(pos), font, color, 0);
  t->align = eng::TextLabel::Align::Left;
  t->maxWidth = room;
  return t;
}

void addSections(eng::Screen& s, eng::Object* page, const PageText& text) {
  float y = text.textTop;
  for (const Section& sec : text.sections) {
    // Sections left out of a table have null pointers, so the loop must stop here, before linesOf
    // reads a null body.
    if (!sec.heading) break;
    leftLabel(s, page, "help_heading", sec.heading, {kTextLeft, y}, kHeadingFont, kAccent,
              kTextRoom);
    y -= kHeadingGap;
    // Five lines give 5 x 33 x 1.22 = 201.3 units.
    const float h = linesOf(sec.body) * kBodyFont * kLineHeight;
    // The label is placed by its middle, hence half the height down; the half font size lifts the
    // block so that its first line is centred close to y.
    leftLabel(s, page, "help_text", sec.body, {kTextLeft, y - h * 0.5f + kBodyFont * 0.5f},
              kBodyFont, kInk, kTextRoom);
    y -= h + kSectionGap;
  }
}

// A patch of cells from rows of characters: a digit is a cell of that colour,
// 'b' a bomb on a cell, anything else empty.
void addCells(eng::Screen& s, eng::Object* parent, std::initializer_list<const char*> rows,
              Vec2 centre, float cell) {
  const float height = static_cast<float>(rows.size());
  // Middle of the top row, chosen so that the whole patch is centred: 5 rows of 60 start 120 above
  // centre.y.
  float y = centre.y + (height - 1) * cell * 0.5f;
  for (const char* row : rows) {
    const float width = static_cast<float>(std::char_traits<char>::length(row));
    // Each row is centred by its own length, so the rows of a patch must be equally long for the
    // columns to line up. That is why callers pad them with trailing spaces.
    float x = centre.x - (width - 1) * cell * 0.5f;
    for (const char* c = row; *c; ++c, x += cell) {
      // The digit itself ends the picture's name: '5' draws cell_5. A '0' is outside the range and
      // draws nothing.
      if (*c >= '1' && *c <= '9')
        ui::picture(s, parent, "help_cell", std::string("cell_") + *c, ui::child({x, y}),
                    {cell, cell}, {}, 0);
      if (*c == 'b') {
        ui::picture(s, parent, "help_cell", "cell_2", ui::child({x, y}), {cell, cell}, {}, 0);
        // Made after its cell, so that it lies on top, and a little smaller, so that the cell
        // shows around it.
        ui::picture(s, parent, "help_bomb", "bomb", ui::child({x, y}), {cell * 0.9f, cell * 0.9f},
                    {}, 0);
      }
      // A dot draws an empty board square, while a space draws nothing and leaves the scene's
      // background visible.
      if (*c == '.')
        ui::picture(s, parent, "help_cell", "cell_empty", ui::child({x, y}), {cell, cell}, {}, 0);
    }
    y -= cell;
  }
}

// Scene builders call this before adding pictures, so the dark background lies under them. The
// pictures are children of the page, not of this panel, so their positions count from the page's
// origin.
eng::Object* addScene(eng::Screen& s, eng::Object* page) {
  return ui::picture(s, page, "help_scene", "panel_dark", ui::child({0, kSceneY}), kSceneSize, {},
                     0);
}

void buildVorovUvPage(eng::Screen& s, eng::Object* page) {
  addScene(s, page);
  // The stack hangs from the top; a group of four reds is about to go, and a
  // piece rises under it.
  addCells(s, page, {"1114 5332", " 1 4 53  ", "         ", "   6     ", "  374    "},
           {-40, kSceneY}, 60);
  ui::picture(s, page, "help_arrow", "icon_up", ui::child({200, kSceneY - 90}), {80, 80}, kWell, 0);
  ui::picture(s, page, "help_arrow", "icon_up", ui::child({200, kSceneY - 10}), {80, 80}, kWell, 0);
}

void buildBlockPage(eng::Screen& s, eng::Object* page) {
  addScene(s, page);
  addCells(s, page, {"......", "..5...", "2233.4", "1b....", "7.7..."}, {-150, kSceneY}, 60);
  // The piece on its way to the gap that completes the row.
  addCells(s, page, {"88", "8."}, {230, kSceneY + 30}, 60);
  ui::picture(s, page, "help_arrow", "icon_left", ui::child({225, kSceneY - 100}), {80, 80}, kWell,
              0);
}

void buildBreakerPage(eng::Screen& s, eng::Object* page) {
  addScene(s, page);
  constexpr Vec2 kBrick{100, 50};
  const char* bricks[] = {"brick_0", "brick_2", "brick_4", "brick_6", "brick_8", "brick_1"};
  for (int i = 0; i < 6; ++i) {
    // Subtracting 2.5 centres the six bricks: x runs from -270 to 270, with 8 units between bricks
    // 100 wide.
    const float x = (static_cast<float>(i) - 2.5f) * 108;
    ui::picture(s, page, "help_brick", bricks[i], ui::child({x, kSceneY + 120}), kBrick, {}, 0);
    // The second row leaves a hole at the third brick. Shifting the index by three keeps any brick
    // from sitting under one with the same picture.
    if (i != 2)
      ui::picture(s, page, "help_brick", bricks[(i + 3) % 6], ui::child({x, kSceneY + 66}), kBrick,
                  {}, 0);
  }
  ui::picture(s, page, "help_brick", "obstacle", ui::child({0, kSceneY + 10}), kBrick, {}, 0);
  ui::picture(s, page, "help_pill", "pill_more_balls", ui::child({-220, kSceneY - 10}), {100, 50},
              {}, 0);
  ui::picture(s, page, "help_ball", "ball", ui::child({140, kSceneY - 60}), {40, 40}, {}, 0);
  ui::picture(s, page, "help_paddle", "paddle", ui::child({80, kSceneY - 140}), {220, 44}, {}, 0);
}

void buildPowerUpsPage(eng::Screen& s, eng::Object* page) {
  float y = kPowerUpTop;
  for (const PowerUp& p : kPowerUps) {
    ui::picture(s, page, "help_pill", p.picture, ui::child({kPillX, y}), kPillSize, {}, 0);
    // The name goes above the pill's middle line and the effect below it, so the two lines
    // together stand level with the picture.
    leftLabel(s, page, "help_heading", p.name, {kPowerUpTextX, y + 22}, kPowerUpNameFont, kInk,
              kPowerUpTextRoom);
    leftLabel(s, page, "help_text", p.effect, {kPowerUpTextX, y - 26}, kPowerUpEffectFont, kMuted,
              kPowerUpTextRoom);
    y -= kPowerUpStep;
  }
}

// What buildContent needs for one page. A null text means that the scene fills the page alone;
// scene is called without a test and must be set.
struct PageBuild {
  const char* name;
  const char* title;
  const PageText* text;
  void (*scene)(eng::Screen&, eng::Object*);
};

// Indexed by HelpPage: buildContent stores row i in pages[i], and showPage picks by enum value, so
// the rows must keep the enum's order. The array grows with HelpPage::Count by itself, and a new
// page without a row here would have a null scene function.
const std::array<PageBuild, static_cast<size_t>(HelpPage::Count)> kPageBuilds = {{
    {"help_page_vorovuv", "VOROVUV", &kVorovUvText, buildVorovUvPage},
    {"help_page_block", "BLOCK", &kBlockText, buildBlockPage},
    {"help_page_breaker", "BREAKER", &kBreakerText, buildBreakerPage},
    {"help_page_power_ups", "POWER-UPS", nullptr, buildPowerUpsPage},
}};

// The component's click goes by the object's name, so name must be one of the names that
// onButtonClick compares.
eng::Object* roundButton(eng::Screen& s, eng::Object* parent, const char* name, const char* colour,
                         const char* icon, Vec2 pos) {
  ButtonLook look{colour, kRoundSize, "", 0, icon, {}, kRoundSize.x * 0.56f, {}};
  return &ui::button<B_HowToPlay>(s, parent, name, pos, look, {0, 0})->object();
}

}  // namespace

void HowToPlay::open(HelpPage p) {
  // Has to come before showPage, which works on the pages and the number label made here.
  if (!built_) buildContent();
  // Set at each opening, so the page last read is not remembered.
  page_ = p;
  if (panel) panel->setActive(true);
  showPage();
}

void HowToPlay::close() {
  if (panel) panel->setActive(false);
}

bool HowToPlay::isOpen() const {
  // Also false while a parent of the panel is inactive, and update() then leaves the back key
  // alone.
  return panel && panel->activeInHierarchy();
}

void HowToPlay::turn(int step) {
  const int n = static_cast<int>(HelpPage::Count);
  // In C++ the remainder takes the sign of the left operand, so n is added and the remainder taken
  // again. From page 0 with step -1 and n = 4: -1 % 4 = -1, plus 4 is 3, the last page.
  page_ = static_cast<HelpPage>(((static_cast<int>(page_) + step) % n + n) % n);
  showPage();
}

void HowToPlay::showPage() {
  const int n = static_cast<int>(HelpPage::Count);
  // The test on pages[i] lets turn() run before the first opening, when no page exists yet.
  for (int i = 0; i < n; ++i)
    if (pages[i]) pages[i]->setActive(i == static_cast<int>(page_));
  // page_ counts from 0 and the label from 1: the third of four pages reads "3 / 4".
  if (pageNumber)
    pageNumber->text = std::to_string(static_cast<int>(page_) + 1) + " / " + std::to_string(n);
}

HelpPage HowToPlay::pageForCurrentGame() {
  using mode::GameMode;
  // The Block flag is tested first and wins if both are set. The power-ups page is never the
  // answer here; from a game's page it is reached by turning.
  if (GameMode::Global_Block_Game_Bool) return HelpPage::Block;
  if (GameMode::Global_Breaker_Game_Bool) return HelpPage::Breaker;
  return HelpPage::VorovUv;
}

void HowToPlay::update() {
  if (!isOpen()) return;
  const bool back = input().keyDown(eng::Key::Escape) || input().keyDown(eng::Key::Back);
  if (!back) return;
  close();
  // Whatever lies under the panel (an options menu, the start screen's menus)
  // must not take the same press as its own back key.
  engine().consumeKeyDown(eng::Key::Escape);
  // Both keys are consumed whichever was pressed, because the test above accepts either.
  engine().consumeKeyDown(eng::Key::Back);
}

void HowToPlay::dumpFields(nlohmann::json& out) const {
  out["open"] = isOpen();
  // Zero-based, unlike the number on the panel.
  out["page"] = static_cast<int>(page_);
}

void B_HowToPlay::awake() {
  // The panel's root is inactive until opened, so this lookup has to reach inactive objects too.
  howToPlay = screen().findComponent<HowToPlay>();
}

void B_HowToPlay::onButtonClick() {
  HowToPlay* h = howToPlay.get();
  // On a screen without a panel the click does nothing.
  if (!h) return;
  const std::string& name = object().name;
  if (name == kHelpOpenName)
    h->open(HowToPlay::pageForCurrentGame());
  else if (name == kHelpCloseName)
    h->close();
  else if (name == kHelpPrevName)
    h->turn(-1);
  else if (name == kHelpNextName)
    h->turn(1);
}

HowToPlay* buildHowToPlay(eng::Screen& s, eng::Object* parent) {
  eng::Object* root = s.createObject(kHowToPlayName, parent);
  auto* help = root->addComponent<HowToPlay>();
  // The component sits on the very object it shows and hides, so closing the panel deactivates its
  // own object.
  help->panel = root;
  root->setActive(false);
  return help;
}

void HowToPlay::buildContent() {
  // Never reset, so the content is made at most once for each panel.
  built_ = true;
  eng::Screen& s = screen();
  eng::Object* root = &object();
  // Comes first, so that the pages and buttons made below lie over it.
  ui::canvasPanel(s, root, "help");
  for (size_t i = 0; i < kPageBuilds.size(); ++i) {
    const PageBuild& b = kPageBuilds[i];
    eng::Object* page = s.createObject(b.name, root);
    b.scene(s, page);
    if (b.text) addSections(s, page, *b.text);
    // The title belongs to its page and switches with it; the round buttons and the page number
    // hang on the root and stay through every turn.
    ui::canvasPanelTitle(s, page, "help", b.title);
    pages[i] = page;
  }
  roundButton(s, root, kHelpCloseName, "round_red", "icon_close", ui::kCanvasPanelClosePos);
  roundButton(s, root, kHelpPrevName, "round_blue", "icon_left", {-kNavX, kNavY});
  roundButton(s, root, kHelpNextName, "round_blue", "icon_right", {kNavX, kNavY});
  // Starts empty: open() calls showPage right after this, which writes the number and picks the
  // active page.
  pageNumber =
      ui::text(s, root, "help_page_number", "", ui::child({0, kNavY}), kPageNumberFont, kMuted, 0);
}

}  // namespace shell
