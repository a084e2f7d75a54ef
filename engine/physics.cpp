#include "engine/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float toRadians(float deg) {
  return deg * kPi / 180.0f;
}
constexpr float toDegrees(float rad) {
  return rad * 180.0f / kPi;
}
// Box2D asserts on shapes without area; a collider sized to nothing keeps a sliver.
constexpr float kMinExtent = 0.5f * b2_linearSlop;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr double kStepEpsilon = 1e-9;  // absorbs drift in summed frame times

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

b2Vec2 toB2(Vec2 v) {
  return {v.x, v.y};
}
Vec2 fromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

// The shape a collider asks for, in its body's frame (the object's, scaled).
struct ShapeDesc {
  bool circle = false;
  Vec2 center{};
  Vec2 halfExtents{};  // box
  float radius = 0;    // circle
  bool operator==(const ShapeDesc&) const = default;
};

// Exactly one of box and circle is the collider itself.
ShapeDesc shapeOf(const Collider& c, const BoxCollider* box, const CircleCollider* circle) {
  const Vec3 s = c.object().lossyScale();
  ShapeDesc desc;
  desc.center = {c.offset.x * s.x, c.offset.y * s.y};
  if (circle) {
    desc.circle = true;
    desc.radius = std::max(circle->radius * std::max(std::fabs(s.x), std::fabs(s.y)), kMinExtent);
  } else if (box) {
    desc.halfExtents = {std::max(std::fabs(box->size.x * s.x) * 0.5f, kMinExtent),
                        std::max(std::fabs(box->size.y * s.y) * 0.5f, kMinExtent)};
  }
  return desc;
}

void applyShape(b2Shape& shape, const ShapeDesc& desc) {
  if (desc.circle) {
    auto& c = static_cast<b2CircleShape&>(shape);
    c.m_p = toB2(desc.center);
    c.m_radius = desc.radius;
  } else {
    static_cast<b2PolygonShape&>(shape).SetAsBox(desc.halfExtents.x, desc.halfExtents.y,
                                                 toB2(desc.center), 0);
  }
}

}  // namespace

// A RigidBody's mirror: its Box2D body and the pose last exchanged with its object.
struct RigidBody::Link {
  std::weak_ptr<RigidBody> owner;
  b2Body* body = nullptr;
  Vec2 lastPos{};
  float lastRot = 0;
  float lastAngle = 0;  // radians, as last given to or read from the body
  // Before a step: makes the body or brings it up to date with its component and object.
  void sync(b2World& world, RigidBody& rb, long& generation);
};

namespace {

// A collider's mirror: its fixture, on its object's RigidBody or on a static body of its own.
struct ColliderMirror {
  std::weak_ptr<Collider> owner;
  // Its kind, looked up once; valid while owner is.
  const BoxCollider* box = nullptr;
  const CircleCollider* circle = nullptr;
  RigidBody::Link* link = nullptr;
  b2Body* ownBody = nullptr;
  b2Fixture* fixture = nullptr;
  long resolvedGeneration = -1;
  ShapeDesc shape;
  Vec2 lastPos{};
  float lastRot = 0;
};

struct ContactEvent {
  bool enter = true;
  bool trigger = false;
  std::weak_ptr<Collider> a, b;
  Vec2 normal{};  // from a towards b
  int pointCount = 0;
  std::array<Vec2, 2> points{};
};

}  // namespace

struct Physics::World : b2ContactListener {
  explicit World(Vec2 g) : world(toB2(g)) { world.SetContactListener(this); }
  ~World() override {
    for (auto& l : links)
      if (auto rb = l->owner.lock()) rb->link_ = nullptr;
  }

