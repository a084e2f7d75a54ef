#pragma once
// Rigid bodies and the screen's physics world.
//
// A screen that simulates owns one world, made when its first RigidBody
// appears. Every enabled box or circle collider on an active world object is
// mirrored as a fixture: on the RigidBody of its own object, or, without one,
// on a static body of its own that follows the object. Offsets and sizes
// follow the object's scale. The engine's frame steps the world on a fixed step
// of scaled time; before each step it picks up what app code changed since the
// last one (colliders switched on or off, between solid and trigger, resized;
// objects moved, made inactive or destroyed; bodies added or removed), and
// after each step it writes the moving bodies back to their objects and
// delivers the step's contacts and triggers. App code never runs inside a
// step, so anything may be changed from a callback.
//
// Contacts and triggers need a dynamic body on at least one side: a trigger
// that moves (a falling pickup, a bullet) gets a dynamic body with gravity
// scale 0 and is moved through its object or its velocity. A collider that is
// only there for the pointer (a touch area) is a trigger in a screen that
// simulates, so that balls pass it.
//
// The point query (the zero-length ray cast) is Screen::overlapPoint.

#include <array>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Collider;
class Object;
class Screen;
class RigidBody;

enum class BodyType { Static, Kinematic, Dynamic };

// How a body's fixtures meet others. The two sides of a contact mix: friction
// as the geometric mean, restitution as the larger, the threshold as the smaller.
struct PhysicsMaterial {
  float friction = 0.2f;
  float restitution = 0;
  // Normal speeds (world units per second) below this do not bounce; a ball
  // that must keep its speed sets 0, else shallow hits stick and slide.
  float restitutionThreshold = 1;
  float density = 1;  // mass per square world unit
};

struct BodyDef {
  BodyType type = BodyType::Dynamic;
  bool fixedRotation = false;
  bool bullet = false;      // continuous collision against moving bodies too
  bool neverSleep = false;  // a resting body keeps being simulated
  float gravityScale = 1;
  float linearDamping = 0;
  float angularDamping = 0;
  // Bodies sharing a group above 0 never touch each other (balls passing balls).
  int group = 0;
  PhysicsMaterial material{};  // for every collider on the body's object
};

// One contact as its receiver sees it, delivered after the step that made it.
struct Collision {
  Collider& collider;            // the other side
  Collider& ownCollider;         // the receiver's collider
  RigidBody* rigidBody;          // the other side's body; null for a collider without one
  Vec2 normal{};                 // unit, from the receiver towards the other side
  int pointCount = 0;            // 0 on an exit
  std::array<Vec2, 2> points{};  // world units
  Object& object() const;        // the other side's object
};

// A body on its object. Positions and velocities are world units (per second),
// angles degrees. Setters may be called at any time, callbacks included.
class RigidBody : public Component {
 public:
  // Adding the first one to a screen makes its world; the body itself is made before the next step.
  explicit RigidBody(BodyDef def = {});
  ~RigidBody() override;

  // Any time; the definition the body was made with.
  const BodyDef& def() const { return def_; }
  // Any time; the body's type.
  BodyType type() const { return def_.type; }

  // Any time; the velocity after the last step (in a callback: after the bounce),
  // or the one last set.
  Vec2 velocity() const;
  // Any time; replaces the velocity now (before the body exists: once it is made).
  void setVelocity(Vec2 v);
  // Any time; degrees per second, counter-clockwise.
  float angularVelocity() const;
  // Any time; replaces the angular velocity now (or once the body is made).
  void setAngularVelocity(float degreesPerSecond);
  // Any time; mass from the colliders' areas and densities (0 until the body is made).
  float mass() const;

  // Any time; the object's world position, which the body follows.
  Vec2 position() const;
  // Any time; the object's world rotation in degrees.
  float rotation() const;
  // Any time; teleports: moves the object now and the body before the next step
  // (moving the object, or a parent of it, does the same; turning the object
  // turns the body likewise).
  void setPosition(Vec2 world);

  // Any time; false while the body is asleep (it wakes on a contact or a setter).
  bool isAwake() const;

  // Dumps: the body's type and velocity.
  std::string typeName() const override { return "Rigidbody2D"; }
  void dumpFields(nlohmann::json& out) const override;

  struct Link;  // the body's state inside the world, defined in physics.cpp only

 private:
  friend class Physics;
  BodyDef def_;
  Link* link_ = nullptr;
  Vec2 pendingVelocity_{};
  float pendingAngular_ = 0;
};

// The world of one screen. Created with the screen; the Box2D world inside it
// exists from the first RigidBody on.
class Physics {
 public:
  // With its screen; no Box2D world until the first RigidBody.
  explicit Physics(Screen& screen);
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Any time; true once the screen has had a RigidBody.
  bool hasWorld() const;
  // Any time; steps run since the world was made.
  long stepCount() const { return steps_; }

  // Frame loop (FramePhase::Physics) only: adds scaled seconds and runs the steps they pay
  // for, each followed by its callbacks; none at time scale 0.
  void advance(double scaledDt);
  // Outside callbacks (tests, benchmarks): one step and its callbacks now, whatever the
  // accumulator.
  void step();
  // Screen only, as a component is added to one of its objects: mirrors colliders and bodies.
  void track(const std::shared_ptr<Component>& c);

 private:
  struct World;  // Box2D's world and the mirrors, private to physics.cpp
  void makeWorld();
  Screen* screen_;
  std::unique_ptr<World> world_;
  static constexpr Vec2 kGravity{0, -9.81f};      // world units per second squared
  static constexpr double kFixedStep = 1.0 / 60;  // seconds of scaled time per step
  static constexpr int kMaxSteps = 8;  // steps one frame may run; time beyond them is dropped
  double accumulator_ = 0;
  long steps_ = 0;
};

}  // namespace eng
