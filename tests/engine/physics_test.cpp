// Physics in tiny worlds: bounces that keep their speed, switching colliders at
// run time, stepping on scaled time, and callbacks that change the world.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "tests/support/test_host.h"

using namespace eng;
using testing_support::TestWorld;

namespace {

// What one side saw, in order.
struct Hits : Component {
  // The other side is kept by name and not by pointer, so a record stays readable after that
  // object is destroyed.
  struct Hit {
    std::string other;
    bool trigger, enter;
    long step;
    Vec2 velocity;  // own velocity at the call
    Vec2 normal;
    // Zero for trigger hits, whose callbacks carry no Collision; the normal and points then keep
    // their default values.
    int pointCount;
    std::array<Vec2, 2> points;
  };
  std::vector<Hit> hits;
  std::function<void(Hits&)> then;  // runs after each enter

  void onCollisionEnter(const Collision& c) override { add(c.collider, false, true, &c); }
  void onCollisionExit(const Collision& c) override { add(c.collider, false, false, &c); }
  void onTriggerEnter(Collider& o) override { add(o, true, true, nullptr); }
  void onTriggerExit(Collider& o) override { add(o, true, false, nullptr); }

  // All four callbacks end here, with c null for triggers. The record is pushed before `then`
  // runs, so a handler that moves or destroys its object cannot change what was recorded. An
  // object without a RigidBody records a default velocity.
  void add(Collider& other, bool trigger, bool enter, const Collision* c) {
    auto* rb = object().getComponent<RigidBody>();
    hits.push_back({other.object().name, trigger, enter, screen().physics().stepCount(),
                    rb ? rb->velocity() : Vec2{}, c ? c->normal : Vec2{}, c ? c->pointCount : 0,
                    c ? c->points : std::array<Vec2, 2>{}});
    if (enter && then) then(*this);
  }
  // Both flags must match: count(false, true) gives solid enters, count(true, false) gives trigger
  // exits.
  int count(bool trigger, bool enter) const {
    int n = 0;
    for (auto& h : hits) n += h.trigger == trigger && h.enter == enter;
    return n;
  }
};

// Gravity, sleep and rotation are off, so between contacts a ball keeps a constant velocity and
// the tests can predict where it is. The threshold is the speed below which a hit no longer
// bounces.
BodyDef ballDef(float threshold = 0) {
  BodyDef d;
  d.type = BodyType::Dynamic;
  d.fixedRotation = true;
  d.bullet = true;
  d.neverSleep = true;
  d.gravityScale = 0;
  d.material = {0, 1, threshold, 1};
  return d;
}

// The radius of 0.15 enters the distances expected below, and the z of -1 lets a test see that
// physics leaves z alone.
Object* ball(Screen& s, const std::string& name, Vec2 pos, Vec2 velocity, BodyDef def = ballDef()) {
  Object* o = s.createObject(name);
  o->localPosition = {pos.x, pos.y, -1};
  o->addComponent<CircleCollider>(0.15f);
  o->addComponent<RigidBody>(def)->setVelocity(velocity);
  o->addComponent<Hits>();
  return o;
}

// No RigidBody is added, so the box is a static collider until a test gives it one.
Object* box(Screen& s, const std::string& name, Vec2 pos, Vec2 size, bool trigger = false) {
  Object* o = s.createObject(name);
  o->localPosition = {pos.x, pos.y, 0};
  o->addComponent<BoxCollider>(size)->isTrigger = trigger;
  o->addComponent<Hits>();
  return o;
}

// A closed field of four walls from (0, 0) to (w, h).
void field(Screen& s, float w, float h) {
  // Each wall is 1 thick with its inner face on the field's edge, and 2 longer than the side it
  // closes so that the corners overlap. With h = 2, the left wall covers x from -1 to 0 and y from
  // -1 to 3, leaving no gap for a ball to slip through.
  box(s, "left", {-0.5f, h / 2}, {1, h + 2});
  box(s, "right", {w + 0.5f, h / 2}, {1, h + 2});
  box(s, "bottom", {w / 2, -0.5f}, {w + 2, 1});
  box(s, "top", {w / 2, h + 0.5f}, {w + 2, 1});
}

// Dereferences without a check: the object must carry a Hits component, as those from ball() and
// box() do.
Hits& hits(Object* o) {
  return *o->getComponent<Hits>();
}
RigidBody& body(Object* o) {
  return *o->getComponent<RigidBody>();
}
float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

}  // namespace

