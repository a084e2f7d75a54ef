// The Breaker field on the real screen: the lattice, hits and pictures,
// scoring runs, power-up drops, multi-ball, lightning, the paddle and the
// arrow, and serves that never leave the field.

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "breaker/breaker_buffs.h"
#include "breaker/breaker_tags.h"
#include "breaker/save_data.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "mode/mode.h"
#include "tests/breaker/breaker_world.h"

namespace breaker_test {
namespace {

using breaker::Breaker_Brick;

TEST_F(BreakerTest, LatticeAtBothPitches) {
  BreakerWorld w;
  auto& g = w.open();
  w.field({{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {}, {0, 0, 3, 50}});
  ASSERT_EQ(w.bricks().size(), 3u);
  EXPECT_EQ(playOf(g).Breaker_BricksCount, 3);
  EXPECT_FALSE(playOf(g).LevelScaleSmall);
  std::set<std::pair<float, float>> at;
  for (eng::Object* b : w.bricks()) at.insert({b->position().x, b->position().y});
  auto near = [&](float x, float y) {
    for (auto [px, py] : at)
      if (std::fabs(px - x) < 1e-4 && std::fabs(py - y) < 1e-4) return true;
    return false;
  };
  EXPECT_TRUE(near(0, 9.1f));
  EXPECT_TRUE(near(9.0f, 9.1f));  // column 10
  EXPECT_TRUE(near(1.8f, 9.1f - 1.8f));
  EXPECT_FLOAT_EQ(w.bricks()[0]->lossyScale().x, 0.9f);
  auto obstacles = eng::liveChildren(sceneOf(g).ObstaclesGr);
  ASSERT_EQ(obstacles.size(), 1u);
  EXPECT_NEAR(obstacles[0]->position().x, 2.7f, 1e-4);
  EXPECT_EQ(w.screen().find("Breaker_LevelHud")->getComponent<eng::TextLabel>()->text, "LEVEL  1");
  EXPECT_EQ(w.screen().find("Breaker_BricksTargetHud")->getComponent<eng::TextLabel>()->text,
            "0/3");

  w.field({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}, {0, 19}}, 81);
  EXPECT_TRUE(playOf(g).LevelScaleSmall);
  ASSERT_EQ(w.bricks().size(), 2u);
  for (eng::Object* b : w.bricks()) {
    EXPECT_FLOAT_EQ(b->lossyScale().x, 0.75f);
    const eng::Vec3 p = b->position();
    EXPECT_TRUE((std::fabs(p.x - 9.0f) < 1e-4 && std::fabs(p.y - 9.1f) < 1e-4) ||
                (std::fabs(p.x - 0.75f) < 1e-4 && std::fabs(p.y - 8.35f) < 1e-4))
        << p.x << "," << p.y;
  }
}

TEST_F(BreakerTest, HitsShowDamageAndBreakOnce) {
  BreakerWorld w;
  auto& g = w.open();
  w.field({{22, 19, 13}});
  Breaker_Brick* b22 = nullptr;
  Breaker_Brick* b19 = nullptr;
  Breaker_Brick* b13 = nullptr;
  for (size_t i = 0; i < 3; ++i) {
    auto* b = w.brick(i);
    (b->Brick_Number == 22 ? b22 : b->Brick_Number == 19 ? b19 : b13) = b;
  }
  ASSERT_TRUE(b22 && b19 && b13);
  EXPECT_EQ(w.sprite(b22), "brick_21");
  for (const char* expected : {"brick_25", "brick_24", "brick_23", "brick_22"}) {
    b22->CollisionLogic();
    EXPECT_EQ(w.sprite(b22), expected);
    EXPECT_TRUE(b22->flashEffect->activeSelf());
  }
  EXPECT_EQ(playOf(g).Breaker_BricksDestroyedCount, 0);
  b22->CollisionLogic();
  EXPECT_TRUE(b22->object().destroyed());
  EXPECT_EQ(playOf(g).Breaker_BricksDestroyedCount, 1);
  EXPECT_EQ(playOf(g).Breaker_Score, 40);

  b19->CollisionLogic();
  EXPECT_EQ(w.sprite(b19), "brick_20");
  b19->CollisionLogic();
  EXPECT_EQ(w.sprite(b19), "brick_19");
  // Two contacts in one frame on the last hit point: scored and counted once.
  b19->CollisionLogic();
  b19->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_BricksDestroyedCount, 2);
  EXPECT_EQ(playOf(g).Breaker_Score, 40 + 60);

