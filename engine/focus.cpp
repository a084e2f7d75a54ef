#include "engine/focus.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/engine.h"

namespace eng {

namespace {

// The first enabled collider in component order represents the object; later ones are ignored for
// focus.
Collider* colliderOf(const Object& o) {
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled()) return col;
  return nullptr;
}

bool isFocusable(const Object& o) {
  if (o.destroyed() || !o.activeInHierarchy() || !colliderOf(o)) return false;
  for (auto& c : o.components())
    if (c->enabled() && c->focusable()) return true;
  return false;
}

// Merges the claims of active, enabled components, so one claimant is enough to withhold a key
// from focus.
unsigned claimsOf(const Screen& s) {
  unsigned claimed = kClaimNone;
  for (Component* c : s.findComponents<Component>())
    if (c->isActiveAndEnabled()) claimed |= c->claimedNavigation();
  return claimed;
}

// Rows within this many pixels count as one row in reading order.
constexpr float kRowSlack = 12.0f;

}  // namespace

// Empty when the object has no enabled collider. UI objects go through the canvas and others
// through the camera, for both the position and the scale.
std::optional<ScreenRect> Focus::rectOf(const Screen& screen, const Object& obj) {
  Collider* c = colliderOf(obj);
  if (!c) return std::nullopt;
  const Display& d = screen.engine().display();
  const bool ui = obj.isUi();
  const float unit = ui ? canvasScale(d) : pixelsPerUnit(screen.camera(), d);
  const Vec3 centre = obj.transformPoint({c->offset.x, c->offset.y, 0});
  const Vec2 px = ui ? canvasToScreen(d, centre) : worldToScreen(screen.camera(), d, centre);
  const Vec3 scale = obj.lossyScale();
  // Stays zero for a collider that is neither box nor circle; the centre is still valid.
  Vec2 size{};
  // Scale signs are dropped so mirrored objects keep a positive size. A circle follows the larger
  // axis: radius 3 at scale (2, 1) is 12 units across.
  if (auto* box = dynamic_cast<BoxCollider*>(c))
    size = {box->size.x * std::fabs(scale.x), box->size.y * std::fabs(scale.y)};
  else if (auto* circle = dynamic_cast<CircleCollider*>(c))
    size = Vec2{2, 2} * (circle->radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
  return ScreenRect{px, size * unit};
}

std::vector<Object*> Focus::candidates(const Screen& screen) {
  struct Item {
    Object* o;
    Vec2 c;
  };
  std::vector<Item> items;
  screen.forEachObject([&](Object& o) {
    if (!isFocusable(o)) return;
    auto r = rectOf(screen, o);
    if (!r) return;
    // Reachable only when the pointer would reach it there too.
    Collider* hit = screen.hitTest(r->centre);
    if (!hit || &hit->object() != &o) return;
    items.push_back({&o, r->centre});
  });
  // With centres (300, 100) and (50, 108) the rows differ by 8 pixels, so x decides and the second
  // comes first.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (std::fabs(a.c.y - b.c.y) > kRowSlack) return a.c.y < b.c.y;
    return a.c.x < b.c.x;
  });
  std::vector<Object*> out;
  for (auto& i : items) out.push_back(i.o);
  return out;
}

Object* Focus::startingPoint(const std::vector<Object*>& all) {
  for (Object* o : all)
    if (o->getComponent<FirstFocus>()) return o;
  return all.empty() ? nullptr : all.front();
}

std::optional<ScreenRect> Focus::highlight(const Screen& screen) const {
  if (!visible()) return std::nullopt;
  return rectOf(screen, *focused_);
}

void Focus::reset() {
  focused_.reset();
  pressed_.reset();
}

