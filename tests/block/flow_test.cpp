// Game flow: the end of a game and its hand-over to "GameOver", the new-best
// sign, saving and banners around app interruptions, the options menu's
// Block branch and the layout by aspect ratio.

#include "ads/ad_controller.h"
#include "engine/settings.h"
#include "mode/variants.h"
#include "screens/options_menu.h"
#include "tests/block/block_world.h"
#include "tests/support/scripted_ad_sdk.h"

namespace block_test {
namespace {

using block::BlockInGame;

// Leaves the game no place for any of its three pieces.
void noMoreMoves(BlockWorld& w) {
  auto& g = *w.game();
  w.leaveNoRoom();
  // The check runs as a routine and ends the game from there, so callers step the world before
  // they look at the flow.
  g.startRoutine(g.CheckSpawnInstances_Coroutine());
}

TEST_F(BlockTest, NoMoreMovesRunsTheGameOverSequenceIntoTheGameOverScreen) {
  BlockWorld w;
  auto& g = w.open();
  sound::SoundController::isSound = true;
  progress(g).score = 345;
  // Writes a save first, so that its removal at the end of the game can be seen.
  g.SaveFile();
  ASSERT_TRUE(w.engine().data().exists(savePath(g)));
  noMoreMoves(w);
  w.step();
  EXPECT_FALSE(flow(g).BlockInGame_bool);
  EXPECT_TRUE(flow(g).GameOver_No_More_Moves_Bool);
  EXPECT_TRUE(g.overlay.blocker->activeSelf());
  EXPECT_EQ(w.engine().settings().getInt(mode::keys::ScoreTmp), 345);
  EXPECT_FALSE(w.engine().data().exists(savePath(g)));
  g.SaveFile();  // saving after the end does nothing
  EXPECT_FALSE(w.engine().data().exists(savePath(g)));
  // Sign and sound at 1.5 s, black cover at 4 s, sign hidden at 8 s, hand-over at 10.25 s.
  const double end = w.screen().clock();
  // Runs up to t seconds after the end, not for t seconds: at(1.6) after at(1.4) adds about 0.2 s.
  // Working from the screen clock keeps the overshoot of single waits from adding up.
  auto at = [&](double t) { w.seconds(end + t - w.screen().clock()); };
  at(1.4);
  EXPECT_FALSE(g.sign_no_more_moves->activeSelf());
  at(1.6);
  EXPECT_TRUE(g.sign_no_more_moves->activeSelf());
  EXPECT_FALSE(g.sign_bomb_blow->activeSelf());
  EXPECT_EQ(w.countSound("GameOver"), 1);
  at(3.9);
  EXPECT_FALSE(g.overlay.fade->activeSelf());
  at(4.1);
  EXPECT_TRUE(g.overlay.fade->activeSelf());
  at(7.9);
  EXPECT_TRUE(g.sign_no_more_moves->activeSelf());
  at(8.1);
  EXPECT_FALSE(g.sign_no_more_moves->activeSelf());
  at(10.15);
  EXPECT_EQ(w.screen().name(), "BlockGame");
  at(10.35);
  EXPECT_EQ(w.screen().name(), "GameOver");
}

TEST_F(BlockTest, NewBestSignShowsOnceAfterTheScorePassesAStoredBest) {
  // With a stored best of 0 the score of 505 passes it too, yet no sign may show; with 500 the
  // sign appears between 0.45 and 0.55 s after the score changes and is gone 4 s later.
  for (int best : {0, 500}) {
    BlockWorld w;
    w.engine().settings().setInt("BlockHiScore", best);
    auto& g = w.open();
    EXPECT_EQ(hud(g).hiScoreHud->getComponent<eng::TextLabel>()->text, std::to_string(best));
    progress(g).score = 490;
    // With no rows counted, UpdateScore adds just the 15 of a plain placement: 490 + 15 = 505,
    // which is over 500.
    board(g).numberOfRowsThisTurn = 0;
    g.UpdateScore();  // 505
    w.seconds(0.45);
    EXPECT_FALSE(g.overlay.newBestSign->activeSelf());
    w.seconds(0.1);
    EXPECT_EQ(g.overlay.newBestSign->activeSelf(), best != 0);
    w.seconds(4.0);
    EXPECT_FALSE(g.overlay.newBestSign->activeSelf());
    g.UpdateScore();
    w.seconds(1);
    EXPECT_FALSE(g.overlay.newBestSign->activeSelf()) << "once per game";
  }
}

TEST_F(BlockTest, PauseAndFocusLossSaveOnlyAfterTheFirstSecondOfPlay) {
  struct Case {
    eng::InputEvent::Type event;
    double after;
    bool saved;
  };
  const Case cases[] = {{eng::InputEvent::Type::AppPause, 0.5, false},
                        {eng::InputEvent::Type::AppPause, 1.5, true},
                        {eng::InputEvent::Type::FocusLost, 0.5, false},
                        {eng::InputEvent::Type::FocusLost, 1.5, true}};
  for (const Case& c : cases) {
    BlockWorld w;
    auto& g = w.open();
    w.seconds(c.after);
    w.world.host->app(c.event);
    w.step();
    EXPECT_EQ(w.engine().data().exists(savePath(g)), c.saved);
    const std::string key = "File_Save_DateTime_block_classic";
    EXPECT_EQ(!w.engine().settings().getString(key).empty(), c.saved);
    if (c.saved) {
      // The setting keeps the write time of the save file as text, so the two match only if both
      // belong to the same save.
      EXPECT_EQ(w.engine().settings().getString(key), w.engine().data().lastWriteText(savePath(g)));
    }
  }
}

TEST_F(BlockTest, OptionsMenuCoversTheGameAndHomeSavesForResuming) {
  BlockWorld w;
  auto& g = w.open();
  w.seconds(7);
  auto* piece = w.setPiece(1, "BL_Tet_I_1");
  w.drag(piece, {2, 2});
  ASSERT_TRUE(w.world.host->tap(screens::kOptionsButtonName));
  w.step();
  EXPECT_TRUE(g.overlay.menu->activeSelf());
  EXPECT_FLOAT_EQ(w.engine().time().timeScale, 1) << "Block does not freeze";
  ASSERT_TRUE(w.world.host->tap(screens::kRetryButtonName));
  w.step();
  EXPECT_FALSE(g.overlay.menu->activeSelf());
  EXPECT_EQ(progress(g).score, 0);
  EXPECT_TRUE(g.boardCells().empty());
  w.step(10);
  EXPECT_EQ(g.offeredPieces().size(), 3u);

  piece = w.setPiece(2, "BL_Tet_O");
  w.drag(piece, {5, 5});
  ASSERT_TRUE(w.world.host->tap(screens::kOptionsButtonName));
  w.step();
  // Taken while the game is still open: savePath reads it from g, which must not be used once Home
  // has opened the main menu.
  const std::string path = savePath(g);
  ASSERT_TRUE(w.world.host->tap(screens::kHomeButtonName));
  w.step(2);
  EXPECT_EQ(w.screen().name(), "MainMenu");
  EXPECT_TRUE(w.engine().data().exists(path));
}

TEST_F(BlockTest, GainingFocusShowsTheBannerOnlyAfterFiveFittingPlaces) {
  for (int moves : {5, 6}) {
    BlockWorld w;
    testing_support::ScriptedAdSdk sdk;
    w.engine().setAdSdk(&sdk);
    auto& g = w.open();
    w.seconds(1.5);  // the banner is asked for 1 s after the first frame
    auto* ads = w.screen().findComponent<ads::AdController>();
    ASSERT_TRUE(ads->bannerV);
    // Hidden first, so that the state of the banner at the end shows what the focus event did.
    ads->HideBannerV();
    // The count is set by hand to either side of the limit: 5 keeps the banner hidden, 6 brings it
    // back.
    offer(g).movesCount = moves;
    w.world.host->app(eng::InputEvent::Type::FocusGained);
    w.seconds(0.5);
    EXPECT_EQ(ads->bannerV->hiddenByApp(), moves <= 5);
    // The local sdk is declared after w and so destroyed before it; closing the screen here ends
    // the screen's use of it while it still exists.
    w.engine().closeScreen();
  }
}

TEST_F(BlockTest, LayoutFollowsTheAspectRatio) {
  struct Case {
    eng::Display display;
    float halfHeight, slotY, optionsDx, trayDy;
  };
  // The values optionsDx and trayDy are offsets from the 540 by 960 layout, so its own row has 0
  // for both. The tray moves with the slots: for 1080 by 2160, -3.75 - (-3.2) = -0.55.
  const Case cases[] = {{{1080, 2160}, 11, -3.75f, -24, -0.55f},
                        {{1080, 2340}, 12, -4.45f, -43, -1.25f},
                        {{1536, 2048}, 10, -3.2f, 37, 0},
                        {{540, 960}, 10, -3.2f, 0, 0}};
  for (const Case& c : cases) {
    BlockWorld reference(1, {540, 960});
    reference.open();
    const eng::Vec3 button = reference.screen().find(screens::kOptionsButtonName)->localPosition;
    BlockWorld w(1, c.display);
    auto& g = w.open();
    EXPECT_FLOAT_EQ(w.screen().camera().halfHeight, c.halfHeight);
    EXPECT_FLOAT_EQ(offer(g).SpawnTetrominoPosition_01.y, c.slotY);
    EXPECT_FLOAT_EQ(offer(g).SpawnTetrominoPosition_03.y, c.slotY);
    EXPECT_FLOAT_EQ(offer(g).SpawnTetrominoPosition_02.x, 4.5f);
    EXPECT_FLOAT_EQ(g.overlay.optionsButton->localPosition.x - button.x, c.optionsDx);
    EXPECT_NEAR(hud(g).bottom_gr->position().y - (-3.2f), c.trayDy, 1e-5);
  }
}

// The menu opened in the frame before the game ends, the same frame or the
// frame after: the end closes it and "GameOver" follows.
TEST_F(BlockTest, OptionsMenuOpenedAroundTheEndStillReachesGameOver) {
  // Measured in a first run, in frames after noMoreMoves, and reused below, since a world set up
  // the same way ends in the same frame. The limit of 60 stops the loop if the game does not end.
  int endFrame = 0;
  {
    BlockWorld w;
    auto& g = w.open();
    noMoreMoves(w);
    while (flow(g).BlockInGame_bool && endFrame < 60) w.step(), ++endFrame;
    ASSERT_FALSE(flow(g).BlockInGame_bool);
  }
  for (int offset : {-1, 0, 1}) {
    BlockWorld w;
    auto& g = w.open();
    // Runs exactly one frame per call, with Escape pressed for it or not, so calls can be counted
    // as frames.
    auto escapeIn = [&](bool now) {
      if (now) w.world.host->key(eng::Key::Escape, true);
      w.step();
      w.world.host->key(eng::Key::Escape, false);
    };
    // If the game ends in frame 1, offset -1 gives frame 0, which the loop below never reaches, so
    // Escape goes in before the room is taken away.
    if (endFrame + offset < 1) escapeIn(true);  // the frame before the one that ends it
    noMoreMoves(w);
    // Goes one frame past the end so that offset 1 is reached as well.
    for (int frame = 1; frame <= endFrame + 1; ++frame) escapeIn(frame == endFrame + offset);
    ASSERT_FALSE(flow(g).BlockInGame_bool) << offset;
    EXPECT_FALSE(g.overlay.menu->activeSelf()) << offset;
    w.seconds(10.4);
    EXPECT_EQ(w.screen().name(), "GameOver") << offset;
  }
}

}  // namespace
}  // namespace block_test