  void BeginContact(b2Contact* c) override {
    ContactEvent e;
    if (!fill(c, e)) return;
    e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    touching[c] = e.trigger;
    if (!e.trigger) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      e.normal = fromB2(wm.normal);
      e.pointCount = std::min(c->GetManifold()->pointCount, 2);
      for (int i = 0; i < e.pointCount; ++i) e.points[i] = fromB2(wm.points[i]);
    }
    events.push_back(std::move(e));
  }

  void EndContact(b2Contact* c) override {
    ContactEvent e;
    e.enter = false;
    // An exit has the kind its enter had, whatever the fixtures were switched to since.
    auto it = touching.find(c);
    if (it != touching.end()) {
      e.trigger = it->second;
      touching.erase(it);
    } else {
      e.trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    }
    if (fill(c, e)) events.push_back(std::move(e));
  }

  static bool fill(b2Contact* c, ContactEvent& e) {
    auto* ma = reinterpret_cast<ColliderMirror*>(c->GetFixtureA()->GetUserData().pointer);
    auto* mb = reinterpret_cast<ColliderMirror*>(c->GetFixtureB()->GetUserData().pointer);
    if (!ma || !mb) return false;
    e.a = ma->owner;
    e.b = mb->owner;
    return true;
  }

  void addCollider(const std::shared_ptr<Collider>& c) {
    auto m = std::make_unique<ColliderMirror>();
    m->owner = c;
    m->box = dynamic_cast<const BoxCollider*>(c.get());
    m->circle = dynamic_cast<const CircleCollider*>(c.get());
    if (m->box || m->circle) colliders.push_back(std::move(m));  // other shapes stay out
  }
  void syncBodies();
  // False once the collider is gone (its fixture then is too).
  bool syncCollider(ColliderMirror& m);
  void makeFixture(ColliderMirror& m, Collider& col, const ShapeDesc& shape,
                   const PhysicsMaterial& material);
  void dropFixture(ColliderMirror& m);
  void writeBack();  // moving bodies to their objects
  void deliver();    // the step's contacts and triggers to both sides

  b2World world;
  std::vector<std::unique_ptr<RigidBody::Link>> links;
  std::vector<std::unique_ptr<ColliderMirror>> colliders;
  std::unordered_map<b2Contact*, bool> touching;  // touching contacts: trigger or not
  std::vector<ContactEvent> events;
  long generation = 0;  // bumped whenever a RigidBody comes, goes or gets its body
};

// --- RigidBody ---------------------------------------------------------------

RigidBody::RigidBody(BodyDef def) : def_(def) {}
RigidBody::~RigidBody() = default;

Vec2 RigidBody::velocity() const {
  return link_ && link_->body ? fromB2(link_->body->GetLinearVelocity()) : pendingVelocity_;
}

void RigidBody::setVelocity(Vec2 v) {
  pendingVelocity_ = v;
  if (link_ && link_->body) link_->body->SetLinearVelocity(toB2(v));
}

float RigidBody::angularVelocity() const {
  return link_ && link_->body ? toDegrees(link_->body->GetAngularVelocity()) : pendingAngular_;
}

void RigidBody::setAngularVelocity(float degreesPerSecond) {
  pendingAngular_ = degreesPerSecond;
  if (link_ && link_->body) link_->body->SetAngularVelocity(toRadians(degreesPerSecond));
}

float RigidBody::mass() const {
  return link_ && link_->body ? link_->body->GetMass() : 0.0f;
}

Vec2 RigidBody::position() const {
  return object().position().xy();
}

float RigidBody::rotation() const {
  return object().rotation();
}

void RigidBody::setPosition(Vec2 world) {
  object().setPosition({world.x, world.y, object().position().z});
}

bool RigidBody::isAwake() const {
  return !link_ || !link_->body || link_->body->IsAwake();
}

void RigidBody::dumpFields(nlohmann::json& out) const {
  static const char* names[] = {"Static", "Kinematic", "Dynamic"};
  out["bodyType"] = names[static_cast<int>(def_.type)];
  const Vec2 v = velocity();
  out["velocity"] = {v.x, v.y};
}

Object& Collision::object() const {
  return collider.object();
}

// --- Physics -----------------------------------------------------------------

Physics::Physics(Screen& screen) : screen_(&screen) {}
Physics::~Physics() = default;

bool Physics::hasWorld() const {
  return world_ != nullptr;
}

void Physics::makeWorld() {
  world_ = std::make_unique<World>(kGravity);
  accumulator_ = 0;
  // Colliders made before the first body join now; later ones join as they are added.
  for (Component* c : screen_->findComponents<Collider>())
    world_->addCollider(std::static_pointer_cast<Collider>(c->shared_from_this()));
}

void Physics::track(const std::shared_ptr<Component>& c) {
  if (auto rb = std::dynamic_pointer_cast<RigidBody>(c)) {
    if (!world_) makeWorld();  // picks up every collider so far
    auto link = std::make_unique<RigidBody::Link>();
    link->owner = rb;
    rb->link_ = link.get();
    world_->links.push_back(std::move(link));
    ++world_->generation;
  } else if (auto col = std::dynamic_pointer_cast<Collider>(c); col && world_) {
    world_->addCollider(col);
  }
}

