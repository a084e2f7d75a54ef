/*
 * Builds the screens' pictures, labels and buttons as small object trees. A button is a collider
 * object with two faces, and a face is a background picture with an optional icon and caption laid
 * out on top. Icon size, caption size and insets scale with the button's height, so the same
 * proportions hold at any size. Positions are local to the parent object.
 */
#include "screens/ui_kit.h"

#include "engine/collider.h"
#include "engine/render.h"

namespace screens::ui {

namespace {
// Face proportions, as fractions of the button's height.
constexpr float kIconSize = 0.56f;
constexpr float kCaptionSize = 0.36f;
constexpr float kPushDrop = 0.04f;
constexpr float kIconCaptionGap = 0.1f;
constexpr float kEdgeInset = 0.32f;    // room between the face's left edge and the icon
constexpr float kCaptionLift = 0.02f;  // capitals sit a touch low in their line
}  // namespace

eng::Object* picture(eng::Screen& screen, eng::Object* parent, const std::string& name,
                     const std::string& sprite, eng::Vec3 position, eng::Vec2 size, eng::Color tint,
                     int sortingOrder) {
  auto* o = screen.createObject(name, parent);
  o->localPosition = position;
  auto* r = o->addComponent<eng::SpriteRenderer>(sprite, size);
  r->color = tint;
  r->sortingOrder = sortingOrder;
  return o;
}

eng::Object* label(eng::Screen& screen, eng::Object* parent, const std::string& name,
                   const std::string& text, eng::Vec3 position, float fontSize, eng::Color color,
                   int sortingOrder) {
  auto* o = screen.createObject(name, parent);
  o->localPosition = position;
  auto* t = o->addComponent<eng::TextLabel>(text, fontSize);
  t->color = color;
  t->sortingOrder = sortingOrder;
  return o;
}

eng::Object* face(eng::Screen& screen, eng::Object* parent, const std::string& name,
                  const Face& look, eng::Vec2 size, bool pushed, int sortingOrder) {
  auto* f = screen.createObject(name, parent);
  // The family "round_red" needs two sprites, "round_red_idle" and "round_red_push".
  const std::string sprite = look.family + (pushed ? "_push" : "_idle");
  picture(screen, f, "bg", sprite, {}, size, {}, sortingOrder);
  const float h = size.y;
  // At height 1 the icon and caption of a pushed face drop by 0.04; the background stays at the
  // origin.
  const float drop = pushed ? -h * kPushDrop : 0.0f;
  const float icon = h * kIconSize;
  const float font = h * kCaptionSize;
  // Without a caption the icon is centred on the face.
  if (look.caption.empty()) {
    if (!look.icon.empty())
      picture(screen, f, "icon", look.icon, {0, drop, 0}, {icon, icon}, {}, sortingOrder + 1);
    return f;
  }
  // Icon at the left end, caption centred in the room to its right.
  float left = -size.x * 0.5f + h * kEdgeInset;
  // For a 4 by 1 face with an icon, left starts at -1.68, the icon is centred at -1.40 and the
  // caption's room runs from -1.02 to 1.68, centre 0.33. Without an icon the room is the full
  // width, centre 0.
  if (!look.icon.empty()) {
    picture(screen, f, "icon", look.icon, {left + icon * 0.5f, drop, 0}, {icon, icon}, {},
            sortingOrder + 1);
    left += icon + h * kIconCaptionGap;
  } else {
    left = -size.x * 0.5f;
  }
  const float right = size.x * 0.5f - (look.icon.empty() ? 0.0f : h * kEdgeInset);
  label(screen, f, "caption", look.caption, {(left + right) * 0.5f, drop + h * kCaptionLift, 0},
        font, kInk, sortingOrder + 1);
  return f;
}

eng::Object* buttonObject(eng::Screen& screen, eng::Object* parent, const std::string& name,
                          eng::Vec3 position, eng::Vec2 size, const Face& look, int sortingOrder) {
  auto* b = screen.createObject(name, parent);
  b->localPosition = position;
  b->addComponent<eng::BoxCollider>(size);
  face(screen, b, "idle", look, size, false, sortingOrder);
  // addPushButton finds the faces by the names "idle" and "push", so renaming one here breaks that
  // lookup.
  face(screen, b, "push", look, size, true, sortingOrder)->setActive(false);
  return b;
}

}  // namespace screens::ui
