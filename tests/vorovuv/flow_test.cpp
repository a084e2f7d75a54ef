// Game flow: start attributes, new-best sign, pause on interruption, game over
// and hand-over, restarts and the layout bands.

#include <algorithm>
#include <filesystem>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/render.h"
#include "mode/mode.h"
#include "tests/vorovuv/vorovuv_world.h"

namespace vorovuv_test {
namespace {

// Both the found object and its label are dereferenced unchecked, so the name must belong to an
// existing object that carries a TextLabel.
std::string text(eng::Screen& s, const std::string& name) {
  return s.find(name, true)->getComponent<eng::TextLabel>()->text;
}

TEST_F(VorovUvTest, OpeningWithNoFlagsPlaysMatch3AtClassic) {
  // The mode flags are static members, so a value set earlier would outlive a world. After this
  // reset the three flags expected below can only come from opening the game.
  mode::GameMode::resetProcessState();
  VorovUvWorld w;
  auto& game = w.open();
  EXPECT_TRUE(mode::GameMode::Global_VorovUv_Game_Bool);
  EXPECT_TRUE(mode::GameMode::Global_Match3_Bool);
  EXPECT_TRUE(mode::GameMode::Global_Classic_Bool);
  EXPECT_EQ(text(w.screen(), "LevelMode_Text"), "CLASSIC");
  // Mode and difficulty are both part of the save file's name, which keeps the games of different
  // modes apart.
  EXPECT_EQ(savePath(game), w.world.engine->data().path("saveFile_vorovUv_match3_classic"));
  EXPECT_EQ(text(w.screen(), "levelHud"), "LEVEL  1");
  EXPECT_EQ(text(w.screen(), "speedHud"), "SPD  1");
  EXPECT_TRUE(flow(game).VorovUvInGame_bool);
}

TEST_F(VorovUvTest, HardUsesItsOwnSaveFileAndLabel) {
  // Must come before open(), which picks the label and the save file from the difficulty.
  setDifficulty(Level::Hard);
  VorovUvWorld w;
  auto& game = w.open();
  EXPECT_EQ(text(w.screen(), "LevelMode_Text"), "HARD");
  EXPECT_EQ(saveDateKey(game), "File_Save_DateTime_vorovUv_match3_hard");
  // The save file is written only once a piece is in play, so its existence can't be checked
  // straight after open().
  ASSERT_NE(w.waitForPiece(), nullptr);
  EXPECT_TRUE(std::filesystem::exists(savePath(game)));
}

TEST_F(VorovUvTest, NewBestSignOnlyWhenAStoredBestIsPassed) {
  // 0 stands for no stored best and must never raise the sign; 300 is passed by the score of 301
  // set below.
  for (int best : {0, 300}) {
    VorovUvWorld w;
    // Stored before open(), because the HUD shows the best as soon as the game is open.
    w.world.engine->settings().setInt("VorovUvMatch3HiScore", best);
    auto& game = w.open();
    EXPECT_EQ(text(w.screen(), "hiScoreHud"), std::to_string(best));
    progress(game).score = 301;
    game.CheckForShowNewHiScoreSign();
    w.seconds(0.6);
    auto* sign = w.screen().find("pozdr_NewBestScore", true);
    EXPECT_EQ(sign->activeSelf(), best != 0) << best;
    // The flag reads the other way round from the sign: false once the sign has been shown, still
    // true when there was no best to beat.
    EXPECT_EQ(flow(game).NewHiScoreSignBool, best == 0);
    w.seconds(4);
    EXPECT_FALSE(sign->activeSelf());
  }
}

TEST_F(VorovUvTest, InterruptionPausesIntoTheMenuButNotInTheFirstFifthOfASecond) {
  VorovUvWorld w;
  auto& game = w.open();
  // Sent right after opening, so the one step that handles it falls inside the first 0.2 s and
  // must not pause. The 0.3 s that follow carry the game past that limit before the second
  // interruption.
  w.world.host->app(eng::InputEvent::Type::FocusLost);
  w.step();
  EXPECT_FALSE(flow(game).isPaused);
  w.seconds(0.3);
  w.world.host->app(eng::InputEvent::Type::AppPause);
  w.step();
  EXPECT_TRUE(flow(game).isPaused);
  EXPECT_EQ(w.world.engine->time().timeScale, 0);
  EXPECT_TRUE(game.overlay.menu->activeSelf());
  // With timeScale at 0 the screen clock stands still, so the comparison below can be exact.
  // Resume and regained focus alone must not start it again; closing the menu does.
  const double clock = w.screen().clock();
  w.world.host->app(eng::InputEvent::Type::AppResume);
  w.world.host->app(eng::InputEvent::Type::FocusGained);
  w.seconds(1);
  EXPECT_EQ(w.screen().clock(), clock);  // frozen until the menu closes
  game.Options_Menu_Close();
  w.seconds(0.5);
  EXPECT_GT(w.screen().clock(), clock);
}

// Fills the spawn area so that the first piece has no room, then follows the end sequence by time.
// The waits add up from the end of the game: 1.6 s for the sign, 4.1 s for the fade, 10.2 s still
// on the old screen and 10.3 s on the new one, which brackets the 10.25 s of the hand-over.
TEST_F(VorovUvTest, BlockedSpawnEndsTheGameWithoutASaveAndHandsOverAfterTenAndAQuarterSeconds) {
  VorovUvWorld w;
  auto& game = w.open();
  // Covers columns 2 to 7 of rows 0 to 2, around the spawn origin at (4, 0). Side by side cells
  // differ in x + y by one, so they never share a colour and no group can form: (2,0) gets 3,
  // while (3,0) and (2,1) get 4.
  for (int x = 2; x < 8; ++x)
    for (int y = 0; y < 3; ++y) w.addCell(x, y, 1 + (x + y) % 4);
  progress(game).score = 1234;
  // Clears away a file that may already exist, so that one found after the end must have been
  // written by the blocked spawn. Removing a missing file is no error.
  std::filesystem::remove(savePath(game));
  // The limit of 60 frames turns a game that never ends into a failed assertion instead of an
  // endless loop.
  int frames = 0;
  while (flow(game).VorovUvInGame_bool && frames < 60) w.step(), ++frames;
  ASSERT_FALSE(flow(game).VorovUvInGame_bool);
  EXPECT_FALSE(std::filesystem::exists(savePath(game)));
  // The final score leaves the game screen through this setting.
  EXPECT_EQ(w.world.engine->settings().getInt("ScoreTmp"), 1234);
  EXPECT_TRUE(w.screen().find("zaglushka_For_All_UI")->activeSelf());
  w.seconds(1.6);
  EXPECT_TRUE(w.screen().find("sign_no_more_moves")->activeSelf());
  w.seconds(2.5);
  EXPECT_TRUE(w.screen().find("blackFade")->activeSelf());
  w.seconds(10.2 - 4.1);
  EXPECT_EQ(w.screen().name(), "VorovUvGame");
  w.seconds(0.1);
  EXPECT_EQ(w.screen().name(), "GameOver");
}

TEST_F(VorovUvTest, GameOverDeletesTheFileButKeepsItsDate) {
  VorovUvWorld w;
  auto& game = w.open();
  ASSERT_NE(w.waitForPiece(), nullptr);
  ASSERT_TRUE(std::filesystem::exists(savePath(game)));
  // Read before the end for the comparison afterwards. The check that it isn't empty matters,
  // since two empty strings would also compare equal.
  const std::string date = w.world.engine->settings().getString(saveDateKey(game));
  EXPECT_FALSE(date.empty());
  game.GameOver();
  EXPECT_FALSE(std::filesystem::exists(savePath(game)));
  EXPECT_EQ(w.world.engine->settings().getString(saveDateKey(game)), date);
}

// Restarts at four different distances from a landing, in one world, so each round begins from the
// game that the previous restart left behind.
TEST_F(VorovUvTest, RestartDuringTheChainNeverLeavesTwoPiecesInTheWell) {
  VorovUvWorld w;
  auto& game = w.open();
  for (int delay : {1, 20, 40, 70}) {
    auto* t = w.waitForPiece();
    ASSERT_NE(t, nullptr);
    // Four cells of one colour form a group, which gives the chain something to remove when the
    // restart cuts in.
    for (int x = 0; x < 4; ++x) w.addCell(x, 13, 2);
    t->object().localPosition.y = 12;
    t->movedImmediateVertical = false;
    t->MoveUp();
    w.step(delay);
    game.RestartGame();
    // 200 frames leave time for a chain step that survived the restart to spawn its own piece,
    // which would show up as a second one.
    for (int f = 0; f < 200; ++f) {
      w.step();
      int pieces = 0;
      // A destroyed piece can still be listed among the children, so only live ones count.
      for (auto* p : well(game).tetromino_Falling_gr->children()) pieces += !p->destroyed();
      ASSERT_LE(pieces, 1) << delay;
    }
    EXPECT_EQ(progress(game).score, 0);
    EXPECT_TRUE(game.stackCells().empty());
  }
}

// One display with the camera half height and the y of "bottom_gr" expected for it. Height over
// width decides: 960/540 (1.78) and 2048/1536 (1.33) both keep 10 and 0, 2160/1080 (2.0) gives 11
// and -0.9, and 2340/1080 (2.17) gives 12 and -1.0.
struct Band {
  eng::Display display;
  float halfHeight;
  float bottomDy;
};

TEST_F(VorovUvTest, LayoutFollowsTheAspectRatioBands) {
  for (Band b : {Band{{540, 960}, 10, 0}, Band{{1080, 2160}, 11, -0.9f},
                 Band{{1080, 2340}, 12, -1.0f}, Band{{1536, 2048}, 10, 0}}) {
    VorovUvWorld w(1, b.display);
    w.open();
    EXPECT_EQ(w.screen().camera().halfHeight, b.halfHeight) << b.display.width;
    EXPECT_FLOAT_EQ(w.screen().find("bottom_gr")->position().y, b.bottomDy) << b.display.width;
  }
}

// The preview box (world) sits between the score panel and the options button
// (canvas) in every band, and the end-of-game fade darkens the options button
// while the signs and the menu draw over it.
TEST_F(VorovUvTest, PreviewBoxClearOfPanelAndOptionsButtonInEveryBand) {
  for (eng::Display d : {eng::Display{540, 960}, eng::Display{1080, 2160}, eng::Display{1080, 2340},
                         eng::Display{1536, 2048}, eng::Display{720, 1280}}) {
    VorovUvWorld w(1, d);
    w.open();
    eng::Screen& s = w.screen();
    auto* frame = s.find("preview_frame");
    const auto* frameSprite = frame->getComponent<eng::SpriteRenderer>();
    // The preview box is sized in world units and the button and panel in canvas units. Each width
    // is multiplied by its own scale, so that all the edges below are in screen pixels and can be
    // compared.
    const float ppu = eng::pixelsPerUnit(s.camera(), d);
    const float frameLeft = s.toScreen(*frame).x - frameSprite->size.x * 0.5f * ppu;
    const float frameRight = s.toScreen(*frame).x + frameSprite->size.x * 0.5f * ppu;
    const float cs = eng::canvasScale(d);
    auto* button = s.find("b_options_menu_gr");
    const float buttonLeft =
        s.toScreen(*button).x - button->getComponent<eng::BoxCollider>()->size.x * 0.5f * cs;
    auto* panel = s.find("scoreUI_gr");
    // The sprite's size leaves out the object's own scaling, so the panel's half width also takes
    // its lossyScale.
    const float panelRight =
        s.toScreen(*panel).x +
        panel->getComponent<eng::SpriteRenderer>()->size.x * 0.5f * panel->lossyScale().x * cs;
    EXPECT_LT(frameRight, buttonLeft) << d.width << "x" << d.height;
    EXPECT_LT(panelRight, frameLeft) << d.width << "x" << d.height;
  }
}

TEST_F(VorovUvTest, FadeCoversTheOptionsButtonAndTheMenuDrawsLast) {
  VorovUvWorld w;
  w.open();
  auto* canvas = w.screen().find("Canvas");
  const auto children = canvas->children();
  // Gives the position among the canvas's direct children, or -1 if the name isn't there. Later
  // children draw over earlier ones, so a larger index means further in front.
  auto at = [&](const std::string& name) {
    for (size_t i = 0; i < children.size(); ++i)
      if (children[i]->name == name) return static_cast<int>(i);
    return -1;
  };
  auto* game = w.game();
  EXPECT_LT(at(game->overlay.optionsButton->name), at("blackFade"));
  EXPECT_LT(at("blackFade"), at("sign_no_more_moves"));
  EXPECT_LT(at("pozdr_NewBestScore"), at(game->overlay.menu->name));
  EXPECT_LT(at("sign_no_more_moves"), at(game->overlay.menu->name));
  // This object comes after even the menu, so a child appended to the canvas behind it breaks the
  // expectation.
  EXPECT_EQ(at("zaglushka_For_All_UI"), static_cast<int>(children.size()) - 1);
}

// The menu opened in the frame before the end, the same frame or the frame
// after: the end closes it and unfreezes the game, and "GameOver" follows.
TEST_F(VorovUvTest, OptionsMenuOpenedAroundTheEndStillReachesGameOver) {
  auto blockSpawn = [](VorovUvWorld& w) {
    for (int x = 2; x < 8; ++x)
      for (int y = 0; y < 3; ++y) w.addCell(x, y, 1 + (x + y) % 4);
  };
  // A first run without input finds the frame in which the game ends. The runs below repeat the
  // same set-up and time the key press against it, so both must stay identical up to the press.
  int endFrame = 0;
  {
    VorovUvWorld w;
    auto& game = w.open();
    blockSpawn(w);
    while (flow(game).VorovUvInGame_bool && endFrame < 60) w.step(), ++endFrame;
    ASSERT_FALSE(flow(game).VorovUvInGame_bool);
  }
  for (int offset : {-1, 0, 1}) {
    VorovUvWorld w;
    auto& game = w.open();
    blockSpawn(w);
    // Runs one frame past the end so that the offset of 1 is covered too. With an end at frame 12,
    // the key goes down before frame 11, 12 or 13.
    for (int frame = 1; frame <= endFrame + 1; ++frame) {
      if (frame == endFrame + offset) w.world.host->key(eng::Key::Escape, true);
      w.step();
      // Released straight after the step, so that the key is down for a single frame.
      w.world.host->key(eng::Key::Escape, false);
      // Proves that the early press did open the menu; otherwise finding it closed later would say
      // nothing.
      if (offset < 0 && frame == endFrame - 1) {
        EXPECT_TRUE(game.overlay.menu->activeSelf()) << "the menu opened before the end";
      }
    }
    ASSERT_FALSE(flow(game).VorovUvInGame_bool) << offset;
    EXPECT_FALSE(game.overlay.menu->activeSelf()) << offset;
    EXPECT_FALSE(flow(game).isPaused) << offset;
    EXPECT_EQ(w.world.engine->time().timeScale, 1) << offset;
    // Just beyond the 10.25 s of the hand-over, which can only be reached if the game's time is
    // running again.
    w.seconds(10.4);
    EXPECT_EQ(w.screen().name(), "GameOver") << offset;
  }
}

}  // namespace
}  // namespace vorovuv_test