TEST(Physics, BallWithRestitutionOneKeepsItsSpeedThroughAThousandWallBounces) {
  TestWorld w;
  Object* b = nullptr;
  w.open("S", [&](Screen& s) {
    field(s, 3, 2);
    b = ball(s, "ball", {1, 1}, {7.3f, 5.1f});
  });
  const float speed = Vec2{7.3f, 5.1f}.length();
  Hits& h = hits(b);
  while (h.count(false, true) < 1000 && w.engine->time().frameCount < 40000) w.step();
  // The loop also gives up at 40000 frames, so a ball that stops bouncing fails here and does not
  // hang the test.
  ASSERT_GE(h.count(false, true), 1000);
  for (auto& hit : h.hits) {
    if (!hit.enter) continue;
    // Read inside the callback: already the velocity after the bounce, moving away.
    ASSERT_NEAR(hit.velocity.length(), speed, speed * 1e-4f) << "step " << hit.step;
    // The normal points from this object towards the other. At the right wall it is (1, 0) and the
    // velocity after the bounce has x = -7.3, so the product is negative when the ball is leaving.
    ASSERT_LT(dot(hit.velocity, hit.normal), 0) << "step " << hit.step;
  }
  const Vec3 p = b->position();
  EXPECT_TRUE(p.x > 0 && p.x < 3 && p.y > 0 && p.y < 2);
  EXPECT_EQ(p.z, -1);  // the body moves the object in x and y only
}

TEST(Physics, RestitutionThresholdDecidesWhetherAShallowHitBouncesOrSlides) {
  struct Case {
    float threshold;
    bool bounces;
  };
  // The ball meets the floor at a vertical speed of 0.4, which is above a threshold of 0 and below
  // one of 1. It has 0.15 to fall before touching, which takes 0.375 s of the 1 s simulated, so
  // the bouncing ball has time to climb past its starting height.
  for (Case c : {Case{0, true}, Case{1, false}}) {
    TestWorld w;
    Object* b = nullptr;
    w.open("S", [&](Screen& s) {
      box(s, "floor", {5, -0.5f}, {20, 1});
      b = ball(s, "ball", {0, 0.3f}, {8, -0.4f}, ballDef(c.threshold));
    });
    w.step(60);
    ASSERT_GE(hits(b).count(false, true), 1) << c.threshold;
    const Vec2 v = body(b).velocity();
    EXPECT_NEAR(v.x, 8, 1e-3) << c.threshold;
    if (c.bounces) {
      EXPECT_NEAR(v.y, 0.4f, 1e-3) << c.threshold;
      EXPECT_GT(b->position().y, 0.3f);
    } else {
      EXPECT_NEAR(v.y, 0, 1e-3) << c.threshold;  // sliding along the floor
    }
  }
}

TEST(Physics, SwitchingBetweenTriggerAndSolidWhileOverlappingFiresNoNewEnter) {
  TestWorld w;
  Object *b = nullptr, *zone = nullptr;
  w.open("S", [&](Screen& s) {
    zone = box(s, "zone", {0, 0}, {2, 2}, true);
    b = ball(s, "ball", {0, 0}, {0, 0});
  });
  w.step();
  ASSERT_EQ(hits(b).count(true, true), 1);
  ASSERT_EQ(hits(zone).count(true, true), 1);
  auto* col = zone->getComponent<BoxCollider>();
  // Five flips are an odd number, so the zone, which began as a trigger, ends up solid. The two
  // steps after each flip give a wrong enter or exit time to show up.
  for (int i = 0; i < 5; ++i) {
    col->isTrigger = !col->isTrigger;
    w.step(2);
  }
  // Compares the whole list and not just the enters, so a spurious exit would fail as well.
  EXPECT_EQ(hits(b).hits.size(), 1u);
  EXPECT_EQ(hits(zone).hits.size(), 1u);

  // Switched off, it is gone before the next step; switched on, it meets again.
  col->setEnabled(false);
  w.step();
  ASSERT_EQ(hits(b).hits.size(), 2u);
  EXPECT_FALSE(hits(b).hits[1].enter);
  col->setEnabled(true);
  w.step();
  // Both kinds are summed: one enter from the start and one after switching back on, whichever
  // kind that is reported as.
  EXPECT_EQ(hits(b).count(false, true) + hits(b).count(true, true), 2);
}