  b13->CollisionLogic();
  EXPECT_EQ(w.sprite(b13), "brick_3");  // the one-hit brick of its colour
  w.step();
  EXPECT_EQ(w.bricks().size(), 1u);
  EXPECT_EQ(playOf(g).Breaker_BricksCount - playOf(g).Breaker_BricksDestroyedCount, 1);
}

TEST_F(BreakerTest, ScoringRunGrowsUntilThePaddle) {
  BreakerWorld w;
  auto& g = w.open();
  w.field({{1, 2, 3, 10, 22, 5}});
  auto byCode = [&](int code) {
    for (size_t i = 0; i < w.bricks().size(); ++i)
      if (w.brick(i)->Brick_Number == code && !w.brick(i)->object().destroyed()) return w.brick(i);
    return static_cast<Breaker_Brick*>(nullptr);
  };
  byCode(1)->CollisionLogic();
  byCode(2)->CollisionLogic();
  byCode(3)->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_Score, 30);  // 5 + 10 + 15
  byCode(10)->CollisionLogic();
  byCode(10)->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_Score, 55);  // a two-hit brick adds 25 more
  EXPECT_EQ(w.screen().find("ScoreHud")->getComponent<eng::TextLabel>()->text, "55");
  // Lightning: the five-hit brick breaks on its first touch with its run value.
  g.Buff_LightningBall();
  byCode(22)->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_Score, 55 + 65);
  // A paddle contact ends the run.
  playOf(g).Breaker_ScoreAdd = 0;
  byCode(5)->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_Score, 125);
  EXPECT_EQ(w.screen().find("Breaker_BricksTargetHud")->getComponent<eng::TextLabel>()->text,
            "6/6");
}

// The score and the run's value stop at the cap instead of wrapping.
TEST_F(BreakerTest, ScoreStopsAtTheCap) {
  BreakerWorld w;
  auto& g = w.open();
  w.field({{1, 2, 3, 4}});
  playOf(g).Breaker_Score = breaker::kMaxScore - 7;
  w.brick(0)->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_Score, breaker::kMaxScore - 2);
  w.step();
  w.brick(0)->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_Score, breaker::kMaxScore);
  playOf(g).Breaker_ScoreAdd = breaker::kMaxScore - 1;
  w.step();
  w.brick(0)->CollisionLogic();
  EXPECT_EQ(playOf(g).Breaker_ScoreAdd, breaker::kMaxScore);
  EXPECT_EQ(playOf(g).Breaker_Score, breaker::kMaxScore);
  EXPECT_EQ(w.screen().find("ScoreHud")->getComponent<eng::TextLabel>()->text, "1000000000");
}

TEST_F(BreakerTest, PowerUpDrawTableAndGap) {
  struct Case {
    int32_t delta;
    int large, small, up, down, multi, lightning, guns, lives;
  } cases[] = {{0, 20, 70, 70, 8, 5, 5, 5, 1},
               {-15, 20, 55, 55, 8, 5, 5, 5, 1},
               {30, 20, 100, 100, 8, 5, 5, 5, 1}};
  for (const Case& c : cases) {
    std::map<std::string, int> n;
    for (int32_t r = 0; r < breaker::kBuffDrawRange; ++r)
      if (const char* t = breaker::buffForDraw(r, c.delta)) n[t]++;
    EXPECT_EQ(n[breaker::kBuffPaddleLargeTemplate], c.large);
    EXPECT_EQ(n[breaker::kBuffPaddleSmallTemplate], c.small);
    EXPECT_EQ(n[breaker::kBuffSpeedUpTemplate], c.up);
    EXPECT_EQ(n[breaker::kBuffSpeedDownTemplate], c.down);
    EXPECT_EQ(n[breaker::kBuffMultiBallTemplate], c.multi);
    EXPECT_EQ(n[breaker::kBuffLightningBallTemplate], c.lightning);
    EXPECT_EQ(n[breaker::kBuffPaddleShootTemplate], c.guns);
    EXPECT_EQ(n[breaker::kBuffLivesTemplate], c.lives);
  }

  // Many breaks at once: none drops before 1.5 s of game clock, then at most
  // one per 1.5 s.
  BreakerWorld w;
  auto& g = w.open();
  ASSERT_LT(w.screen().clock(), 1.5);
  w.field({std::vector<int32_t>(11, 1)});
  for (int i = 0; i < 400; ++i) w.brick(0)->SpawnBuffsDebuffs();
  EXPECT_TRUE(w.buffs().empty());
  w.seconds(0.5);
  ASSERT_GT(w.screen().clock(), 1.5);
  std::vector<double> drops;
  for (int frame = 0; frame < 600; ++frame) {
    const size_t before = w.buffs().size();
    for (int i = 0; i < 20; ++i) w.brick(0)->SpawnBuffsDebuffs();
    if (w.buffs().size() > before) drops.push_back(w.screen().clock());
    w.step();
  }
  ASSERT_GE(drops.size(), 3u);
  for (size_t i = 1; i < drops.size(); ++i) EXPECT_GT(drops[i] - drops[i - 1], 1.5 - 1e-4);
  EXPECT_FLOAT_EQ(playOf(g).TimeSinceLastBuff, static_cast<float>(drops.back()));
}