void RigidBody::Link::sync(b2World& world, RigidBody& rb, long& generation) {
  Link& link = *this;
  Object& obj = rb.object();
  const Vec2 pos = obj.position().xy();
  const float rot = obj.rotation();
  const BodyDef& def = rb.def();
  if (!link.body) {
    b2BodyDef bd;
    bd.type = toBox2d(def.type);
    bd.position = toB2(pos);
    bd.angle = toRadians(rot);
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    bd.allowSleep = !def.neverSleep;
    bd.gravityScale = def.gravityScale;
    bd.linearDamping = def.linearDamping;
    bd.angularDamping = def.angularDamping;
    link.body = world.CreateBody(&bd);
    // Velocities set before the body existed.
    link.body->SetLinearVelocity(toB2(rb.pendingVelocity_));
    link.body->SetAngularVelocity(toRadians(rb.pendingAngular_));
    link.lastPos = pos;
    link.lastRot = rot;
    link.lastAngle = bd.angle;
    ++generation;
  } else if (pos != link.lastPos || rot != link.lastRot) {
    // Moved by app code since the last step: a teleport.
    const float angle = rot != link.lastRot ? toRadians(rot) : link.lastAngle;
    link.body->SetTransform(toB2(pos), angle);
    link.body->SetAwake(true);
    link.lastPos = pos;
    link.lastRot = rot;
    link.lastAngle = angle;
  }
  b2Body& b = *link.body;
  const bool live = rb.isActiveAndEnabled();
  if (b.IsEnabled() != live) b.SetEnabled(live);
}

void Physics::World::syncBodies() {
  for (size_t i = 0; i < links.size();) {
    RigidBody::Link& link = *links[i];
    auto rb = link.owner.lock();
    if (rb) {
      link.sync(world, *rb, generation);
      ++i;
      continue;
    }
    for (auto& m : colliders)
      if (m->link == &link) {
        m->link = nullptr;
        m->fixture = nullptr;  // goes with the body
      }
    if (link.body) world.DestroyBody(link.body);
    links.erase(links.begin() + static_cast<long>(i));
    ++generation;
  }
}

void Physics::World::dropFixture(ColliderMirror& m) {
  if (m.ownBody) {
    world.DestroyBody(m.ownBody);
  } else if (m.fixture) {
    b2Body* body = m.fixture->GetBody();
    body->DestroyFixture(m.fixture);
    if (body->GetType() == b2_dynamicBody) body->ResetMassData();
  }
  m.ownBody = nullptr;
  m.fixture = nullptr;
}

void Physics::World::makeFixture(ColliderMirror& m, Collider& col, const ShapeDesc& shape,
                                 const PhysicsMaterial& material) {
  Object& obj = col.object();
  b2Body* body = m.link ? m.link->body : nullptr;
  if (!body) {
    b2BodyDef bd;
    bd.type = b2_staticBody;
    m.lastPos = obj.position().xy();
    m.lastRot = obj.rotation();
    bd.position = toB2(m.lastPos);
    bd.angle = toRadians(m.lastRot);
    body = m.ownBody = world.CreateBody(&bd);
  }
  b2CircleShape circle;
  b2PolygonShape box;
  b2Shape& s = shape.circle ? static_cast<b2Shape&>(circle) : static_cast<b2Shape&>(box);
  applyShape(s, shape);
  b2FixtureDef fd;
  fd.shape = &s;
  fd.friction = material.friction;
  fd.restitution = material.restitution;
  fd.restitutionThreshold = material.restitutionThreshold;
  fd.density = material.density;
  fd.isSensor = col.isTrigger;
  if (m.link) {
    const int group = m.link->owner.lock()->def().group;
    fd.filter.groupIndex = static_cast<int16>(-std::clamp(group, 0, 32767));
  }
  fd.userData.pointer = reinterpret_cast<uintptr_t>(&m);
  m.fixture = body->CreateFixture(&fd);
  m.shape = shape;
}