TEST(Physics, ABrickSwitchedToTriggerLetsTheBallThroughAndReportsIt) {
  TestWorld w;
  Object *b = nullptr, *brick = nullptr;
  w.open("S", [&](Screen& s) {
    brick = box(s, "brick", {0, 2}, {1, 0.4f});
    b = ball(s, "ball", {0, 0}, {0, 6});
  });
  // Switched after the collider was created solid and before the ball arrives, so the change has
  // to reach an existing shape.
  brick->getComponent<BoxCollider>()->isTrigger = true;
  w.step(60);
  EXPECT_EQ(hits(b).count(true, true), 1);
  EXPECT_EQ(hits(b).count(true, false), 1);
  EXPECT_EQ(hits(b).count(false, true), 0);
  EXPECT_NEAR(body(b).velocity().y, 6, 1e-4);
  // At speed 6 for one second the ball ends near y = 6; a bounce off the brick would have sent it
  // back down.
  EXPECT_GT(b->position().y, 5);
}

TEST(Physics, StepsArePaidForByScaledTimeAndBounded) {
  struct Case {
    float timeScale;
    double dt;
    int frames;
    long steps;
  };
  // A step is worth 1/60 s of scaled time. Sixty frames at half scale therefore pay for 30 steps,
  // and at scale zero for none. The last case is a single frame of a whole second, which would owe
  // 60 steps but is held to 8, so one long frame cannot trigger a burst of catching up.
  for (Case c : {Case{1, 1 / 60.0, 60, 60}, Case{0.5f, 1 / 60.0, 60, 30}, Case{0, 1 / 60.0, 60, 0},
                 Case{1, 1.0, 1, 8}}) {
    TestWorld w;
    w.open("S", [&](Screen& s) { ball(s, "ball", {0, 0}, {1, 0}); });
    w.engine->time().timeScale = c.timeScale;
    for (int i = 0; i < c.frames; ++i) w.engine->frame(c.dt);
    EXPECT_EQ(w.screen().physics().stepCount(), c.steps) << c.timeScale << " " << c.dt;
  }
}

TEST(Physics, TimeScaleZeroStopsTheWorldAndOneResumesItIdentically) {
  // Both runs simulate 45 + 90 moving frames; the paused one puts 30 frozen frames in between.
  auto run = [](bool pause) {
    TestWorld w;
    Object* b = nullptr;
    w.open("S", [&](Screen& s) {
      field(s, 3, 2);
      b = ball(s, "ball", {1, 1}, {7.3f, 5.1f});
    });
    w.step(45);
    if (pause) {
      const Vec3 at = b->position();
      const size_t seen = hits(b).hits.size();
      w.engine->time().timeScale = 0;
      w.step(30);
      EXPECT_EQ(b->position(), at);
      EXPECT_EQ(hits(b).hits.size(), seen);
      w.engine->time().timeScale = 1;
    }
    w.step(90);
    return std::make_pair(b->position(), body(b).velocity());
  };
  const auto paused = run(true);
  const auto straight = run(false);
  // Exact equality is intended: a pause that left over or lost a fraction of a step would shift
  // the later bounces.
  EXPECT_EQ(paused.first, straight.first);
  EXPECT_EQ(paused.second, straight.second);
}

TEST(Physics, CallbacksMayDestroyTeleportAndSwitchBodies) {
  TestWorld w;
  Object *doomed = nullptr, *jumper = nullptr, *gate = nullptr, *other = nullptr;
  // A Ref turns empty when its object is removed, so it can still be asked afterwards, unlike the
  // raw pointer.
  Ref<Object> doomedRef;
  // The gate spans x from 5.5 to 6.5 with its underside at y = 2.5, so both balls below it touch
  // when their centres reach 2.35. At speed 8, "other" needs about 0.29 s from y = 0 and "late"
  // about 0.42 s from y = -1. The first therefore hits a solid gate and the second an open one,
  // both within the 30 steps.
  w.open("S", [&](Screen& s) {
    box(s, "wall", {0, 3}, {10, 1});
    gate = box(s, "gate", {6, 3}, {1, 1});
    doomed = ball(s, "doomed", {-2, 0}, {0, 8});
    jumper = ball(s, "jumper", {2, 0}, {0, 8});
    other = ball(s, "other", {5.7f, 0}, {0, 8});
    ball(s, "late", {6.3f, -1}, {0, 8});
  });
  doomedRef = doomed;
  hits(doomed).then = [](Hits& h) { h.screen().destroy(&h.object()); };
  hits(jumper).then = [](Hits& h) { h.object().getComponent<RigidBody>()->setPosition({2, 0}); };
  hits(gate).then = [](Hits& h) { h.object().getComponent<BoxCollider>()->isTrigger = true; };
  w.step(30);
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(w.screen().find("doomed"), nullptr);
  EXPECT_GE(hits(jumper).count(false, true), 1);
  EXPECT_LT(jumper->position().y, 2.5f);         // teleported back each time it reached the wall
  EXPECT_EQ(hits(other).count(false, true), 1);  // bounced once, before the gate opened
  Object* late = w.screen().find("late");
  EXPECT_EQ(hits(late).count(true, true), 1);  // passed the open gate
  EXPECT_EQ(hits(late).count(false, true), 0);
  w.step(30);  // the world goes on without the removed body
}

