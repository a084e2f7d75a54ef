/*
 * Registers a builder for each thing the game creates while running: ball, brick, obstacle,
 * bullet, power-ups and bursts. Registration only stores the builders; a builder runs when its
 * path is instantiated, and returns a tagged object with its picture, collider and behaviour
 * attached. What moves freely also gets a body from one of the two helpers, while bricks and
 * obstacles do without.
 */
#include "breaker/breaker_templates.h"

#include "breaker/breaker_ball.h"
#include "breaker/breaker_brick.h"
#include "breaker/breaker_buffs.h"
#include "breaker/breaker_tags.h"
#include "engine/collider.h"
#include "engine/object.h"
#include "engine/physics.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"
#include "gamekit/game_kit.h"

namespace breaker {

namespace {

namespace ui = eng::ui;

// Drawing order within the world, higher numbers on top: a flash covers its brick, and power-ups
// and bullets pass over both.
constexpr int kBrickOrder = 2;
constexpr int kFlashOrder = 3;
constexpr int kBuffOrder = 4;
constexpr int kBulletOrder = 4;
constexpr int kBallOrder = 6;
constexpr int kGlowOrder = 5;  // under the ball, over the bricks

// Bodies sharing one of these groups pass through each other. The two numbers must differ, or
// balls would be grouped with bullets and power-ups.
constexpr int kBallGroup = 1;
constexpr int kFallingGroup = 2;
constexpr eng::Vec2 kPillSize{1.1f, 0.55f};
constexpr eng::Vec2 kBulletSize{0.16f, 0.4f};
constexpr float kLightningGlow = 1.1f;
constexpr eng::Color kLightningTint = eng::Color::rgb(190, 140, 255, 230);
constexpr eng::Color kFlashTint{1, 1, 1, 0.8f};

// One row per power-up: the path it is instantiated by, the tag the paddle recognises, and the
// picture on the pill.
struct BuffKind {
  const char* path;
  const char* tag;
  const char* picture;
};
constexpr BuffKind kBuffKinds[] = {
    {kBuffPaddleLargeTemplate, kTagBuffPaddleLarge, "pill_large_paddle"},
    {kBuffPaddleSmallTemplate, kTagBuffPaddleSmall, "pill_small_paddle"},
    {kBuffSpeedUpTemplate, kTagBuffSpeedUp, "pill_fast_ball"},
    {kBuffSpeedDownTemplate, kTagBuffSpeedDown, "pill_slow_ball"},
    {kBuffMultiBallTemplate, kTagBuffMultiBall, "pill_more_balls"},
    {kBuffLightningBallTemplate, kTagBuffLightningBall, "pill_lightning_ball"},
    {kBuffPaddleShootTemplate, kTagBuffPaddleShoot, "pill_gun"},
    {kBuffLivesTemplate, kTagBuffLives, "pill_extra_life"},
};

// The ball keeps its speed through every bounce: no friction, full bounce at
// any speed, no spin, never asleep, no gravity (it waits on the paddle).
eng::BodyDef ballBody() {
  eng::BodyDef d;
  d.type = eng::BodyType::Dynamic;
  d.fixedRotation = true;
  // A setting of the physics body, unrelated to Breaker_Bullet.
  d.bullet = true;
  d.neverSleep = true;
  d.gravityScale = 0;
  d.material = {0, 1, 0, 1};
  d.group = kBallGroup;  // balls pass each other: multi-ball makes them on one spot
  return d;
}

// Falling power-ups and bullets are triggers moved through their objects; a
// trigger meets the paddle and the walls only on a dynamic body.
eng::BodyDef movingTriggerBody() {
  eng::BodyDef d;
  d.type = eng::BodyType::Dynamic;
  d.fixedRotation = true;
  d.neverSleep = true;
  // Without gravity the body adds no fall of its own to the movement given through the object.
  d.gravityScale = 0;
  d.group = kFallingGroup;  // bullets pass power-ups
  return d;
}

// Larger than the brick, by 1.25 across and 1.6 in height, so the glow shows around its edges. It
// starts hidden and is switched on by whoever holds the returned pointer.
eng::Object* flash(eng::Screen& s, eng::Object* parent) {
  auto* f = ui::picture(s, parent, "flashEffect", "cell_glow", {0, 0, -0.05f},
                        {kBrickWidth * 1.25f, kBrickHeight * 1.6f}, kFlashTint, kFlashOrder);
  f->setActive(false);
  return f;
}

}  // namespace

// Must run before the first instantiate of any of these paths; registerAll calls it along with the
// screens.
void registerTemplates(eng::Registry& registry) {
  registry.addTemplate(kBallTemplate, [](eng::Screen& s, eng::Object* parent) {
    auto* ball = ui::picture(s, parent, "Breaker_Ball_Pref", "ball", {},
                             {kBallRadius * 2, kBallRadius * 2}, {}, kBallOrder);
    ball->tag = kTagBall;
    // The same radius as the picture, which is drawn twice as wide, so the ball bounces where its
    // edge is seen.
    ball->addComponent<eng::CircleCollider>(kBallRadius);
    ball->addComponent<eng::RigidBody>(ballBody());
    // A child of the ball, so it travels along; hidden until the lightning effect is wanted.
    auto* glow = ui::picture(s, ball, "LightningEffect", "particle", {0, 0, 0.01f},
                             {kLightningGlow, kLightningGlow}, kLightningTint, kGlowOrder);
    glow->setActive(false);
    ball->addComponent<Breaker_Ball>()->LightningEffect = glow;
    return ball;
  });
  registry.addTemplate(kBrickTemplate, [](eng::Screen& s, eng::Object* parent) {
    auto* brick = ui::picture(s, parent, "Breaker_Brick_Pref", "brick_0", {},
                              {kBrickWidth, kBrickHeight}, {}, kBrickOrder);
    brick->tag = kTagBrick;
    // Solid, not a trigger, so the ball bounces off it.
    brick->addComponent<eng::BoxCollider>(eng::Vec2{kBrickWidth, kBrickHeight});
    auto* b = brick->addComponent<Breaker_Brick>();
    b->DestroyEffect = kBrickBurstTemplate;
    b->flashEffect = flash(s, brick);
    return brick;
  });
  registry.addTemplate(kObstacleTemplate, [](eng::Screen& s, eng::Object* parent) {
    // The same size as a brick, so both fit the same lattice.
    auto* o = ui::picture(s, parent, "Breaker_Obstacle_Pref", "obstacle", {},
                          {kBrickWidth, kBrickHeight}, {}, kBrickOrder);
    o->tag = kTagObstacle;
    o->addComponent<eng::BoxCollider>(eng::Vec2{kBrickWidth, kBrickHeight});
    // Gets a flash like a brick but no DestroyEffect.
    o->addComponent<Breaker_Obstacle>()->flashEffect = flash(s, o);
    return o;
  });
  registry.addTemplate(kBulletTemplate, [](eng::Screen& s, eng::Object* parent) {
    auto* b =
        ui::picture(s, parent, "Breaker_Bullet_Pref", "bullet", {}, kBulletSize, {}, kBulletOrder);
    b->tag = kTagBullet;
    // A trigger reports the contact without pushing anything, so a bullet does not bounce or shove
    // what it meets.
    b->addComponent<eng::BoxCollider>(kBulletSize)->isTrigger = true;
    b->addComponent<eng::RigidBody>(movingTriggerBody());
    b->addComponent<Breaker_Bullet>();
    return b;
  });
  for (const BuffKind& k : kBuffKinds) {
    // The row is captured by copy, so each builder keeps its own path, tag and picture after the
    // loop moves on.
    registry.addTemplate(k.path, [k](eng::Screen& s, eng::Object* parent) {
      const std::string path = k.path;
      // Names the object by the last part of the path: "prefab/Breaker/Buff_Lives_Pref" gives
      // "Buff_Lives_Pref". A path without a slash would be used whole, since npos + 1 is 0.
      auto* o = ui::picture(s, parent, path.substr(path.rfind('/') + 1), k.picture, {}, kPillSize,
                            {}, kBuffOrder);
      o->tag = k.tag;
      o->addComponent<eng::BoxCollider>(kPillSize)->isTrigger = true;
      o->addComponent<eng::RigidBody>(movingTriggerBody());
      // All kinds share this one component; the tag is what tells them apart when caught.
      o->addComponent<Breaker_Buffs>();
      return o;
    });
  }
  // Bricks refer to this burst by path through DestroyEffect.
  registry.addTemplate(kBrickBurstTemplate, [](eng::Screen& s, eng::Object* parent) {
    return gamekit::addBurst(
        s, parent, "Brick_Particles",
        {.size = 0.35f, .count = 50, .speed = 3.0f, .lifetime = 0.6f, .gravity = 3});
  });
  gamekit::addBombBurstTemplate(registry);
}

}  // namespace breaker