bool Physics::World::syncCollider(ColliderMirror& m) {
  auto col = m.owner.lock();
  if (!col) {
    dropFixture(m);
    return false;
  }
  Object& obj = col->object();
  if (m.resolvedGeneration != generation) {
    m.resolvedGeneration = generation;
    RigidBody* rb = obj.getComponent<RigidBody>();
    RigidBody::Link* link = rb ? rb->link_ : nullptr;
    if (link != m.link) {
      dropFixture(m);
      m.link = link;
    }
  }
  if (!col->isActiveAndEnabled() || obj.isUi()) {
    dropFixture(m);
    return true;
  }
  const ShapeDesc shape = shapeOf(*col, m.box, m.circle);
  const PhysicsMaterial material =
      m.link ? m.link->owner.lock()->def().material : PhysicsMaterial{};
  if (!m.fixture) {
    makeFixture(m, *col, shape, material);
    return true;
  }
  b2Body* body = m.fixture->GetBody();
  bool resync = false;
  if (m.ownBody) {
    const Vec2 pos = obj.position().xy();
    const float rot = obj.rotation();
    if (pos != m.lastPos || rot != m.lastRot) {
      m.lastPos = pos;
      m.lastRot = rot;
      body->SetTransform(toB2(pos), toRadians(rot));
    }
  }
  if (!(shape == m.shape)) {
    // Reshaped in place: the fixture keeps its contacts, so a paddle growing
    // under a ball does not begin a second contact.
    applyShape(*m.fixture->GetShape(), shape);
    m.shape = shape;
    resync = true;
  }
  // The contact stays: switching while overlapping begins nothing new.
  if (m.fixture->IsSensor() != col->isTrigger) m.fixture->SetSensor(col->isTrigger);
  if (resync) {
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad phase
    if (body->GetType() == b2_dynamicBody) body->ResetMassData();
  }
  return true;
}

void Physics::World::writeBack() {
  for (auto& l : links) {
    auto rb = l->owner.lock();
    b2Body* b = l->body;
    if (!rb || !b || !b->IsEnabled() || !b->IsAwake() || b->GetType() == b2_staticBody) continue;
    Object& obj = rb->object();
    const b2Vec2 p = b->GetPosition();
    obj.setPosition({p.x, p.y, obj.position().z});
    if (b->GetAngle() != l->lastAngle) {
      l->lastAngle = b->GetAngle();
      obj.setRotation(toDegrees(l->lastAngle));
    }
    l->lastPos = obj.position().xy();
    l->lastRot = obj.rotation();
    rb->pendingVelocity_ = fromB2(b->GetLinearVelocity());
    rb->pendingAngular_ = toDegrees(b->GetAngularVelocity());
  }
}

void Physics::World::deliver() {
  // Components are copied first, as a callback may add some.
  std::vector<ContactEvent> batch;
  batch.swap(events);
  for (const ContactEvent& e : batch) {
    auto a = e.a.lock();
    auto b = e.b.lock();
    if (!a || !b) continue;
    auto send = [&e](Collider& self, Collider& other, Vec2 normal) {
      const std::vector<std::shared_ptr<Component>> comps = self.object().components();
      Collision c{other,  self,         other.object().getComponent<RigidBody>(),
                  normal, e.pointCount, e.points};
      for (auto& comp : comps) {
        if (!comp->isActiveAndEnabled()) continue;
        if (e.trigger)
          e.enter ? comp->onTriggerEnter(other) : comp->onTriggerExit(other);
        else
          e.enter ? comp->onCollisionEnter(c) : comp->onCollisionExit(c);
      }
    };
    send(*a, *b, e.normal);
    send(*b, *a, e.normal * -1.0f);
  }
}

void Physics::step() {
  if (!world_) return;
  World& w = *world_;
  // What app code changed since the last step, bodies first so that colliders
  // find the body of their object.
  w.syncBodies();
  std::erase_if(w.colliders, [&w](auto& m) { return !w.syncCollider(*m); });
  w.world.Step(static_cast<float>(kFixedStep), kVelocityIterations, kPositionIterations);
  ++steps_;
  w.writeBack();
  // Callbacks may destroy, teleport and switch anything: the next step picks it up.
  w.deliver();
}

void Physics::advance(double scaledDt) {
  if (!world_) return;
  accumulator_ += scaledDt;
  int n = 0;
  while (accumulator_ + kStepEpsilon >= kFixedStep) {
    // A long frame cannot spiral: what the bounded steps cannot pay for is dropped.
    if (n == kMaxSteps) {
      accumulator_ = std::fmod(accumulator_, kFixedStep);
      break;
    }
    // A callback that stopped time stops the world at once.
    if (screen_->engine().time().timeScale <= 0) break;
    accumulator_ -= kFixedStep;
    step();
    ++n;
  }
}

}  // namespace eng
