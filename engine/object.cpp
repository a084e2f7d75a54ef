/*
 * Keeps the scene tree and its transforms. An Object stores position, rotation and scale relative
 * to its parent, and world values are computed by recursing up the parents on each call, with
 * nothing cached. Ownership lies in one list at a time, the parent's children_ or the screen's
 * roots_, so moving an object means moving its shared pointer between lists and updating parent_
 * to match.
 */
#include "engine/object.h"

#include <algorithm>
#include <cassert>

#include "engine/render.h"
#include "engine/screen.h"

namespace eng {

Object::Object(Screen& screen, std::string n) : name(std::move(n)), screen_(&screen) {}

Vec3 Object::position() const {
  return parent_ ? parent_->transformPoint(localPosition) : localPosition;
}

void Object::setPosition(Vec3 world) {
  localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

float Object::rotation() const {
  return parent_ ? parent_->rotation() + localRotation : localRotation;
}

void Object::setRotation(float worldDegrees) {
  localRotation = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
}

// Multiplies scales axis by axis up the chain and takes no account of rotations between levels.
Vec3 Object::lossyScale() const {
  if (!parent_) return localScale;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

// Scales, rotates, then translates; rotation turns x and y only. At position (10, 0), rotation 90
// and scale 2, local (1, 0) becomes (2, 0), then (0, 2), then world (10, 2).
Vec3 Object::transformPoint(Vec3 local) const {
  const Vec3 s = lossyScale();
  const Vec2 r = rotate({local.x * s.x, local.y * s.y}, rotation());
  const Vec3 p = position();
  return {p.x + r.x, p.y + r.y, p.z + local.z * s.z};
}

// Undoes transformPoint's steps in reverse order. An axis scaled to zero has no inverse and yields
// 0 instead of infinity or NaN.
Vec3 Object::inverseTransformPoint(Vec3 world) const {
  const Vec3 s = lossyScale();
  const Vec3 p = position();
  const Vec2 r = rotate({world.x - p.x, world.y - p.y}, -rotation());
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(r.x, s.x), div(r.y, s.y), div(world.z - p.z, s.z)};
}

bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

bool Object::isUi() const {
  for (const Object* o = this; o; o = o->parent_)
    if (o->canvasRoot_) return true;
  return false;
}

void Object::setParent(Object* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  assert((!parent || parent->screen_ == screen_) && "parent on another screen");
  // Walks up from the new parent, itself included. With asserts compiled out, a cycle is refused
  // and the tree stays as it was.
  for (Object* p = parent; p; p = p->parent_)
    if (p == this) {
      assert(false && "setParent would make a cycle");
      return;
    }
  // World values must be read before parent_ changes, as they are computed through it.
  const Vec3 wp = position();
  const float wr = rotation();
  const Vec3 ws = lossyScale();
  auto& from = parent_ ? parent_->children_ : screen_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& c) { return c.get() == this; });
  if (it == from.end()) return;
  // This copy keeps the object alive while no list owns it; without it the erase could destroy
  // this.
  std::shared_ptr<Object> self = *it;
  from.erase(it);
  parent_ = parent;
  (parent ? parent->children_ : screen_->roots_).push_back(std::move(self));
  if (worldPositionStays) {
    // Uses the new parent_, so it has to follow the move. A world scale of 2 under a parent scaled
    // 4 becomes a local 0.5.
    setPosition(wp);
    setRotation(wr);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
}

// Includes children already marked destroyed, unlike liveChildren. The list is a copy, so
// reordering siblings while looping over it is fine.
std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

std::vector<Object*> Object::liveChildren() const {
  std::vector<Object*> out;
  for (auto& c : children_)
    if (!c->destroyed_) out.push_back(c.get());
  return out;
}

std::vector<Object*> liveChildren(const Ref<Object>& group) {
  if (Object* g = group.get()) return g->liveChildren();
  return {};
}

size_t Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : screen_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

// Holds a copy of the pointer across the erase, as setParent does.
void Object::setAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : screen_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; });
  if (it == list.end()) return;
  auto self = *it;
  list.erase(it);
  list.push_back(std::move(self));
}

// For "Panel/Ok", a first Panel without an Ok does not end the search: later siblings named Panel
// are tried too.
Object* Object::findChild(const std::string& nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  const std::string head = nameOrPath.substr(0, slash);
  for (auto& c : children_) {
    if (c->name != head) continue;
    if (slash == std::string::npos) return c.get();
    if (Object* o = c->findChild(nameOrPath.substr(slash + 1))) return o;
  }
  return nullptr;
}

// Depth first: a match deep under the first child wins over a second child of that name.
Object* Object::findDescendant(const std::string& n) const {
  for (auto& c : children_) {
    if (c->name == n) return c.get();
    if (Object* o = c->findDescendant(n)) return o;
  }
  return nullptr;
}

void Object::attach(std::shared_ptr<Component> c) {
  // Set before registering, so the component already knows its object when the screen receives it.
  c->object_ = this;
  // isUi looks for this flag on the object and its ancestors.
  if (dynamic_cast<Canvas*>(c.get())) canvasRoot_ = true;
  components_.push_back(c);
  screen_->registerComponent(c);
}

}  // namespace eng