TEST(Physics, ContactsOfOneStepArriveOnceEachWithPointsInWorldUnits) {
  TestWorld w;
  Object *b = nullptr, *l = nullptr, *r = nullptr;
  w.open("S", [&](Screen& s) {
    // Scaled bricks meeting at x = 0: 0.5 × 2 wide, bottom edge at y = 2.
    l = box(s, "l", {-0.5f, 2.2f}, {0.5f, 0.2f});
    r = box(s, "r", {0.5f, 2.2f}, {0.5f, 0.2f});
    l->localScale = r->localScale = {2, 2, 1};
    // Placed on the seam, the ball touches both bricks in the same step.
    b = ball(s, "ball", {0, 0}, {0, 6});
  });
  w.step(30);
  auto& hb = hits(b);
  ASSERT_EQ(hb.count(false, true), 2);
  EXPECT_EQ(hits(l).count(false, true), 1);
  EXPECT_EQ(hits(r).count(false, true), 1);
  std::vector<std::string> names;
  for (auto& h : hb.hits)
    if (h.enter) {
      names.push_back(h.other);
      // Both contacts must belong to one step; a hit on one brick followed by a hit on the other
      // would differ here.
      EXPECT_EQ(h.step, hb.hits[0].step);
      ASSERT_GE(h.pointCount, 1);
      EXPECT_NEAR(h.points[0].y, 2, 0.02);
      EXPECT_NEAR(h.normal.y, 1, 1e-4);  // from the ball towards the brick
      // The velocity is reversed once although two contacts share the bounce, and both callbacks
      // already see the final value.
      EXPECT_NEAR(h.velocity.y, -6, 1e-3);
    }
  EXPECT_NE(names[0], names[1]);
  EXPECT_NEAR(hits(l).hits[0].normal.y, -1, 1e-4);  // from the brick towards the ball
}

TEST(Physics, BodyTypesMoveAsTheyShouldWithAnglesInDegrees) {
  TestWorld w;
  Object *st = nullptr, *kin = nullptr, *dyn = nullptr, *spin = nullptr;
  w.open("S", [&](Screen& s) {
    // One definition is reused and changed between bodies, so the order of the assignments
    // matters: gravity is still on for the first three and off only for "spin".
    BodyDef d;
    d.type = BodyType::Static;
    st = s.createObject("static");
    st->addComponent<RigidBody>(d);
    d.type = BodyType::Kinematic;
    kin = s.createObject("kinematic");
    kin->addComponent<BoxCollider>(Vec2{2, 0.3f});
    kin->addComponent<RigidBody>(d)->setVelocity({1, 0});
    d.type = BodyType::Dynamic;
    dyn = s.createObject("dynamic");
    dyn->localPosition = {0, 10, 0};
    dyn->addComponent<CircleCollider>();
    dyn->addComponent<RigidBody>(d);
    d.gravityScale = 0;
    spin = s.createObject("spin");
    spin->localPosition = {20, 0, 0};
    spin->addComponent<BoxCollider>();
    spin->addComponent<RigidBody>(d)->setAngularVelocity(90);
  });
  w.step(60);
  EXPECT_EQ(st->position(), Vec3(0, 0, 0));
  EXPECT_NEAR(kin->position().x, 1, 1e-4);
  EXPECT_NEAR(kin->position().y, 0, 1e-6);
  // One second of free fall is 4.905. The tolerance covers integration in steps: updating the
  // velocity first in each of 60 steps would give about 4.987.
  EXPECT_NEAR(dyn->position().y, 10 - 0.5 * 9.81, 0.1);
  // Rate and angle are both in degrees, so 90 per second for one second turns the body by 90.
  EXPECT_NEAR(spin->rotation(), 90, 0.01);
  EXPECT_NEAR(body(spin).angularVelocity(), 90, 1e-3);

  // A teleport moves the body; it goes on from there.
  body(dyn).setPosition({5, 5});
  // The second of falling has built up a speed of nearly 10; without this reset it would carry on
  // after the teleport.
  body(dyn).setVelocity({0, 0});
  w.step();
  EXPECT_NEAR(dyn->position().x, 5, 1e-5);
  EXPECT_LT(dyn->position().y, 5);
}