TEST_F(BreakerTest, MultiBallCounts) {
  BreakerWorld w;
  auto& g = w.open();
  w.untilAiming();
  w.launch();
  for (auto [before, after] : {std::pair{1, 3}, {2, 6}, {3, 6}, {4, 4}}) {
    while (static_cast<int>(w.balls().size()) > before) w.screen().destroy(w.balls().back());
    while (static_cast<int>(w.balls().size()) < before)
      g.Instatiate_Balls_In_MultiBall(*w.balls()[0]);
    g.Buff_MultiBall();
    EXPECT_EQ(static_cast<int>(w.balls().size()), after) << before;
    EXPECT_TRUE(playOf(g).BallsListTemp.empty());
    for (eng::Object* b : w.balls())
      EXPECT_NEAR(b->getComponent<breaker::Breaker_Ball>()->velocity().length(),
                  tuningOf(g).BallSpeed_Start, 1e-3);
    w.step();
  }
}

TEST_F(BreakerTest, LightningMakesBricksTriggersForSevenSeconds) {
  BreakerWorld w;
  auto& g = w.open();
  w.field({{1, 2, 3}});
  w.untilAiming();
  w.launch();
  g.Buff_LightningBall();
  g.Buff_MultiBall();
  ASSERT_EQ(w.balls().size(), 3u);
  for (eng::Object* b : w.balls())
    EXPECT_TRUE(b->getComponent<breaker::Breaker_Ball>()->LightningEffect->activeSelf());
  for (eng::Object* b : w.bricks()) EXPECT_TRUE(b->getComponent<eng::BoxCollider>()->isTrigger);
  w.seconds(4);
  g.Buff_LightningBall();  // a second catch starts a fresh 7 seconds
  w.seconds(6);
  EXPECT_TRUE(flowOf(g).IsLightningBall_Bool);
  w.seconds(1.1);
  EXPECT_FALSE(flowOf(g).IsLightningBall_Bool);
  for (eng::Object* b : w.bricks()) EXPECT_FALSE(b->getComponent<eng::BoxCollider>()->isTrigger);
  for (eng::Object* b : w.balls())
    EXPECT_FALSE(b->getComponent<breaker::Breaker_Ball>()->LightningEffect->activeSelf());
}

TEST_F(BreakerTest, SpeedPowerUpsOnEveryBall) {
  choose(Level::Hard);
  BreakerWorld w;
  auto& g = w.open();
  w.untilAiming();
  w.launch();
  g.Buff_MultiBall();
  g.Buff_BallSpeed_Up();
  g.Buff_BallSpeed_Up();
  EXPECT_FLOAT_EQ(playOf(g).BallSpeed_GlobalAdd, 1.6f);
  for (eng::Object* b : w.balls()) {
    auto* ball = b->getComponent<breaker::Breaker_Ball>();
    EXPECT_FLOAT_EQ(ball->speed.BallSpeed_Sum, 11.6f);
    EXPECT_NEAR(ball->velocity().length(), 11.6f, 1e-3);
  }
  g.Buff_BallSpeed_Down();
  for (eng::Object* b : w.balls())
    EXPECT_NEAR(b->getComponent<breaker::Breaker_Ball>()->velocity().length(), 10, 1e-3);
}

