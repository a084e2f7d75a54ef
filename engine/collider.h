#pragma once
// Box and circle colliders: shapes in the object's local space, used for
// pointer hit-tests everywhere and mirrored into physics where a screen
// simulates (engine/physics.h). Enabling, isTrigger, offset and size may change
// at any time; the physics world picks the change up before its next step.

#include "engine/component.h"
#include "engine/math.h"

namespace eng {

class Collider : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;
  // True when the point (in the object's space: world, or canvas on the UI layer) is inside.
  virtual bool containsPoint(Vec2 p) const = 0;
  void dumpFields(nlohmann::json& out) const override;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size = {1, 1}) : size(size) {}
  Vec2 size;
  bool containsPoint(Vec2 p) const override;
  std::string typeName() const override { return "BoxCollider2D"; }
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius = 0.5f) : radius(radius) {}
  float radius;
  bool containsPoint(Vec2 p) const override;
  std::string typeName() const override { return "CircleCollider2D"; }
};

}  // namespace eng
