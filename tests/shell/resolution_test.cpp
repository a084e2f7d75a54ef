// The layout moves of the start and game-over screens.

#include <iterator>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "layout/resolution_band.h"
#include "shell/resolution_controller_in_game_over.h"
#include "shell/resolution_controller_in_start.h"
#include "tests/shell/main_menu_fixture.h"

namespace {

using layout::ResolutionBand;

// Every object the start screen moves, with its offsets in the tall and very tall bands.
struct StartMove {
  // Must match the object's name on the built screen, because the test looks it up and uses the
  // result without a null check.
  const char* object;
  // Changes in y from the normal-band position. Normal and wide displays have no column, since
  // nothing moves there.
  float tall, veryTall;
};
// A zero is checked like any other offset: b_play_block_gr must stay put in the tall band and rise
// by 0.7 in the very tall one.
const StartMove kStartMoves[] = {
    {"title", 0.6f, 1.4f},
    {"b_play_vorovUv_match3_gr", 0.2f, 1.0f},
    {"b_play_block_match3_gr", 0.2f, 1.0f},
    {"b_play_block_gr", 0.0f, 0.7f},
    {"b_play_block_bomb_gr", 0.0f, 0.7f},
    {"b_play_breaker_gr", -0.2f, 0.5f},
    {"b_mode_menu_gr", -0.2f, -0.3f},
    {"b_privacy_gr", -0.7f, -1.4f},
};

struct StartCase {
  eng::Display display;
  ResolutionBand band;
};

// The fixture is already a gtest Test, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class StartLayout : public shell_test::MainMenuTest,
                    public ::testing::WithParamInterface<StartCase> {};

// Designed positions come from a normal-band build of the same screen.
TEST_P(StartLayout, MovesOnceByTheBandsOffsets) {
  const StartCase& c = GetParam();
  launch(1.0, {1080, 1920});
  open();
  std::vector<eng::Vec3> designed;
  // The positions are kept as copies because the next launch() destroys this world and its
  // objects.
  for (const StartMove& m : kStartMoves) designed.push_back(screen().find(m.object)->position());
  const float normalHalfHeight = screen().camera().halfHeight;

  launch(1.0, c.display);
  // No frame is stepped after opening, so the moves must already be in place when the screen has
  // been built.
  open();
  auto* rc = screen().findComponent<shell::ResolutionControllerInStart>();
  EXPECT_EQ(layout::resolutionBand(rc->aspectRatio), c.band);
  // Only the two tall bands set a half height of their own; normal and wide keep the one measured
  // on the first build.
  const float wantHalfHeight = c.band == ResolutionBand::Tall       ? 11
                               : c.band == ResolutionBand::VeryTall ? 12
                                                                    : normalHalfHeight;
  for (int pass = 0; pass < 2; ++pass) {  // a second call changes nothing
    EXPECT_FLOAT_EQ(screen().camera().halfHeight, wantHalfHeight);
    for (size_t i = 0; i < std::size(kStartMoves); ++i) {
      const StartMove& m = kStartMoves[i];
      const float move = c.band == ResolutionBand::Tall       ? m.tall
                         : c.band == ResolutionBand::VeryTall ? m.veryTall
                                                              : 0.0f;
      const eng::Vec3 p = screen().find(m.object)->position();
      // Measured against the designed height on both passes, so an offset applied twice would
      // show: the title on a 1080 by 2340 display must stay 1.4 up, not reach 2.8.
      EXPECT_NEAR(p.y - designed[i].y, move, 1e-5) << m.object;
      EXPECT_FLOAT_EQ(p.x, designed[i].x) << m.object;
      EXPECT_FLOAT_EQ(p.z, designed[i].z) << m.object;
    }
    // The call after the first pass is the one under test; the second pass checks its result.
    rc->ChangeResolution();
  }
}

// Height over width is about 1.78 and 1.82 in the normal rows, 1.33 in the wide one, 2.0 in the
// tall one and 2.17 in the very tall one.
INSTANTIATE_TEST_SUITE_P(Displays, StartLayout,
                         ::testing::Values(StartCase{{1080, 1920}, ResolutionBand::Normal},
                                           StartCase{{1100, 2000}, ResolutionBand::Normal},
                                           StartCase{{1536, 2048}, ResolutionBand::Wide},
                                           StartCase{{1080, 2160}, ResolutionBand::Tall},
                                           StartCase{{1080, 2340}, ResolutionBand::VeryTall}));

struct GameOverCase {
  eng::Display display;
  // The camera's expected half height, then the expected change in y for each object.
  float halfHeight, title, retry, rate, mainMenu, share;
};

class GameOverLayout : public ::testing::TestWithParam<GameOverCase> {};

TEST_P(GameOverLayout, TitleUpButtonsDown) {
  const GameOverCase& c = GetParam();
  testing_support::TestWorld world({}, c.display);
  // The controller's fields are filled in after addComponent, and the positions later still, so
  // the moves can only be right if they are applied once this builder has set everything.
  world.open("GameOver", [](eng::Screen& s) {
    s.camera().halfHeight = 10;
    auto* rc = s.createObject("ResolutionController")
                   ->addComponent<shell::ResolutionControllerInGameOver>();
    rc->titleGameOver = s.createObject("title");
    rc->b_retry = s.createObject("retry");
    rc->b_rate = s.createObject("rate");
    rc->b_mainMenu = s.createObject("menu");
    rc->b_share = s.createObject("share");
    // All five start from the same point, with x and z not zero, so a move that reset or altered
    // either of them would be noticed.
    for (eng::Object* o : {rc->titleGameOver.get(), rc->b_retry.get(), rc->b_rate.get(),
                           rc->b_mainMenu.get(), rc->b_share.get()})
      o->localPosition = {1.5f, 2.0f, -1.0f};
  });
  eng::Screen& s = world.screen();
  EXPECT_FLOAT_EQ(s.camera().halfHeight, c.halfHeight);
  const std::pair<const char*, float> moves[] = {{"title", c.title},
                                                 {"retry", c.retry},
                                                 {"rate", c.rate},
                                                 {"menu", c.mainMenu},
                                                 {"share", c.share}};
  for (const auto& [name, move] : moves) {
    const eng::Vec3 p = s.find(name)->position();
    // On a 1080 by 2160 display the title goes from 2.0 to 2.65 and the retry button to 1.55.
    EXPECT_NEAR(p.y, 2.0f + move, 1e-5) << name;
    EXPECT_FLOAT_EQ(p.x, 1.5f) << name;
    EXPECT_FLOAT_EQ(p.z, -1.0f) << name;
  }
}

// The first three rows, normal and wide, expect no move and the half height of 10 that the builder
// set.
INSTANTIATE_TEST_SUITE_P(
    Displays, GameOverLayout,
    ::testing::Values(GameOverCase{{1080, 1920}, 10, 0, 0, 0, 0, 0},
                      GameOverCase{{1536, 2048}, 10, 0, 0, 0, 0, 0},
                      GameOverCase{{1100, 2000}, 10, 0, 0, 0, 0, 0},
                      GameOverCase{{1080, 2160}, 11, 0.65f, -0.45f, -0.45f, -0.55f, -0.55f},
                      GameOverCase{{1080, 2340}, 12, 1.0f, -0.8f, -0.8f, -1.1f, -1.1f}));

}  // namespace