TEST_F(BreakerTest, PaddleDragArrowAndKeys) {
  BreakerWorld w;
  auto& g = w.open();
  auto* holder = sceneOf(g).PaddleGr->getComponent<breaker::Breaker_PaddleGr>();
  auto* paddle = g.breaker_Paddle.get();
  // No sideways move while the ball waits.
  holder->onDrag({{0, 900}, {}});
  EXPECT_FLOAT_EQ(sceneOf(g).PaddleGr->position().x, 4.5f);
  w.untilAiming();
  // Aiming below the arrow still aims upwards, at about 20 degrees at most.
  auto* arrow = g.breaker_Arrow.get();
  arrow->aimAt({-20, -10}, 1);
  EXPECT_FLOAT_EQ(arrow->ClampTouchDirection.x, -3);
  EXPECT_FLOAT_EQ(arrow->ClampTouchDirection.y, 1.1f);
  EXPECT_NEAR(arrow->ArrowAngle, 180 - 20.14f, 0.01);
  // The arrow turns towards the aim a little per frame, not at once.
  arrow->ArrowDirectionAtStart();
  arrow->aimAt({4.5f - 3, -3.14f + 3}, 1.0f / 60);
  EXPECT_GT(arrow->Arrow->localRotation, 90);
  EXPECT_LT(arrow->Arrow->localRotation, 135);
  w.launch(arrow->ClampTouchDirection);
  EXPECT_TRUE(flowOf(g).IsBallInGame_Bool);
  EXPECT_FALSE(sceneOf(g).ArrowGr->activeSelf());
  const eng::Vec2 v = w.balls()[0]->getComponent<breaker::Breaker_Ball>()->velocity();
  EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / 3.14159265f, 135, 0.1);
  EXPECT_NEAR(v.length(), 8, 1e-3);

  struct Case {
    float width, lo, hi;
  } cases[] = {{2, 0.5f, 8.5f}, {3, 1.0f, 8.0f}, {1, 0, 9}};
  for (const Case& c : cases) {
    paddle->setWidth(c.width);
    holder->moveTo(-50);
    EXPECT_FLOAT_EQ(sceneOf(g).PaddleGr->position().x, c.lo);
    holder->moveTo(50);
    EXPECT_FLOAT_EQ(sceneOf(g).PaddleGr->position().x, c.hi);
    EXPECT_FLOAT_EQ(paddle->GunLeft->localPosition.x, -0.5f * c.width + 0.25f);
    EXPECT_FLOAT_EQ(paddle->GunRight->localPosition.x, 0.5f * c.width - 0.25f);
  }
  paddle->setWidth(2);
  // Held arrow keys move it at a steady speed, with the same clamps.
  holder->moveTo(4.5f);
  w.world.host->key(eng::Key::Left, true);
  w.seconds(0.25);
  EXPECT_NEAR(sceneOf(g).PaddleGr->position().x, 4.5f - 0.25f * holder->keySpeed, 0.25f);
  w.seconds(2);
  EXPECT_FLOAT_EQ(sceneOf(g).PaddleGr->position().x, 0.5f);
  w.world.host->key(eng::Key::Left, false);
}

