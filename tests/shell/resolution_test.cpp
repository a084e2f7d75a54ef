// Aspect-ratio bands and the layout moves of the start and game-over screens.

#include <gtest/gtest.h>

#include "shell/resolution_band.h"
#include "shell/resolution_controller_in_game_over.h"
#include "shell/resolution_controller_in_start.h"
#include "tests/shell/main_menu_fixture.h"

namespace {

using shell::ResolutionBand;

struct BandCase {
  int width, height;
  ResolutionBand band;
};

class Bands : public ::testing::TestWithParam<BandCase> {};

TEST_P(Bands, CutPointsBelongToTheBandAbove) {
  const BandCase& c = GetParam();
  EXPECT_EQ(shell::resolutionBand(static_cast<float>(c.width) / static_cast<float>(c.height)),
            c.band)
      << c.width << "x" << c.height;
}

INSTANTIATE_TEST_SUITE_P(Examples, Bands,
                         ::testing::Values(BandCase{1080, 1920, ResolutionBand::Normal},
                                           BandCase{1080, 2160, ResolutionBand::Tall},  // 0.5
                                           BandCase{1080, 2340, ResolutionBand::VeryTall},
                                           BandCase{1536, 2048, ResolutionBand::Wide},
                                           BandCase{1100, 2000, ResolutionBand::Normal},  // 0.55
                                           BandCase{1300, 2000, ResolutionBand::Wide},    // 0.65
                                           BandCase{1099, 2000, ResolutionBand::Tall}));

struct StartCase {
  eng::Display display;
  float halfHeight;
  float titleMove, breakerMove, policyMove;
};

class StartLayout : public shell_test::MainMenuTest,
                    public ::testing::WithParamInterface<StartCase> {};

// Designed positions come from a normal-band build of the same screen.
TEST_P(StartLayout, MovesOnceByTheBandsOffsets) {
  const StartCase& c = GetParam();
  launch(1.0, {1080, 1920});
  open();
  const float titleY = screen().find("title")->position().y;
  const float breakerY = screen().find("b_play_breaker_gr")->position().y;
  const float policyY = screen().find("b_privacy_gr")->position().y;
  const float modeY = screen().find("b_mode_menu_gr")->position().y;
  const float normalHalfHeight = screen().camera().halfHeight;

  launch(1.0, c.display);
  open();
  EXPECT_FLOAT_EQ(screen().camera().halfHeight,
                  c.halfHeight == 0 ? normalHalfHeight : c.halfHeight);
  EXPECT_NEAR(screen().find("title")->position().y - titleY, c.titleMove, 1e-5);
  EXPECT_NEAR(screen().find("b_play_breaker_gr")->position().y - breakerY, c.breakerMove, 1e-5);
  EXPECT_NEAR(screen().find("b_privacy_gr")->position().y - policyY, c.policyMove, 1e-5);
  auto* rc = screen().findComponent<shell::ResolutionControllerInStart>();
  rc->ChangeResolution();  // applied once only
  EXPECT_NEAR(screen().find("title")->position().y - titleY, c.titleMove, 1e-5);
  if (c.halfHeight == 12) {
    EXPECT_NEAR(screen().find("b_mode_menu_gr")->position().y - modeY, -0.3f, 1e-5);
  }
}

INSTANTIATE_TEST_SUITE_P(Displays, StartLayout,
                         ::testing::Values(StartCase{{1080, 1920}, 0, 0, 0, 0},
                                           StartCase{{1100, 2000}, 0, 0, 0, 0},
                                           StartCase{{1536, 2048}, 0, 0, 0, 0},
                                           StartCase{{1080, 2160}, 11, 0.6f, -0.2f, -0.7f},
                                           StartCase{{1080, 2340}, 12, 1.4f, 0.5f, -1.4f}));

struct GameOverCase {
  eng::Display display;
  float halfHeight, title, retry, share;
};

class GameOverLayout : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(GameOverLayout, TitleUpButtonsDown) {
  const GameOverCase& c = GetParam();
  testing_support::TestWorld world({}, c.display);
  world.open("GameOver", [](eng::Screen& s) {
    s.camera().halfHeight = 10;
    auto* rc = s.createObject("ResolutionController")
                   ->addComponent<shell::ResolutionControllerInGameOver>();
    rc->titleGameOver = s.createObject("title");
    rc->b_retry = s.createObject("retry");
    rc->b_rate = s.createObject("rate");
    rc->b_mainMenu = s.createObject("menu");
    rc->b_share = s.createObject("share");
    for (eng::Object* o : {rc->titleGameOver.get(), rc->b_retry.get(), rc->b_share.get()})
      o->localPosition = {1.5f, 2.0f, -1.0f};
  });
  eng::Screen& s = world.screen();
  EXPECT_FLOAT_EQ(s.camera().halfHeight, c.halfHeight);
  EXPECT_NEAR(s.find("title")->position().y, 2.0f + c.title, 1e-5);
  EXPECT_NEAR(s.find("retry")->position().y, 2.0f + c.retry, 1e-5);
  EXPECT_NEAR(s.find("share")->position().y, 2.0f + c.share, 1e-5);
  EXPECT_FLOAT_EQ(s.find("retry")->position().x, 1.5f);
  EXPECT_FLOAT_EQ(s.find("retry")->position().z, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Displays, GameOverLayout,
                         ::testing::Values(GameOverCase{{1080, 1920}, 10, 0, 0, 0},
                                           GameOverCase{{1536, 2048}, 10, 0, 0, 0},
                                           GameOverCase{{1080, 2160}, 11, 0.65f, -0.45f, -0.55f},
                                           GameOverCase{{1080, 2340}, 12, 1.0f, -0.8f, -1.1f}));

}  // namespace