TEST(Physics, BodiesOfOneGroupPassEachOther) {
  // Group 0 means no group, so those balls collide although both share the value; an equal
  // non-zero group lets them pass.
  for (int group : {0, 3}) {
    TestWorld w;
    Object *a = nullptr, *b = nullptr;
    w.open("S", [&](Screen& s) {
      BodyDef d = ballDef();
      d.group = group;
      a = ball(s, "a", {-1, 0}, {4, 0}, d);
      b = ball(s, "b", {1, 0}, {-4, 0}, d);
    });
    // The balls close at 8 and would touch after about 0.21 s. Passing freely, they end 0.5 s
    // later at x = 1 and -1; bouncing, each returns to its own side.
    w.step(30);
    const bool passed = a->position().x > 0.5f && b->position().x < -0.5f;
    EXPECT_EQ(passed, group != 0) << group;
    EXPECT_EQ(hits(a).count(false, true), group != 0 ? 0 : 1) << group;
  }
}

TEST(Physics, ResizingAColliderUnderATouchingBallBeginsNoNewContact) {
  TestWorld w;
  Object *b = nullptr, *pad = nullptr;
  w.open("S", [&](Screen& s) {
    pad = box(s, "pad", {0, 0}, {2, 0.3f});
    BodyDef d = ballDef(1);
    d.gravityScale = 1;
    // Without restitution the ball settles after one contact; rebounds would add enters and exits
    // and spoil the count.
    d.material.restitution = 0;
    b = ball(s, "ball", {0, 0.5f}, {0, 0}, d);
  });
  w.step(60);  // resting on the pad
  ASSERT_EQ(hits(b).count(false, true), 1);
  auto* col = pad->getComponent<BoxCollider>();
  for (int i = 0; i < 20; ++i) {
    // The pad grows from 2 to 3 wide in twenty changes, each followed by a step so that it is
    // applied on its own.
    col->size.x += 0.05f;
    w.step();
  }
  EXPECT_EQ(hits(b).hits.size(), 1u);
  EXPECT_NEAR(b->position().y, 0.15f + 0.15f, 0.02f);  // still on top of it
  col->size.x = 0.1f;
  // The pad now covers only x from 0.95 to 1.05, clear of the ball at x = 0.
  pad->localPosition.x = 1;  // out from under the ball: it falls
  w.step(30);
  EXPECT_EQ(hits(b).count(false, false), 1);
  EXPECT_LT(b->position().y, 0);
}

TEST(Physics, MovingAParentMovesTheBodiesAndCollidersUnderIt) {
  TestWorld w;
  Object *holder = nullptr, *b = nullptr;
  w.open("S", [&](Screen& s) {
    holder = s.createObject("holder");
    Object* pad = s.createObject("pad", holder);
    pad->localPosition = {0, 0.5f, 0};
    pad->addComponent<BoxCollider>(Vec2{1, 0.2f});
    BodyDef d;
    d.type = BodyType::Kinematic;
    pad->addComponent<RigidBody>(d);
    pad->addComponent<Hits>();
    b = ball(s, "ball", {5, 3}, {0, -6});
  });
  // Lets the pad's body live at its first place for a step, so the move of the parent must be
  // carried over to an existing body.
  w.step();
  holder->localPosition = {5, 0, 0};  // the pad is now under the ball
  w.step(40);
  ASSERT_EQ(hits(b).count(false, true), 1);
  EXPECT_EQ(hits(b).hits[0].other, "pad");
  // The pad's centre is at y = 0.5 and half its height is 0.1, so its top is at 0.6.
  EXPECT_NEAR(hits(b).hits[0].points[0].y, 0.6f, 0.02f);
  EXPECT_NEAR(body(b).velocity().y, 6, 1e-3);
}

TEST(Physics, ABodyAddedOrRemovedAtRunTimeTakesOrLeavesItsColliders) {
  TestWorld w;
  Object* crate = nullptr;
  w.open("S", [&](Screen& s) {
    s.createObject("anchor")->addComponent<RigidBody>();  // the world exists from the start
    crate = box(s, "crate", {0, 10}, {1, 1});
  });
  w.step(10);
  EXPECT_EQ(crate->position().y, 10);  // a static collider
  crate->addComponent<RigidBody>();
  w.step(30);
  const float fell = crate->position().y;
  // Half a second of free fall is about 1.2, which would leave the crate near 8.8.
  EXPECT_LT(fell, 9.5f);
  // Only the component is destroyed; the crate and its collider stay.
  w.screen().destroy(crate->getComponent<RigidBody>());
  w.step(30);
  EXPECT_EQ(crate->position().y, fell);  // static again where it was
  EXPECT_EQ(crate->getComponent<RigidBody>(), nullptr);
}