// The ball leaves along the finger's clamped direction, and the arrow shows
// that direction from the release on; without a drag, the way the arrow shows.
TEST_F(BreakerTest, LaunchFollowsTheClampedFinger) {
  struct Case {
    const char* name;
    std::function<void(BreakerWorld&)> aim;
    float lo, hi;  // the launch angle, degrees
  };
  auto tap = [](BreakerWorld& w, eng::Vec2 world) {
    w.world.host->press(w.toScreen(world));
    w.step();
    w.world.host->release();
  };
  // Press at one point from the waiting ball, move to the next ones, a frame
  // (or frames) each, release.
  auto drag = [](std::vector<eng::Vec2> points, int framesEach = 1) {
    return [points, framesEach](BreakerWorld& w) {
      w.world.host->press(w.toScreen(w.fromArrow(points[0].x, points[0].y)));
      w.step();
      for (size_t i = 1; i < points.size(); ++i) {
        w.world.host->move(w.toScreen(w.fromArrow(points[i].x, points[i].y)));
        w.step(framesEach);
      }
      w.world.host->release();
    };
  };
  const float shallowest = breaker::Breaker_Arrow::minAngle();  // about 20.1
  const float deg = 180 / 3.14159265f;
  const Case cases[] = {
      {"space without aiming", [](BreakerWorld& w) { w.world.host->keyTap(eng::Key::Space); }, 90,
       90},
      {"tap without aiming", [&](BreakerWorld& w) { tap(w, w.fromArrow(3, 2)); }, 90, 90},
      {"tap after a drag aimed in the last serve",
       [&](BreakerWorld& w) {
         drag({{0, 3}, {-3, 3}}, 40)(w);
         w.step();
         ASSERT_TRUE(flowOf(*w.game()).IsBallInGame_Bool);
         w.screen().destroy(w.balls()[0]);
         w.game()->CheckGameOver();
         w.untilAiming();
         tap(w, w.fromArrow(3, 2));
       },
       90, 90},
      // Pressed on the ball, one move far to a side: the clamp, not the turning arrow.
      {"one-frame flick to the right", drag({{0, 0}, {8, 0}}), shallowest, shallowest},
      {"one-frame flick to the left", drag({{0, 0}, {-8, 0}}), 180 - shallowest, 180 - shallowest},
      {"one-frame flick up and left", drag({{0, 3}, {-3, 3}}), 135, 135},
      {"slow drag", drag({{0, 3}, {0.5f, 3.5f}, {1, 4}, {1.5f, 4}, {2, 4}}, 10),
       std::atan2(4.f, 2.f) * deg, std::atan2(4.f, 2.f) * deg},
      {"past the side clamp", drag({{0, 3}, {-10, 2}}, 5), std::atan2(2.f, -3.f) * deg,
       std::atan2(2.f, -3.f) * deg},
      {"past the top clamp", drag({{0, 3}, {1, 30}}, 5), std::atan2(15.f, 1.f) * deg,
       std::atan2(15.f, 1.f) * deg},
      {"below the ball, from above it", drag({{0, 1}, {5, -2}}, 5), shallowest, shallowest},
      {"held Left, then Return",
       [](BreakerWorld& w) {
         w.world.host->key(eng::Key::Left, true);
         w.seconds(0.3);
         w.world.host->key(eng::Key::Left, false);
         w.world.host->keyTap(eng::Key::Return);
       },
       100, 125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BreakerWorld w;
    auto& g = w.open();
    w.untilAiming();
    c.aim(w);
    w.step();
    ASSERT_TRUE(flowOf(g).IsBallInGame_Bool);
    // The arrow as it was left at the release and the launch.
    const float shown = g.breaker_Arrow->Arrow->localRotation;
    const eng::Vec2 v = w.balls()[0]->getComponent<breaker::Breaker_Ball>()->velocity();
    const float angle = std::atan2(v.y, v.x) * deg;
    EXPECT_NEAR(angle, shown, 0.05);
    EXPECT_GE(angle, c.lo - 0.05);
    EXPECT_LE(angle, c.hi + 0.05);
    EXPECT_NEAR(v.length(), tuningOf(g).BallSpeed_Start, 1e-3);
  }
}

// A newcomer drags the paddle along the bottom while the ball waits: nothing
// moves and nothing is launched; aiming starts above the paddle's strip.
TEST_F(BreakerTest, DragInThePaddleStripNeverLaunches) {
  const struct {
    const char* name;
    std::vector<eng::Vec2> points;  // from the waiting ball; the first is the press
  } cases[] = {
      {"along the paddle", {{0, -0.46f}, {2, -0.46f}, {4, -0.4f}}},
      {"below the paddle, upwards", {{-1, -1.2f}, {-1, 2}, {1, 4}}},
      {"a tap on the paddle", {{0.5f, -0.4f}}},
      {"just under the ball", {{0, -0.2f}, {3, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BreakerWorld w;
    auto& g = w.open();
    w.untilAiming();
    w.world.host->press(w.toScreen(w.fromArrow(c.points[0].x, c.points[0].y)));
    w.step();
    for (size_t i = 1; i < c.points.size(); ++i) {
      w.world.host->move(w.toScreen(w.fromArrow(c.points[i].x, c.points[i].y)));
      w.step(10);
    }
    w.world.host->release();
    w.step(3);
    EXPECT_FALSE(flowOf(g).IsBallInGame_Bool);
    EXPECT_FLOAT_EQ(g.breaker_Arrow->Arrow->localRotation, 90);
    EXPECT_FLOAT_EQ(sceneOf(g).PaddleGr->position().x, 4.5f);
    EXPECT_TRUE(sceneOf(g).aimHint->activeInHierarchy());
    // A press on the ball's lower half aims: the strip ends below the ball.
    w.world.host->press(w.toScreen(w.fromArrow(0, -0.1f)));
    w.step();
    w.world.host->move(w.toScreen(w.fromArrow(-3, 3)));
    w.step();
    w.world.host->release();
    w.step(2);
    ASSERT_TRUE(flowOf(g).IsBallInGame_Bool);
    const eng::Vec2 v = w.balls()[0]->getComponent<breaker::Breaker_Ball>()->velocity();
    EXPECT_NEAR(std::atan2(v.y, v.x) * 180 / 3.14159265f, 135, 0.05);
  }
}

// A finger still aiming when the app loses focus is lifted under the options
// menu; the ball keeps waiting until the player serves after closing it.
TEST_F(BreakerTest, ReleaseUnderTheFrozenMenuDoesNotServe) {
  BreakerWorld w;
  auto& g = w.open();
  w.untilAiming();
  w.world.host->press(w.toScreen(w.fromArrow(0, 3)));
  w.step();
  w.world.host->move(w.toScreen(w.fromArrow(-2, 3)));
  w.step(5);
  w.world.host->app(eng::InputEvent::Type::FocusLost);
  w.step();
  ASSERT_EQ(w.engine().time().timeScale, 0);
  w.world.host->release();
  w.step(2);
  EXPECT_FALSE(flowOf(g).IsBallInGame_Bool);
  EXPECT_FALSE(g.breaker_Arrow->ArrowDirectionAssigned_Bool);
  g.Options_Menu_Close();
  w.seconds(2);
  EXPECT_FALSE(flowOf(g).IsBallInGame_Bool);
  EXPECT_TRUE(sceneOf(g).ArrowGr->activeSelf());
  w.world.host->keyTap(eng::Key::Space);
  w.step(2);
  EXPECT_TRUE(flowOf(g).IsBallInGame_Bool);
}

// The serves tell how to serve, by finger and by keys, until a ball has been
// launched; later serves show the arrow alone.
TEST_F(BreakerTest, AimHintUntilTheFirstLaunch) {
  BreakerWorld w;
  auto& g = w.open();
  w.untilAiming();
  EXPECT_TRUE(sceneOf(g).aimHint->activeInHierarchy());
  std::string hint;
  for (eng::Object* line : sceneOf(g).aimHint->children())
    hint += line->getComponent<eng::TextLabel>()->text + "\n";
  for (const char* says : {"DRAG", "ARROWS", "SPACE"})
    EXPECT_NE(hint.find(says), std::string::npos) << hint;
  w.launch();
  EXPECT_FALSE(sceneOf(g).aimHint->activeInHierarchy());
  w.screen().destroy(w.balls()[0]);
  g.CheckGameOver();
  w.untilAiming();
  EXPECT_FALSE(sceneOf(g).aimHint->activeInHierarchy());
}

TEST_F(BreakerTest, SizePowerUpsLastTenSecondsAndGunsFireNineVolleys) {
  BreakerWorld w;
  auto& g = w.open();
  w.untilAiming();
  w.launch();
  w.parkBall();
  auto* paddle = g.breaker_Paddle.get();
  paddle->Buff_StartWidthAnimation(paddle->paddleSmallWidth);
  w.seconds(5);
  EXPECT_FLOAT_EQ(paddle->width(), 1);
  paddle->Buff_StartWidthAnimation(paddle->paddleLargeWidth);
  w.seconds(9.5);
  EXPECT_FLOAT_EQ(paddle->width(), 3);
  w.seconds(1);
  EXPECT_FLOAT_EQ(paddle->width(), 2);

  paddle->Buff_PaddleShoot();
  EXPECT_TRUE(flowOf(g).IsPaddleShoot_Bool);
  // Each bullet is counted once and marked; an address may come back for a
  // later bullet once the first is gone, so addresses cannot tell them apart.
  int bullets = 0;
  for (int i = 0; i < 60 * 5; ++i) {
    for (eng::Object* b : eng::liveChildren(sceneOf(g).BulletsGr))
      if (b->name != "counted") ++bullets, b->name = "counted";
    w.step();
  }
  EXPECT_EQ(bullets, 18);
  EXPECT_FALSE(flowOf(g).IsPaddleShoot_Bool);
  EXPECT_FALSE(paddle->GunLeft->activeSelf());
}

TEST_F(BreakerTest, CatchingPowerUpsByTag) {
  BreakerWorld w;
  auto& g = w.open();
  w.untilAiming();
  w.launch();
  w.parkBall();
  const int lives = playOf(g).Breaker_LivesCount;
  // Dropped right over the paddle, each falls into it and is caught.
  for (const char* t : {breaker::kBuffLivesTemplate, breaker::kBuffMultiBallTemplate}) {
    const eng::Vec3 p = sceneOf(g).PaddleGr->position();
    w.screen().instantiate(t, {p.x, p.y + 1.5f, -0.8f}, 0, sceneOf(g).BuffsGr.get());
    w.seconds(1);
    EXPECT_TRUE(w.buffs().empty()) << std::string(t);
  }
  EXPECT_EQ(playOf(g).Breaker_LivesCount, lives + 1);
  EXPECT_EQ(w.screen().find("Breaker_livesHud")->getComponent<eng::TextLabel>()->text,
            std::to_string(lives));
  EXPECT_EQ(w.balls().size(), 3u);
  // One that misses falls into the death wall and is gone.
  w.screen().instantiate(breaker::kBuffSpeedUpTemplate, {9, 0, -0.8f}, 0, sceneOf(g).BuffsGr.get());
  w.seconds(2.5);
  EXPECT_TRUE(w.buffs().empty());
  EXPECT_FLOAT_EQ(playOf(g).BallSpeed_GlobalAdd, 0);
}

TEST_F(BreakerTest, PaddleCentreHitLeavesStraightUp) {
  BreakerWorld w;
  auto& g = w.open();
  w.field({{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}});
  w.untilAiming();
  w.launch();
  auto* ball = w.balls()[0]->getComponent<breaker::Breaker_Ball>();
  // Drop the ball onto the paddle's centre from above.
  ball->ballRb->setPosition({4.5f, -1});
  ball->setVelocity({0, -8});
  for (int i = 0; i < 60 && ball->velocity().y < 0; ++i) w.step();
  EXPECT_NEAR(ball->velocity().x, 0, 1e-3);
  EXPECT_NEAR(ball->velocity().y, 8, 1e-3);
  // One unit left of centre: 45 degrees to the left.
  ball->ballRb->setPosition({3.5f, -1});
  ball->setVelocity({0, -8});
  for (int i = 0; i < 60 && ball->velocity().y < 0; ++i) w.step();
  EXPECT_NEAR(std::atan2(ball->velocity().y, ball->velocity().x) * 180 / 3.14159265f, 135, 1);
  EXPECT_EQ(playOf(g).Breaker_ScoreAdd, 0);
}

// Serves at random angles, each flown for two seconds of steps: the ball stays
// between the walls and under the top wall every step.
TEST_F(BreakerTest, TenThousandServesNeverLeaveTheField) {
  BreakerWorld w(11);
  auto& g = w.open();
  w.untilAiming();
  w.launch();
  playOf(g).Breaker_BricksCount =
      playOf(g).Breaker_BricksDestroyedCount;  // the death wall keeps the ball
  eng::Random& random = w.engine().random();
  const float r = 0.17f, slack = 0.05f;
  eng::Object* ballObj = w.balls()[0];
  auto* ball = ballObj->getComponent<breaker::Breaker_Ball>();
  for (int serve = 0; serve < 10000; ++serve) {
    ball->speed.BallSpeed_Sum = random.range(8.0f, 20.0f);
    ball->ballRb->setPosition({random.range(1.0f, 8.0f), -3.14f});
    const float a = random.range(20.1f, 159.9f) * 3.14159265f / 180;
    ball->setVelocity(eng::Vec2{std::cos(a), std::sin(a)} * ball->speed.BallSpeed_Sum);
    for (int s = 0; s < 120; ++s) {
      w.screen().physics().step();
      const eng::Vec3 p = ballObj->position();
      ASSERT_GE(p.x, -0.5f + r - slack) << "serve " << serve << " step " << s;
      ASSERT_LE(p.x, 9.5f - r + slack) << "serve " << serve << " step " << s;
      ASSERT_LE(p.y, 9.95f - r + slack) << "serve " << serve << " step " << s;
      if (p.y < -3.6f) break;  // past the paddle: the serve is over
    }
    if (w.bricks().empty() || serve % 500 == 499) {
      w.step();  // removals
      if (w.bricks().empty()) w.field({std::vector<int32_t>(11, 22), std::vector<int32_t>(11, 50)});
      playOf(g).Breaker_BricksCount = playOf(g).Breaker_BricksDestroyedCount;
    }
  }
}

}  // namespace
}  // namespace breaker_test

namespace breaker_test {
namespace {

// A missing or damaged level resource: the load logs where and gives no
// levels; the screen says so and runs no game (no field, no serve, no game
// over), a save stays untouched, and the menu leads home.
TEST_F(BreakerTest, UnreadableLevelsStartNothingAndDeleteNothing) {
  const struct {
    const char* name;
    const char* text;  // nullptr: no resource at all
    const char* logged;
  } cases[] = {
      {"missing", nullptr, "Breaker levels: cannot read prefab/Breaker/Breaker_Levels"},
      {"not a number", "--\n1,2,x\n--\n",
       "Breaker levels: prefab/Breaker/Breaker_Levels, line 2: \"x\" is not a whole number"},
      {"no playable level", "1,2\n--\n",
       "Breaker levels: prefab/Breaker/Breaker_Levels, no playable level (the resource needs two "
       "separator lines)"},
      {"a level without a brick", "--\n50,0\n--\n",
       "Breaker levels: prefab/Breaker/Breaker_Levels, level 1 has no brick"},
  };
  for (const auto& c : cases) {
    for (const bool resume : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (resume ? ", resumed" : ", new game"));
      testing_support::TempDir res;
      if (c.text) {
        std::filesystem::create_directories(res.path + "/prefab/Breaker");
        std::ofstream(res.path + "/prefab/Breaker/Breaker_Levels") << c.text;
      }
      const char* was = std::getenv("MORVANE_RESOURCES");
      const std::string keep = was ? was : "";
      setenv("MORVANE_RESOURCES", res.path.c_str(), 1);
      BreakerWorld w;
      const std::string save = w.engine().data().path("saveFile_breaker_classic");
      const std::vector<uint8_t> bytes{2, 0, 0, 0, 200, 0, 0, 0, 3, 0, 0, 0};
      ASSERT_TRUE(eng::writeFileAtomically(save, bytes.data(), bytes.size()));
      mode::LoadGame_bool = resume;
      auto& g = w.open();
      if (keep.empty())
        unsetenv("MORVANE_RESOURCES");
      else
        setenv("MORVANE_RESOURCES", keep.c_str(), 1);
      EXPECT_TRUE(fieldOf(g).LevelsData.empty());
      EXPECT_TRUE(w.engine().log().contains(c.logged)) << c.logged;
      EXPECT_TRUE(sceneOf(g).levelsUnreadableSign->activeSelf());
      EXPECT_FALSE(mode::LoadGame_bool);
      w.seconds(12);
      EXPECT_EQ(w.screen().name(), breaker::kScreenName);
      EXPECT_TRUE(w.bricks().empty());
      EXPECT_TRUE(w.balls().empty());
      EXPECT_FALSE(sceneOf(g).ArrowGr->activeSelf());
      EXPECT_FALSE(flowOf(g).BreakerInGame_Bool);
      std::vector<uint8_t> after;
      std::string error;
      EXPECT_TRUE(eng::readFileBytes(save, 1024, after, error)) << error;
      EXPECT_EQ(after, bytes);
      // Retry shows the notice again; the back key opens the menu, Home leaves.
      g.Options_Menu_Open();
      g.Options_Menu_Retry();
      w.seconds(1);
      EXPECT_TRUE(sceneOf(g).levelsUnreadableSign->activeSelf());
      EXPECT_FALSE(overlayOf(g).menu->activeSelf());
      w.world.host->keyTap(eng::Key::Escape);
      w.step(2);
      ASSERT_TRUE(overlayOf(g).menu->activeSelf());
      g.Options_Menu_Home();
      w.seconds(1);
      EXPECT_EQ(w.screen().name(), "MainMenu");
      EXPECT_TRUE(eng::readFileBytes(save, 1024, after, error)) << error;
      EXPECT_EQ(after, bytes);
    }
  }
}

}  // namespace
}  // namespace breaker_test
