// The field as the software renderer draws it: a level in play, lightning with
// multi-ball, and a level of the small lattice. Each picture is checked where
// it matters; MORVANE_SHOTS=DIR also writes them there as PNGs to look at.

#include <cstdlib>
#include <string>

#include "breaker/breaker_tags.h"
#include "breaker/breaker_templates.h"
#include "platform/sdl_renderer.h"
#include "tests/breaker/breaker_world.h"

namespace breaker_test {
namespace {

struct Shot {
  std::unique_ptr<platform::HeadlessVideo> video;
  std::vector<uint32_t> px;
  int width = 0, height = 0;

  void take(BreakerWorld& w, const std::string& name) {
    if (!video) video = platform::HeadlessVideo::create(w.engine(), 540, 960);
    ASSERT_TRUE(video);
    w.step();  // draws
    video->renderer().readFrame(px, width, height);
    if (const char* dir = std::getenv("MORVANE_SHOTS"))
      video->renderer().screenshot(std::string(dir) + "/" + name + ".png");
  }
  // The colour at a world point.
  uint32_t at(BreakerWorld& w, eng::Vec3 world) {
    const eng::Vec2 p = eng::worldToScreen(w.screen().camera(), w.engine().display(), world);
    return px[static_cast<size_t>(p.y) * width + static_cast<size_t>(p.x)];
  }
};

int red(uint32_t c) {
  return (c >> 16) & 0xff;
}
int green(uint32_t c) {
  return (c >> 8) & 0xff;
}
int blue(uint32_t c) {
  return c & 0xff;
}

TEST_F(BreakerTest, FieldAsDrawn) {
  BreakerWorld w(5);
  auto& g = w.open();
  Shot shot;
  w.untilAiming();
  w.launch({1, 2});
  w.seconds(2);
  shot.take(w, "breaker_level_in_play");
  // Level 1's bottom row of bricks is drawn in its colour across the field.
  const uint32_t brick = shot.at(w, {4.5f, 9.1f - 1.8f, 0});
  EXPECT_GT(red(brick) + green(brick) + blue(brick), 200);

  g.Buff_LightningBall();
  g.Buff_MultiBall();
  w.parkBall();
  w.balls()[1]->getComponent<breaker::Breaker_Ball>()->setVelocity({0, 0});
  w.balls()[2]->getComponent<breaker::Breaker_Ball>()->setVelocity({0, 0});
  shot.take(w, "breaker_lightning_multi_ball");
  // A violet glow around the parked ball, just outside its picture.
  const eng::Vec3 b = w.balls()[0]->position();
  const uint32_t glow = shot.at(w, {b.x + breaker::kBallRadius + 0.1f, b.y, 0});
  EXPECT_GT(blue(glow), green(glow) + 30);
  EXPECT_GT(red(glow), green(glow));

  // Every power-up pill, bullets from the guns, a damaged row.
  w.field({{10, 11, 12, 19, 22, 50, 22, 19, 16, 17, 18}});
  for (size_t i = 0; i < w.bricks().size(); ++i) w.brick(i)->CollisionLogic();
  const char* pills[] = {breaker::kBuffPaddleLargeTemplate, breaker::kBuffPaddleSmallTemplate,
                         breaker::kBuffSpeedUpTemplate,     breaker::kBuffSpeedDownTemplate,
                         breaker::kBuffMultiBallTemplate,   breaker::kBuffLightningBallTemplate,
                         breaker::kBuffPaddleShootTemplate, breaker::kBuffLivesTemplate};
  for (int i = 0; i < 8; ++i)
    w.screen().instantiate(pills[i], {0.6f + 1.15f * i, 2.0f + (i % 2) * 0.8f, -0.8f}, 0,
                           sceneOf(g).BuffsGr.get());
  g.breaker_Paddle->Buff_PaddleShoot();
  w.seconds(0.5);
  shot.take(w, "breaker_pills_guns_damage");
  EXPECT_FALSE(eng::liveChildren(sceneOf(g).BulletsGr).empty());

  std::vector<std::vector<int32_t>> rows;
  for (int r = 0; r < 12; ++r)
    rows.push_back(std::vector<int32_t>(13, r % 3 == 0 ? 22 : 1 + r % 9));
  rows[5][6] = 50;
  w.field(rows, 85);
  shot.take(w, "breaker_small_lattice");
  // The thirteenth column reaches the right edge of the field.
  const uint32_t last = shot.at(w, {9.0f, 9.1f - 0.75f, 0});
  EXPECT_GT(red(last) + green(last) + blue(last), 200);
}

// The score panel at 540 x 960: long numbers and the difficulty label stay
// inside the panel's rim (screen x from about 32 to 407) instead of running
// off it.
TEST_F(BreakerTest, ScorePanelKeepsLongTextsInside) {
  BreakerWorld w;
  auto& g = w.open();
  Shot shot;
  playOf(g).Breaker_Score = 1234567;
  g.Update_Score_UI();
  g.setText(sceneOf(g).HiScoreHud, "2345678");
  g.setText(sceneOf(g).Breaker_LevelHud, "LEVEL  118");
  w.seconds(0.5);
  shot.take(w, "breaker_score_panel_long");
  auto gold = [](uint32_t c) { return red(c) > 180 && green(c) > 140 && blue(c) < 140; };
  int outside = 0, inside = 0;
  for (int y = 20; y < 100; ++y)
    for (int x = 0; x < 540; ++x) {
      const bool ink = gold(shot.px[static_cast<size_t>(y) * shot.width + static_cast<size_t>(x)]);
      if (ink && (x < 30 || (x > 410 && x < 430))) ++outside;
      if (ink) ++inside;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, 100);  // the score and the label are drawn
}

}  // namespace
}  // namespace breaker_test
