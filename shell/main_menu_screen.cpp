/*
 * Builds the start screen in code: camera, controllers, backdrop, play tiles, buttons, modal
 * panels and the overlays above them. buildMainMenu runs the builders in turn and hands them a
 * Built, which carries pointers to the controllers made by the first one. The later builders store
 * the objects they create in those controllers' fields, and that is how the controllers come to
 * know the screen. The controllers must therefore exist before anything else is built, and the
 * difficulty menu also reads its line heights from GameMode. registerScreens ties the builder to
 * the name "MainMenu".
 */
#include "shell/main_menu_screen.h"

#include <array>

#include "ads/ad_controller.h"
#include "engine/collider.h"
#include "engine/ui_kit.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "shell/age_controller.h"
#include "shell/b_age_ok.h"
#include "shell/b_load_yes_no.h"
#include "shell/b_mode_classic_easy_hard.h"
#include "shell/b_mode_menu_open_close.h"
#include "shell/b_my_levels.h"
#include "shell/b_play.h"
#include "shell/b_terms.h"
#include "shell/continue_mark.h"
#include "shell/how_to_play.h"
#include "shell/resolution_controller_in_start.h"
#include "shell/score_board.h"
#include "shell/start_game_controller.h"
#include "shell/text_input_field.h"

namespace shell {

namespace ui = eng::ui;

using mode::GameMode;
using mode::Variant;
using mode::VariantInfo;
using mode::variantInfo;

namespace {

using eng::Color;
using eng::Vec2;
using ui::ButtonLook;
using ui::Layer;

// Layout of the normal band (width / height 0.55 to 0.65), world units; the
// camera shows 20 units from bottom to top and about 11.2 across.
constexpr float kCameraHalfHeight = 10;
constexpr Color kCameraBackground = Color::rgb(34, 28, 92);
constexpr Vec2 kBackgroundSize{40, 40};

// Going down this list z falls and order rises together, so a later layer is both drawn over the
// earlier ones and nearer the camera for taps. Panel content uses orders up to 3 above its panel,
// which the steps of ten leave room for.
constexpr Layer kBase{0, 0};
constexpr Layer kModeMenu{-6, 10};
constexpr Layer kPrompt{-7, 20};
constexpr Layer kAgeMenu{-8, 30};

constexpr Vec2 kTitlePos{0, 6.9f};
constexpr Vec2 kTitleSize{9.8f, 3.06f};

constexpr Vec2 kTileSize{4.9f, 2.6f};
// Spans both columns: a normal tile's outer edge is at 2.6 + 2.45 = 5.05, and twice that is 10.1.
constexpr Vec2 kWideTileSize{10.1f, 2.6f};
constexpr float kTileColumnX = 2.6f;
// Rows are 2.9 apart and tiles 2.6 high, which leaves a gap of 0.3. A taller tile or a closer row
// eats into the space the continue badge sticks out into.
constexpr float kTileRowY[] = {3.3f, 0.4f, -2.5f};
constexpr float kTileFont = 0.62f;
// The continue badge straddles a tile's top edge near its right end, clear of
// the caption and of the tile above.
constexpr Vec2 kBadgeSize{2.9f, 0.7f};
constexpr float kBadgeInsetX = 0.25f;  // from the tile's right end
// With a badge 0.7 high this leaves 0.35 - 0.12 = 0.23 above the tile, less than the 0.3 gap
// between rows.
constexpr float kBadgeDropY = 0.12f;   // its middle this far under the top edge
constexpr float kBadgeFont = 0.38f;
constexpr float kBadgeTextRoom = 2.15f;

constexpr Vec2 kModeButtonPos{0, -5.4f};
constexpr Vec2 kModeButtonSize{7.4f, 1.8f};
constexpr Vec2 kPolicyButtonPos{0, -8.3f};
constexpr Vec2 kPolicyButtonSize{5.2f, 1.1f};
// A row of small buttons in the gap between the difficulty and policy buttons.
constexpr float kExtrasRowY = -7.02f;
// At 1.0 high the row runs from -7.52 to -6.52, between the difficulty button's bottom at -6.3 and
// the policy button's top at -7.75. Growing any of the three needs the others checked.
constexpr Vec2 kExtrasButtonSize{3.9f, 1.0f};
// Near enough the middle that the D-pad going down from a left or right tile
// still meets BREAKER and MODE first.
constexpr float kExtrasColumnX = 2.05f;
constexpr float kExtrasFont = 0.42f;

// Difficulty menu: lines at the marker's default heights, marker at the right.
constexpr Vec2 kModePanelPos{0, 1.85f};
constexpr Vec2 kModePanelSize{10.0f, 15.5f};
constexpr float kModeTitleY = 8.05f;
constexpr float kModeTitleFont = 0.78f;
constexpr float kPanelTextRoom = 8.0f;  // the widest a line may be inside a panel
constexpr Vec2 kModeLineSize{8.0f, 2.2f};
// The caption is shifted left to leave the right end of the line to the marker.
constexpr float kModeLineTextX = -1.1f;
constexpr Vec2 kModeMarkerSize{1.5f, 1.5f};
constexpr Vec2 kModeClosePos{0, -4.1f};
constexpr Vec2 kModeCloseSize{5.0f, 1.8f};

constexpr Vec2 kTermsPanelPos{0, 0.4f};
constexpr Vec2 kTermsPanelSize{10.2f, 16.6f};
constexpr float kTermsTitleY = 7.0f;
constexpr float kTermsTextY = 3.85f;
constexpr float kTermsWrap = 8.3f;
constexpr Vec2 kLinkButtonSize{8.2f, 1.45f};
// One height for each entry of links in buildTermsMenu, matched by index. The step of 1.75 leaves
// 0.3 between buttons 1.45 high.
constexpr float kLinkButtonY[] = {0.75f, -1.0f, -2.75f};
constexpr Vec2 kAgreePos{0, -5.55f};
constexpr Vec2 kAgreeSize{8.2f, 2.1f};

constexpr Vec2 kLoadPanelPos{0, 0};
constexpr Vec2 kLoadPanelSize{9.8f, 8.8f};
constexpr float kLoadTitleY = 2.85f;
constexpr float kLoadTextY = 1.0f;
constexpr Vec2 kLoadAnswerSize{3.9f, 1.9f};
constexpr float kLoadAnswerX = 2.2f;
constexpr float kLoadAnswerY = -2.35f;

constexpr Vec2 kAgePanelPos{0, 0.6f};
constexpr Vec2 kAgePanelSize{9.8f, 11.0f};
constexpr float kAgeTitleY = 4.75f;
constexpr float kAgeHintY = 3.6f;
constexpr Vec2 kAgeFieldPos{0, 1.75f};
constexpr Vec2 kAgeFieldSize{4.4f, 2.0f};
constexpr float kAgeWarningY = -0.1f;
constexpr Vec2 kAgeOkPos{0, -2.55f};
constexpr Vec2 kAgeOkSize{5.0f, 1.9f};

constexpr Color kInk = Color::rgb(52, 46, 110);
constexpr Color kSoftInk = Color::rgb(98, 94, 150);
constexpr Color kWarning = Color::rgb(226, 60, 72);

constexpr const char* kMyLevelsName = "b_my_levels_gr";
constexpr Vec2 kMyLevelsSize{2.5f, 0.8f};
constexpr float kMyLevelsInset = 0.18f;
constexpr float kMyLevelsFont = 0.36f;
constexpr float kMyLevelsZ = -0.2f;

// What a play tile needs besides its variant's own data: the button's object name is not here but
// comes from variantInfo.
struct PlayTile {
  Variant variant;
  const char* colour;
  const char* caption;
  Vec2 pos;
  Vec2 size;
};

const std::array<PlayTile, 5> kPlayTiles = {{
    {Variant::VorovUvMatch3,
     "button_green",
     "VOROVUV\nMATCH3",
     {-kTileColumnX, kTileRowY[0]},
     kTileSize},
    {Variant::BlockMatch3,
     "button_purple",
     "BLOCK\nMATCH3",
     {kTileColumnX, kTileRowY[0]},
     kTileSize},
    {Variant::Block, "button_blue", "BLOCK", {-kTileColumnX, kTileRowY[1]}, kTileSize},
    {Variant::BlockBomb, "button_orange", "BLOCK\nBOMB", {kTileColumnX, kTileRowY[1]}, kTileSize},
    {Variant::Breaker, "button_red", "BREAKER", {0, kTileRowY[2]}, kWideTileSize},
}};

// marker is a pointer to a GameMode field, not a position, so the table can be a constant while
// the height is read from the GameMode object that the screen creates.
struct ModeLine {
  const char* name;
  const char* colour;
  const char* caption;
  eng::Vec3 GameMode::*marker;  // the line sits at the marker's height
};

// The order of these entries does not decide where the lines appear, since the height comes from
// the marker field.
const std::array<ModeLine, 3> kModeLines = {{
    {"b_mode_classic_gr", "button_blue", "CLASSIC", &GameMode::Marker_Position_Classic},
    {"b_mode_hard_gr", "button_red", "HARD", &GameMode::Marker_Position_Hard},
    {"b_mode_easy_gr", "button_green", "EASY", &GameMode::Marker_Position_Easy},
}};

// Passed from builder to builder during one buildMainMenu call and gone when it returns; what must
// last is stored in the controllers themselves.
struct Built {
  StartGameController* start;
  GameMode* gameMode;
  AgeController* age;
  ResolutionControllerInStart* resolution;
};

// Gives each controller an object of its own. The ad controller's pointer is not kept because no
// later builder has anything to hand to it.
Built buildControllers(eng::Screen& s) {
  s.camera().halfHeight = kCameraHalfHeight;
  s.camera().background = kCameraBackground;
  Built b{};
  b.gameMode = s.createObject("GameMode")->addComponent<GameMode>();
  b.age = s.createObject("AgeController")->addComponent<AgeController>();
  s.createObject("AdController")->addComponent<ads::AdController>();
  b.start = s.createObject("StartGameController")->addComponent<StartGameController>();
  b.resolution =
      s.createObject("ResolutionController")->addComponent<ResolutionControllerInStart>();
  return b;
}

void buildBackdrop(eng::Screen& s, Built& b) {
  eng::Object* bg =
      ui::picture(s, nullptr, "background", "background", ui::child({}), kBackgroundSize, {}, -10);
  // Pushed away from the camera as well as given order -10, so the backdrop is behind the base
  // layer in both senses.
  bg->localPosition.z = 5;
  bg->getComponent<eng::SpriteRenderer>()->coversScreen = true;
  eng::Object* title =
      ui::picture(s, nullptr, "title", "logo", ui::child(kTitlePos), kTitleSize, {}, 0);
  title->localPosition.z = kBase.z;
  // Handing over the title lets the tall-display adaptation move it; an object that is not handed
  // over stays where it was built.
  b.resolution->title = title;
}

// A child of the play button, so it keeps its place when the layout bands move
// the button.
void buildContinueBadge(eng::Screen& s, eng::Object& tile, Vec2 tileSize) {
  // Measured from the tile's centre. A normal tile gives x = 2.45 - 0.25 - 1.45 = 0.75 and y = 1.3
  // - 0.12 = 1.18; the wide tile gives x = 5.05 - 0.25 - 1.45 = 3.35 at the same height.
  const Vec2 pos{tileSize.x * 0.5f - kBadgeInsetX - kBadgeSize.x * 0.5f,
                 tileSize.y * 0.5f - kBadgeDropY};
  eng::Object* badge = ui::picture(s, &tile, "continue_mark", "button_yellow_idle", ui::child(pos),
                                   kBadgeSize, {}, kBase.order + 2);
  ui::text(s, badge, "continue_text", "CONTINUE", ui::child({0, 0.02f}), kBadgeFont, kInk,
           kBase.order + 3)
      ->maxWidth = kBadgeTextRoom;
  // The badge starts hidden. The ContinueMark goes on the tile, which stays active, and reaches
  // the badge through its pointer.
  badge->setActive(false);
  auto* mark = tile.addComponent<ContinueMark>();
  mark->badge = badge;
}

// A small button on the Breaker tile's lower right corner, nearer the camera
// than the tile so it takes its own taps, and a child of the tile so it keeps
// its place when the layout bands move it.
void buildMyLevelsButton(eng::Screen& s, eng::Object& tile, Vec2 tileSize) {
  // On the wide tile this is x = 5.05 - 1.25 - 0.18 = 3.62 and y = -1.3 + 0.4 + 0.18 = -0.72, so
  // the same inset is kept from the right and bottom edges.
  const Vec2 pos{tileSize.x * 0.5f - kMyLevelsSize.x * 0.5f - kMyLevelsInset,
                 -tileSize.y * 0.5f + kMyLevelsSize.y * 0.5f + kMyLevelsInset};
  ButtonLook look{"button_yellow", kMyLevelsSize, "MY LEVELS", kMyLevelsFont};
  auto* b =
      ui::button<B_MyLevels>(s, &tile, kMyLevelsName, pos, look, {kMyLevelsZ, kBase.order + 2});
  // Set on the object itself, so the depth relative to the tile is -0.2 whatever the button
  // builder chose for a child.
  b->object().localPosition.z = kMyLevelsZ;
}

// Makes the tiles from the table in one pass, hangs a continue badge on each and files the tile in
// the resolution controller field for its variant.
void buildPlayButtons(eng::Screen& s, Built& b) {
  ResolutionControllerInStart& rc = *b.resolution;
  for (const PlayTile& tile : kPlayTiles) {
    const VariantInfo& info = variantInfo(tile.variant);
    ButtonLook look{tile.colour, tile.size, tile.caption, kTileFont};
    eng::Object* o =
        &ui::button<B_Play>(s, nullptr, info.playButton, tile.pos, look, kBase)->object();
    buildContinueBadge(s, *o, tile.size);
    // A variant added to kPlayTiles also needs a case here, a field in the resolution controller
    // and an entry in its moves(); without them its tile stays put while its neighbours move on
    // tall displays.
    switch (tile.variant) {
      case Variant::VorovUvMatch3:
        rc.b_vorovUv_match = o;
        break;
      case Variant::BlockMatch3:
        rc.b_block_match = o;
        break;
      case Variant::Block:
        rc.b_block = o;
        break;
      case Variant::BlockBomb:
        rc.b_block_bomb = o;
        break;
      case Variant::Breaker:
        rc.b_breaker = o;
        buildMyLevelsButton(s, *o, tile.size);
        break;
    }
  }
}

void buildModeButton(eng::Screen& s, Built& b) {
  ButtonLook look{"button_grey", kModeButtonSize, "MODE: CLASSIC",
                  0.62f,         "icon_options",  {-2.85f, 0},
                  1.1f,          {0.45f, 0}};
  // The OK button inside the difficulty panel has the same component type, under a different
  // object name.
  auto* btn =
      ui::button<B_Mode_Menu_Open_Close>(s, nullptr, "b_mode_menu_gr", kModeButtonPos, look, kBase);
  b.resolution->b_mode = &btn->object();
  // Gives the start controller the caption itself, so the text can be changed later. The lookup
  // relies on the button's caption object being called "label".
  b.start->Mode_Button_Text = btn->object().findChild("label")->getComponent<eng::TextLabel>();
  // A link, coloured like the terms panel's links: grey would read as switched off.
  ButtonLook policy{"button_blue", kPolicyButtonSize, "PRIVACY POLICY", 0.42f};
  // B_Terms also serves the four buttons of the terms panel. This one is b_privacy_gr while the
  // panel's privacy link is b_privacy_app_gr, so the object names tell the two apart.
  b.resolution->b_policy =
      &ui::button<B_Terms>(s, nullptr, "b_privacy_gr", kPolicyButtonPos, policy, kBase)->object();
}

// The row moves as one object with the layout bands.
void buildExtrasRow(eng::Screen& s, Built& b) {
  eng::Object* row = s.createObject("extras_row");
  // The two buttons are placed relative to this object, which is why their own y is 0.
  row->localPosition = {0, kExtrasRowY, kBase.z};
  ButtonLook help{"button_purple", kExtrasButtonSize, "HOW TO PLAY", kExtrasFont};
  ui::button<B_HowToPlay>(s, row, kHelpOpenName, {-kExtrasColumnX, 0}, help, kBase);
  ButtonLook scores{"button_orange", kExtrasButtonSize, "TOP 10", kExtrasFont};
  // B_ScoreBoard chooses its action by comparing its object's name, so this button opens the board
  // only because it is called kScoresOpenName.
  ui::button<B_ScoreBoard>(s, row, kScoresOpenName, {kExtrasColumnX, 0}, scores, kBase);
  b.resolution->b_extras = row;
}

// Panels over the whole start screen, on a UI layer of their own.
void buildOverlays(eng::Screen& s) {
  eng::Object* canvas = s.createObject("ui_canvas");
  canvas->addComponent<eng::Canvas>();
  buildHowToPlay(s, canvas);
  // Creates little more than a hidden root here; the score board builds its contents when it is
  // first opened.
  buildScoreBoard(s, canvas);
}

// Takes the line heights from GameMode's marker positions, so a line and the marker that points at
// it cannot drift apart. The finished pieces go to two owners: the marker to GameMode, the panel
// to the start controller.
void buildModeMenu(eng::Screen& s, Built& b) {
  eng::Object* menu = ui::modal(s, "mode_menu", kModePanelPos, kModePanelSize, kModeMenu, false);
  // Depth 0 because the content is placed relative to the menu, which already carries the layer's
  // depth; the order is one above the panel's 10.
  const Layer content{0, kModeMenu.order + 1};
  ui::text(s, menu, "mode_menu_title", "DIFFICULTY", ui::child({0, kModeTitleY}), kModeTitleFont,
           kInk, content.order)
      ->maxWidth = kPanelTextRoom;
  for (const ModeLine& line : kModeLines) {
    // Reads the field named by the table entry from the GameMode created earlier, so changing that
    // field's default moves the line too.
    const float y = (b.gameMode->*line.marker).y;
    ButtonLook look{line.colour, kModeLineSize, line.caption, 0.8f, "", {}, 0, {kModeLineTextX, 0}};
    ui::button<B_Mode_Classic_Easy_Hard>(s, menu, line.name, {0, y}, look, content);
  }
  ButtonLook close{"button_green", kModeCloseSize, "OK", 0.8f};
  ui::button<B_Mode_Menu_Open_Close>(s, menu, "b_close_mode_menu_gr", kModeClosePos, close,
                                     content);
  // Two orders above the lines' own, so the marker is drawn over their pictures and captions.
  eng::Object* marker = ui::picture(s, menu, "marker", "marker", ui::child({}), kModeMarkerSize, {},
                                    content.order + 3);
  b.gameMode->GameMode_marker = marker;
  // Moves the marker from the menu's origin to GameMode's starting position, so it has a defined
  // place before a difficulty is chosen.
  marker->setPosition(b.gameMode->Marker_Position_Spawn);
  b.start->Mode_Menu = menu;
}

void buildTermsMenu(eng::Screen& s, Built& b) {
  eng::Object* menu = ui::modal(s, "terms_menu", kTermsPanelPos, kTermsPanelSize, kPrompt, false);
  const Layer content{0, kPrompt.order + 1};
  ui::text(s, menu, "terms_title", "WELCOME!", ui::child({0, kTermsTitleY}), 1.05f, kInk,
           content.order);
  ui::text(s, menu, "terms_text",
           "Morvane is free to play because it shows ads, and those ads are never "
           "personalised.\n\nBefore you play, please read our Terms of Use and "
           "Privacy Policy and tap I AGREE to accept them.",
           ui::child({0, kTermsTextY}), 0.47f, kSoftInk, content.order)
      ->wrapWidth = kTermsWrap;
  struct Link {
    const char* name;
    const char* caption;
    const char* colour;
  };
  const Link links[] = {{"b_terms_of_use_gr", "TERMS OF USE", "button_blue"},
                        {"b_privacy_app_gr", "PRIVACY POLICY", "button_blue"},
                        {"b_partner_data_gr", "HOW PARTNERS USE DATA", "button_blue"}};
  // The index reads links and kLinkButtonY together, so a new link needs a new height as well, or
  // the read runs past the end of the heights.
  for (size_t i = 0; i < std::size(links); ++i) {
    ButtonLook look{links[i].colour, kLinkButtonSize, links[i].caption, 0.46f};
    ui::button<B_Terms>(s, menu, links[i].name, {0, kLinkButtonY[i]}, look, content);
  }
  ButtonLook agree{"button_green", kAgreeSize, "I AGREE", 0.85f,
                   "icon_check",   {-2.6f, 0}, 1.2f,      {0.5f, 0}};
  // The same component type as the links above; b_agree_gr is what marks it as the accepting
  // button.
  ui::button<B_Terms>(s, menu, "b_agree_gr", kAgreePos, agree, content);
  b.start->Start_Game_Terms_Menu = menu;
}

// Shares the kPrompt layer with the terms panel, so neither depth nor order would separate the two
// if both were shown at once.
void buildLoadMenu(eng::Screen& s, Built& b) {
  eng::Object* menu = ui::modal(s, "load_game_menu", kLoadPanelPos, kLoadPanelSize, kPrompt, false);
  const Layer content{0, kPrompt.order + 1};
  ui::text(s, menu, "load_game_title", "CONTINUE YOUR SAVED", ui::child({0, kLoadTitleY}), 0.6f,
           kSoftInk, content.order);
  // Left empty here and handed to the start controller. It completes the sentence the title
  // begins, "CONTINUE YOUR SAVED".
  b.start->Load_Game_Text = ui::text(s, menu, "load_game_text", "", ui::child({0, kLoadTextY}),
                                     0.62f, kInk, content.order);
  b.start->Load_Game_Text->wrapWidth = 8.4f;
  ButtonLook yes{"button_green", kLoadAnswerSize, "YES", 0.8f};
  ButtonLook no{"button_red", kLoadAnswerSize, "NO", 0.8f};
  // The answers are centred 2.2 to either side and are 3.9 wide, which leaves 0.5 between them
  // against a mistaken tap.
  ui::button<B_Load_Yes_No>(s, menu, "b_load_menu_yes_gr", {-kLoadAnswerX, kLoadAnswerY}, yes,
                            content);
  ui::button<B_Load_Yes_No>(s, menu, "b_load_menu_no_gr", {kLoadAnswerX, kLoadAnswerY}, no,
                            content);
  b.start->Load_Game_Menu = menu;
}

// Builds the age question on the topmost modal layer and gives the age controller the panel, the
// input and the warning it works with.
void buildAgeMenu(eng::Screen& s, Built& b) {
  eng::Object* menu = ui::modal(s, "age_menu", kAgePanelPos, kAgePanelSize, kAgeMenu, false);
  const int order = kAgeMenu.order + 1;
  ui::text(s, menu, "age_title", "HOW OLD ARE YOU?", ui::child({0, kAgeTitleY}), 0.78f, kInk, order)
      ->maxWidth = kPanelTextRoom;
  ui::text(s, menu, "age_hint", "Type your age, then tap OK", ui::child({0, kAgeHintY}), 0.45f,
           kSoftInk, order);
  eng::Object* field = ui::picture(s, menu, "age_input_gr", "panel_dark", ui::child(kAgeFieldPos),
                                   kAgeFieldSize, {}, order);
  // Brings the field's collider nearer the camera than the panel it lies on, so a tap on the field
  // reaches the field.
  field->localPosition.z = -0.1f;
  field->addComponent<eng::BoxCollider>(kAgeFieldSize);
  auto* input = field->addComponent<TextInputField>();
  input->placeholder = "AGE";
  input->textColor = Color{1, 1, 1, 1};
  input->placeholderColor = Color::rgb(150, 150, 190);
  // The label starts empty and is linked to the input. ui::kInk is the kit's colour, not the kInk
  // of this screen; the white meant for typed text is given separately in textColor.
  input->label = ui::text(s, field, "age_input_text", "", ui::child({}), 1.1f, ui::kInk, order + 1);
  // The limits appear here as plain text, so this wording has to change together with the check on
  // the age.
  eng::TextLabel* warning = ui::text(s, menu, "age_warning", "Please enter an age from 3 to 99",
                                     ui::child({0, kAgeWarningY}), 0.44f, kWarning, order);
  warning->wrapWidth = 8.6f;
  // Only the warning's object is switched off, so the label keeps its text and showing it again
  // takes a single setActive.
  warning->object().setActive(false);
  ButtonLook ok{"button_green", kAgeOkSize, "OK", 0.8f};
  ui::button<B_Age_Ok>(s, menu, "b_age_ok_gr", kAgeOkPos, ok, {0, order});
  b.age->AgeMenu = menu;
  b.age->AgeMenu_InputField = input;
  b.age->AgeMenu_WarningText = warning;
}

}  // namespace

void buildMainMenu(eng::Screen& s) {
  Built b = buildControllers(s);
  buildBackdrop(s, b);
  buildPlayButtons(s, b);
  buildModeButton(s, b);
  buildExtrasRow(s, b);
  buildModeMenu(s, b);
  buildTermsMenu(s, b);
  buildLoadMenu(s, b);
  buildAgeMenu(s, b);
  // Takes no Built, since nothing in the overlays is linked to a controller.
  buildOverlays(s);
}

void registerScreens(eng::Registry& registry) {
  // Passes the builder function and not a built screen, so registering creates no objects.
  registry.addScreen("MainMenu", buildMainMenu);
}

}  // namespace shell
