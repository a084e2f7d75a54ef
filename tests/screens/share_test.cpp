// The share button's text and its one-share-at-a-time guard.

#include <gtest/gtest.h>

#include <string>

#include "engine/config.h"
#include "mode/game_mode.h"
#include "mode/variants.h"
#include "screens/b_go_share.h"
#include "screens/game_over_screen.h"
#include "screens/screens.h"
#include "tests/support/test_host.h"

using mode::GameMode;
using testing_support::TestWorld;

namespace {

struct ShareWorld : ::testing::Test {
  void SetUp() override {
    screens::resetProcessState();
    screens::registerAll(w.engine->registry());
  }
  void TearDown() override { screens::resetProcessState(); }
  // The flags and scores have to be in place before this call, since the screen is opened for the
  // variant and score it finds.
  void openGameOver() {
    w.engine->openScreen("GameOver");
    w.step();
  }
  // Looked up anew on each call, because every openGameOver() builds another screen with its own
  // share component.
  screens::B_GO_Share* share() { return w.screen().findComponent<screens::B_GO_Share>(); }
  TestWorld w;
};

TEST_F(ShareWorld, BlockBombWithABestOf1520SharesExactlyThisText) {
  GameMode::Set_Block_Game_Global_State();
  // Block Bomb is a flavour of Block: both flags have to be set for its name and its own best
  // score to be used.
  GameMode::Global_Block_Bomb_Game_Bool = true;
  w.engine->settings().setInt("BlockBombHiScore", 1520);
  openGameOver();
  ASSERT_TRUE(w.host->tap(screens::kShareName));
  ASSERT_EQ(w.engine->shared().size(), 1u);
  const std::string link = eng::appConfig("link.storeWeb", eng::appConfig("link.store"));
  // With an empty link the full comparison below would still pass on a text that ends without one.
  ASSERT_FALSE(link.empty());
  // Each share is a pair: first the short heading, then the whole text, which repeats the heading
  // and adds score and link.
  EXPECT_EQ(w.engine->shared()[0].first, "I challenge you to beat my high score in Morvane");
  EXPECT_EQ(w.engine->shared()[0].second,
            "I challenge you to beat my high score in Morvane. My HiScore in Block Bomb is 1520"
            ".\nGet the Morvane app from the link below. \nCheers\n\n" +
                link);
}

TEST_F(ShareWorld, EachVariantSharesItsOwnMessageAndBestScore) {
  struct Case {
    bool vorovUv, block, breaker, bomb, match3;
    const char* key;
    const char* game;  // as the message names it
  };
  const Case cases[] = {
      {true, false, false, false, true, "VorovUvMatch3HiScore", "VorovUv Match"},
      {false, true, false, false, true, "BlockMatch3HiScore", "Block Match"},
      {false, true, false, false, false, "BlockHiScore", "Block"},
      {false, false, true, false, false, "BreakerHiScore", "Vezuz Overirad"},
  };
  // The best triples with each row, giving 7, 21, 63 and 189, so a number left over from an
  // earlier row cannot match.
  int best = 7;
  for (const auto& c : cases) {
    w.engine->settings().setInt(c.key, best);
    // All five flags are written in every row, so none stays set from the row before.
    GameMode::Global_VorovUv_Game_Bool = c.vorovUv;
    GameMode::Global_Block_Game_Bool = c.block;
    GameMode::Global_Breaker_Game_Bool = c.breaker;
    GameMode::Global_Block_Bomb_Game_Bool = c.bomb;
    GameMode::Global_Match3_Bool = c.match3;
    openGameOver();
    ASSERT_TRUE(w.host->tap(screens::kShareName));
    const std::string expected = std::string("I challenge you to beat my high score in Morvane. ") +
                                 "My HiScore in " + c.game + " is " + std::to_string(best) + ".\n";
    // The shared list grows from row to row, so the last entry is the one to check. Only its
    // beginning is compared; the link part is covered by the test above.
    EXPECT_EQ(w.engine->shared().back().second.substr(0, expected.size()), expected);
    best *= 3;
  }
}

TEST_F(ShareWorld, ANewBestIsInTheTextAndANeverScoredVariantSharesZero) {
  GameMode::Set_Breaker_Game_Global_State();
  // No best is stored for Breaker, so 4321 can only reach the text if the finished game's score is
  // taken as the new best before the text is made.
  w.engine->settings().setInt(mode::keys::ScoreTmp, 4321);
  openGameOver();
  ASSERT_TRUE(w.host->tap(screens::kShareName));
  EXPECT_NE(w.engine->shared().back().second.find("Overirad is 4321.\n"), std::string::npos);

  GameMode::Set_Block_Game_Global_State();
  // Set back to zero so that Breaker's 4321 cannot count as a score for Block.
  w.engine->settings().setInt(mode::keys::ScoreTmp, 0);
  openGameOver();
  ASSERT_TRUE(w.host->tap(screens::kShareName));
  EXPECT_NE(w.engine->shared().back().second.find("Block is 0.\n"), std::string::npos);
}

TEST_F(ShareWorld, TwoSharePressesInOneFrameShareOnce) {
  GameMode::Set_Block_Game_Global_State();
  openGameOver();
  auto* button = w.screen().find(screens::kShareName);
  const eng::Vec2 at = w.screen().toScreen(*button);
  // Both clicks are queued before the engine runs a frame, so the second one arrives while the
  // first share is still being prepared and the guard is up.
  for (int i = 0; i < 2; ++i) {
    w.engine->pushEvent({eng::InputEvent::Type::PointerDown, at});
    w.engine->pushEvent({eng::InputEvent::Type::PointerUp, at});
  }
  w.step();
  EXPECT_EQ(w.engine->shared().size(), 1u);
  EXPECT_FALSE(share()->isProcessing);

  // The guard lasts only until the share is handed over: the next frame shares again.
  ASSERT_TRUE(w.host->tap(screens::kShareName));
  EXPECT_EQ(w.engine->shared().size(), 2u);
}

TEST_F(ShareWorld, TheTextIsAssembledAtTheEndOfTheFrameOfTheClick) {
  GameMode::Set_Block_Game_Global_State();
  openGameOver();
  // Called directly, with no frame run in between, so the state between the click and the end of
  // its frame can be seen: guard up, nothing shared yet.
  share()->Share_Image_and_Text();
  EXPECT_TRUE(share()->isProcessing);
  share()->Share_Image_and_Text();  // ignored: one is being prepared
  EXPECT_TRUE(w.engine->shared().empty());
  w.step();
  EXPECT_EQ(w.engine->shared().size(), 1u);
  EXPECT_FALSE(share()->isProcessing);

  // A share cut short by leaving the screen holds nothing back on the next one.
  share()->Share_Image_and_Text();
  openGameOver();
  ASSERT_TRUE(w.host->tap(screens::kShareName));
  // One share comes from the first call and one from this tap. The one cut short was never
  // delivered, and its guard did not block the new screen.
  EXPECT_EQ(w.engine->shared().size(), 2u);
}

}  // namespace
