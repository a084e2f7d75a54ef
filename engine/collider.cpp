/*
 * Answers whether a point lies inside a box or circle placed by its object's transform; points on
 * the edge count as inside.
 */
#include "engine/collider.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/object.h"

namespace eng {

void Collider::dumpFields(nlohmann::json& out) const {
  out["enabled"] = enabled();
  out["isTrigger"] = isTrigger;
}

// Moving the point into local space lets the plain box test hold for a moved or scaled object.
bool BoxCollider::containsPoint(Vec2 p) const {
  const Vec3 l = object().inverseTransformPoint({p.x, p.y, 0});
  return std::fabs(l.x - offset.x) <= size.x * 0.5f && std::fabs(l.y - offset.y) <= size.y * 0.5f;
}

bool CircleCollider::containsPoint(Vec2 p) const {
  const Vec3 s = object().lossyScale();
  // The larger axis scale wins: scale (2, 1) with radius 0.5 tests a circle of radius 1.
  const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  const Vec3 c = object().transformPoint({offset.x, offset.y, 0});
  const float dx = p.x - c.x, dy = p.y - c.y;
  return dx * dx + dy * dy <= radius * scale * radius * scale;
}

}  // namespace eng