namespace vorovuv_test {
namespace {

// What on the screen would draw something (a sprite, a letter, a particle)
// at the warm-up copies' depth, out of the well's plane.
int drawnWarmUpParts(eng::Screen& s) {
  int drawn = 0;
  s.forEachObject([&](eng::Object& o) {
    // Hidden objects draw nothing, and a z of 10 singles out the copies.
    if (!o.activeInHierarchy() || o.position().z != 10) return;
    for (const auto& c : o.components()) {
      if (auto* r = dynamic_cast<eng::SpriteRenderer*>(c.get()))
        drawn += !r->sprite.empty() && r->color.a > 0;
      if (auto* t = dynamic_cast<eng::TextLabel*>(c.get())) drawn += !t->text.empty();
      // A burst counts only while it has particles and a start colour that isn't fully
      // transparent.
      if (auto* b = dynamic_cast<eng::ParticleBurst*>(c.get()))
        drawn += b->startColor.a > 0 && !b->particles().empty();
    }
  });
  return drawn;
}

TEST_F(VorovUvTest, WarmUpAtStartAndResumeDrawsNothingAndCleansUp) {
  for (bool resume : {false, true}) {
    VorovUvWorld w;
    // The resume round first plays a game until its save file exists, then opens the same world
    // again with the load flag set.
    if (resume) {
      w.open();
      ASSERT_NE(w.waitForPiece(), nullptr);  // its first frame writes the save file
      mode::LoadGame_bool = true;
    }
    auto& g = w.open();
    (void)g;
    int madeCopies = 0;
    for (int f = 0; f < 30; ++f) {
      EXPECT_EQ(drawnWarmUpParts(w.screen()), 0) << "frame " << f << " resume " << resume;
      // Counts the copies whether they draw or not. Without this a warm-up that made none would
      // also pass the check for drawn parts.
      int here = 0;
      w.screen().forEachObject([&](eng::Object& o) { here += o.position().z == 10; });
      // The highest count of the 30 frames is kept, because the copies may already be gone by the
      // last one.
      madeCopies = std::max(madeCopies, here);
      w.step();
    }
    EXPECT_GE(madeCopies, 2) << "both copies are made";
    w.seconds(3);
    int left = 0;
    w.screen().forEachObject([&](eng::Object& o) { left += o.position().z == 10; });
    EXPECT_EQ(left, 0) << "they remove themselves as usual";
  }
}

}  // namespace
}  // namespace vorovuv_test
