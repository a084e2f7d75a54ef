#include "gamekit/floating_text.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/screen.h"
#include "engine/ui_kit.h"

namespace gamekit {

namespace {

// A glyph of the app's bold face is at most this wide, in line heights; the
// estimate only has to keep the text off the edges, so it errs wide.
constexpr float kGlyphWidth = 0.62f;
constexpr float kShadowOffset = 0.06f;  // line heights, down and to the right
constexpr float kShadowAlpha = 0.75f;
constexpr float kClearance = 0.05f;  // line heights kept between the text and what it avoids

size_t glyphCount(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;  // UTF-8 lead bytes only
  return n;
}

float easeOut(float t) {
  return 1 - (1 - t) * (1 - t);
}

struct Box {
  float left, right, bottom, top;
};

// Where a picture on the UI layer covers the world, in world units.
bool worldBoxOf(const eng::Screen& s, const eng::Object& ui, Box& out) {
  const auto* sprite = ui.getComponent<eng::SpriteRenderer>();
  if (!sprite || !ui.isUi() || !ui.activeInHierarchy()) return false;
  const eng::Display& d = s.engine().display();
  const eng::Vec3 scale = ui.lossyScale();
  const float k = eng::canvasScale(d);
  const eng::Vec2 c = s.toScreen(ui);
  const float hw = 0.5f * sprite->size.x * std::abs(scale.x) * k;
  const float hh = 0.5f * sprite->size.y * std::abs(scale.y) * k;
  const eng::Vec3 lo = eng::screenToWorld(s.camera(), d, {c.x - hw, c.y + hh});
  const eng::Vec3 hi = eng::screenToWorld(s.camera(), d, {c.x + hw, c.y - hh});
  out = {lo.x, hi.x, lo.y, hi.y};
  return true;
}

template <class Fn>
void forEachRenderer(eng::Object& o, Fn&& fn) {
  for (const auto& c : o.components()) {
    if (auto* t = dynamic_cast<eng::TextLabel*>(c.get())) fn(*c, t->color.a);
    if (auto* s = dynamic_cast<eng::SpriteRenderer*>(c.get())) fn(*c, s->color.a);
  }
  for (eng::Object* child : o.children()) forEachRenderer(*child, fn);
}

}  // namespace

void FloatingText::update() {
  age += time().deltaTime;
  place();
  if (age >= look.lifetime) screen().destroy(&object());
}

void FloatingText::place() {
  const float t =
      look.lifetime > 0 ? static_cast<float>(std::clamp(age / look.lifetime, 0.0, 1.0)) : 1.0f;
  const float pop = kPopSeconds > 0 ? static_cast<float>(std::min(age / kPopSeconds, 1.0)) : 1.0f;
  const float scale = look.popScale + (1 - look.popScale) * easeOut(pop);
  eng::Vec3 p = anchor;
  if (eng::Object* f = followHeightOf.get()) p.y += f->localPosition.y;
  p.y += look.rise * easeOut(t);
  eng::Object& o = object();
  o.localScale = {scale, scale, 1};
  if (!o.isUi()) keepInView(p, scale);
  o.localPosition = p;
  const double fadeStart = std::clamp(look.fadeFrom, 0.0, 1.0);
  float alpha = 1;
  if (t > fadeStart) alpha = fadeStart < 1 ? static_cast<float>((1 - t) / (1 - fadeStart)) : 0;
  fade(std::clamp(alpha, 0.0f, 1.0f));
}

void FloatingText::keepInView(eng::Vec3& p, float scale) const {
  const eng::TextLabel* label = this->label();
  const float line = look.fontSize * scale;
  const float hw =
      0.5f * line * kGlyphWidth * static_cast<float>(label ? glyphCount(label->text) : 0);
  const float hh = 0.5f * line;
  const float gap = kClearance * line;
  // p is local to the parent; the feedback groups sit at the world origin unscaled,
  // so take the parent's offset into account and nothing more.
  const eng::Object* parent = object().parent();
  const eng::Vec3 origin = parent ? parent->position() : eng::Vec3{};
  float x = p.x + origin.x, y = p.y + origin.y;
  Box panel{};
  if (eng::Object* k = keepClearOf.get(); k && worldBoxOf(screen(), *k, panel))
    if (x + hw > panel.left && x - hw < panel.right && y + hh > panel.bottom - gap)
      y = panel.bottom - gap - hh;
  const eng::Camera& cam = screen().camera();
  const float viewHalfWidth = eng::cameraHalfWidth(cam, engine().display());
  const float left = cam.position.x - viewHalfWidth + hw + gap;
  const float right = cam.position.x + viewHalfWidth - hw - gap;
  const float bottom = cam.position.y - cam.halfHeight + hh + gap;
  const float top = cam.position.y + cam.halfHeight - hh - gap;
  x = left <= right ? std::clamp(x, left, right) : cam.position.x;
  y = bottom <= top ? std::clamp(y, bottom, top) : cam.position.y;
  p.x = x - origin.x;
  p.y = y - origin.y;
}

void FloatingText::fade(float alpha) {
  // Each renderer's own alpha is taken the first time it is seen, so children
  // added after the text was made fade along.
  forEachRenderer(object(), [this](eng::Component& c, float a) {
    for (const auto& seen : baseAlpha_)
      if (seen.first.get() == &c) return;
    baseAlpha_.push_back({eng::Ref<eng::Component>(&c), a});
  });
  for (const auto& [ref, base] : baseAlpha_) {
    eng::Component* c = ref.get();
    if (auto* t = dynamic_cast<eng::TextLabel*>(c)) t->color.a = base * alpha;
    if (auto* s = dynamic_cast<eng::SpriteRenderer*>(c)) s->color.a = base * alpha;
  }
}

eng::TextLabel* FloatingText::label() const {
  const eng::Object* t = object().findChild("text");
  return t ? t->getComponent<eng::TextLabel>() : nullptr;
}

std::string FloatingText::text() const {
  const eng::TextLabel* l = label();
  return l ? l->text : std::string();
}

void FloatingText::dumpFields(nlohmann::json& out) const {
  out["age"] = age;
  out["lifetime"] = look.lifetime;
  out["anchor"] = {anchor.x, anchor.y, anchor.z};
}

FloatingText* spawnFloatingText(eng::Screen& s, eng::Object* parent, const std::string& name,
                                const std::string& text, eng::Vec3 anchor, const FloatLook& look) {
  eng::Object* o = s.createObject(name, parent);
  if (!look.backdrop.empty()) {
    auto* back = s.createObject("backdrop", o);
    auto* sprite = back->addComponent<eng::SpriteRenderer>(look.backdrop, look.backdropSize);
    sprite->sortingOrder = look.sortingOrder - 2;
  }
  auto* shadow = s.createObject("shadow", o);
  shadow->localPosition = {kShadowOffset * look.fontSize, -kShadowOffset * look.fontSize, 0};
  auto* shade = shadow->addComponent<eng::TextLabel>(text, look.fontSize);
  shade->color = eng::ui::kInkDark;
  shade->color.a = kShadowAlpha;
  shade->sortingOrder = look.sortingOrder - 1;
  // The text after its shadow: the UI layer draws in tree order.
  auto* label = s.createObject("text", o)->addComponent<eng::TextLabel>(text, look.fontSize);
  label->color = look.color;
  label->sortingOrder = look.sortingOrder;
  auto* f = o->addComponent<FloatingText>();
  f->anchor = anchor;
  f->look = look;
  f->place();
  return f;
}

void clearFeedback(eng::Screen& s, eng::Object* group) {
  if (!group) return;
  for (eng::Object* child : group->children()) {
    if (auto* f = child->getComponent<FloatingText>()) f->setEnabled(false);
    s.destroy(child);
  }
}

}  // namespace gamekit