void Focus::update(Engine& engine, Screen& screen) {
  const Input& in = engine.input();
  if (in.pointerDown) {
    keyMode_ = false;
    if (pressed_) pressUp(engine, screen, false);
  }
  // Pointer play with no navigation key this frame: nothing to do (and no need
  // to ask every component what it claims).
  const Key navKeys[] = {Key::Tab, Key::Return, Key::Left, Key::Right,
                         Key::Up,  Key::Down,   Key::Back, Key::Escape};
  bool anyKey = in.keyUp(Key::Return);
  for (Key k : navKeys) anyKey = anyKey || in.keyDown(k);
  if (!keyMode_ && !anyKey && !pressed_) return;
  const unsigned claimed = claimsOf(screen);
  const bool tab = in.keyDown(Key::Tab);
  const bool press = in.keyDown(Key::Return) && !(claimed & kClaimPress);
  Vec2 dir{};
  if (in.keyDown(Key::Left) && !(claimed & kClaimLeft)) dir.x -= 1;
  if (in.keyDown(Key::Right) && !(claimed & kClaimRight)) dir.x += 1;
  if (in.keyDown(Key::Up) && !(claimed & kClaimUp)) dir.y -= 1;
  if (in.keyDown(Key::Down) && !(claimed & kClaimDown)) dir.y += 1;
  const bool moved = dir.x != 0 || dir.y != 0;
  if (tab || press || moved || in.keyDown(Key::Back) || in.keyDown(Key::Escape)) keyMode_ = true;
  // A press held from an earlier frame lets go first; one pressed this frame
  // lets go after its press (below).
  if (pressed_ && in.keyUp(Key::Return)) pressUp(engine, screen, true);

  claimedAll_ = (claimed & kClaimAll) == kClaimAll;
  if (!keyMode_ || claimedAll_) return;
  const std::vector<Object*> all = candidates(screen);
  const bool reachable = focused_ && std::find(all.begin(), all.end(), focused_.get()) != all.end();
  if (!reachable) {
    // Not placed yet, or gone, hidden or covered: the highlight moves to the
    // screen's starting point.
    if (pressed_) pressUp(engine, screen, false);
    setFocus(engine, screen, startingPoint(all));
    return;  // this frame's key only brought the highlight up
  }
  if (tab) {
    auto it = std::find(all.begin(), all.end(), focused_.get());
    setFocus(engine, screen, ++it == all.end() ? all.front() : *it);
  } else if (moved) {
    move(engine, screen, all, dir);
  }
  if (press && focused_ && !pressed_) {
    pressDown(engine, screen);
    // Pressed and let go within this frame (a short tap on a slow frame): a
    // whole tap, in that order.
    if (pressed_ && in.keyUp(Key::Return) && !in.key(Key::Return)) pressUp(engine, screen, true);
  }
}

void Focus::move(Engine& engine, Screen& screen, const std::vector<Object*>& all, Vec2 dir) {
  const auto from = rectOf(screen, *focused_);
  if (!from) return;
  Object* best = nullptr;
  float bestScore = 0;
  for (Object* o : all) {
    if (o == focused_.get()) continue;
    const auto r = rectOf(screen, *o);
    if (!r) continue;
    const Vec2 d = r->centre - from->centre;
    // Along the direction, and off it: a button straight ahead beats a nearer
    // one far to the side.
    const float along = d.x * dir.x + d.y * dir.y;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Skips objects behind or level with the current one; moving needs more than one pixel of
    // progress.
    if (along <= 1.0f) continue;
    // Going right, an object 100 pixels straight ahead scores 100, while one 40 ahead and 50 to
    // the side scores 40 + 2 * 50 = 140 and loses.
    const float score = along + 2.0f * across;
    if (!best || score < bestScore) best = o, bestScore = score;
  }
  if (best) setFocus(engine, screen, best);
}

void Focus::setFocus(Engine& engine, Screen& screen, Object* obj) {
  if (obj == focused_.get()) return;
  // The old object gets its release before focus leaves it, without a click.
  if (pressed_) pressUp(engine, screen, false);
  focused_ = obj;
}

void Focus::pressDown(Engine& engine, Screen& screen) {
  const auto r = rectOf(screen, *focused_);
  if (!r) return;
  pressed_ = focused_;
  engine.sendPointer(pressed_.get(), &Component::onPointerDown, r->centre);
}

void Focus::pressUp(Engine& engine, Screen& screen, bool click) {
  Object* p = pressed_.get();
  // Cleared before the handlers run, so a handler that leads back here finds nothing pressed.
  pressed_.reset();
  if (!p) return;
  const auto r = rectOf(screen, *p);
  const Vec2 at = r ? r->centre : Vec2{};
  engine.sendPointer(p, &Component::onPointerUp, at);
  if (click && p == focused_.get() && r) {
    // Tested after onPointerUp, whose handler may have covered or moved the object; the click is
    // sent only if the pointer would still hit it.
    Collider* hit = screen.hitTest(at);
    if (hit && &hit->object() == p) engine.sendPointer(p, &Component::onPointerClick, at);
  }
}

}  // namespace eng
