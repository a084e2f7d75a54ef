/*
 * Builds the parts of a screen as small trees of objects, from single pictures and text lines up
 * to buttons and modal panels. The larger builders rest on picture and text, which create one
 * object each and put a renderer on it. Buttons come in two kinds: one has complete idle and
 * pushed faces, the other swaps only its background under a shared icon and caption. Both name the
 * two states "idle" and "push", the names wireButton looks up, so the children must exist before
 * it runs.
 */
#include "engine/ui_kit.h"

#include <algorithm>

#include "engine/collider.h"

namespace eng::ui {

namespace {
// Face proportions, as fractions of the button's height.
constexpr float kIconSize = 0.56f;
constexpr float kCaptionSize = 0.36f;
constexpr float kPushDrop = 0.04f;
constexpr float kIconCaptionGap = 0.1f;
constexpr float kEdgeInset = 0.32f;    // room between the face's left edge and the icon
constexpr float kCaptionLift = 0.02f;  // capitals sit a touch low in their line

// Wide enough to cover every display shape the app runs on, at any camera size.
constexpr Vec2 kDimmerSize{60, 60};
constexpr Color kDimmerTint{0.03f, 0.03f, 0.09f, 0.62f};
constexpr Color kShadowTint{0.05f, 0.04f, 0.15f, 0.45f};
constexpr Vec2 kShadowOffset{0.04f, -0.07f};
// A caption's room inside its button: a margin at each end, and a gap after an icon.
constexpr float kMinCaptionMargin = 0.3f;
// Overtakes the fixed minimum once a button is taller than about 1.07 units: a height of 2 gives
// 0.56.
constexpr float kCaptionMarginPerHeight = 0.28f;
constexpr float kIconGap = 0.15f;
// The canvas panels (canvas units): the dimmer covers any display shape.
constexpr Vec2 kCanvasBlockerSize{6000, 6000};
constexpr Color kCanvasBlockerTint = Color::rgb(8, 10, 28, 190);
constexpr Vec2 kCanvasPanelSize{1000, 1780};
constexpr Vec2 kCanvasSignPos{0, 805};
constexpr Vec2 kCanvasSignSize{600, 165};
constexpr float kCanvasTitleFont = 76;
}  // namespace

Object* picture(Screen& screen, Object* parent, const std::string& name, const std::string& sprite,
                Vec3 position, Vec2 size, Color tint, int sortingOrder) {
  Object* o = screen.createObject(name, parent);
  o->localPosition = position;
  auto* r = o->addComponent<SpriteRenderer>(sprite, size);
  r->color = tint;
  r->sortingOrder = sortingOrder;
  return o;
}

TextLabel* text(Screen& screen, Object* parent, const std::string& name, const std::string& line,
                Vec3 position, float fontSize, Color color, int sortingOrder, float maxWidth) {
  Object* o = screen.createObject(name, parent);
  o->localPosition = position;
  auto* t = o->addComponent<TextLabel>(line, fontSize);
  t->color = color;
  t->sortingOrder = sortingOrder;
  t->maxWidth = maxWidth;
  return t;
}

Object* label(Screen& screen, Object* parent, const std::string& name, const std::string& line,
              Vec3 position, float fontSize, Color color, int sortingOrder) {
  return &text(screen, parent, name, line, position, fontSize, color, sortingOrder)->object();
}

// Icon, font and insets scale with the height. On a 4 x 1 face with both, the icon spans -1.68 to
// -1.12, the caption's room runs from -1.02 to 1.68 and its centre lands at 0.33. Without an icon
// the caption is centred on the whole face.
Object* face(Screen& screen, Object* parent, const std::string& name, const Face& look, Vec2 size,
             bool pushed, int sortingOrder) {
  Object* f = screen.createObject(name, parent);
  const std::string sprite = look.family + (pushed ? "_push" : "_idle");
  picture(screen, f, "bg", sprite, {}, size, {}, sortingOrder);
  const float h = size.y;
  const float drop = pushed ? -h * kPushDrop : 0.0f;
  const float icon = h * kIconSize;
  const float font = h * kCaptionSize;
  if (look.caption.empty()) {
    if (!look.icon.empty())
      picture(screen, f, "icon", look.icon, {0, drop, 0}, {icon, icon}, {}, sortingOrder + 1);
    return f;
  }
  // Icon at the left end, caption centred in the room to its right.
  float left = -size.x * 0.5f + h * kEdgeInset;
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

Object* buttonObject(Screen& screen, Object* parent, const std::string& name, Vec3 position,
                     Vec2 size, const Face& look, int sortingOrder) {
  Object* b = screen.createObject(name, parent);
  b->localPosition = position;
  b->addComponent<BoxCollider>(size);
  face(screen, b, "idle", look, size, false, sortingOrder);
  face(screen, b, "push", look, size, true, sortingOrder)->setActive(false);
  return b;
}

void wireButton(PushButton& b, Object& obj) {
  b.buttonIdle = obj.findChild("idle");
  b.buttonPush = obj.findChild("push");
}

// Only the text is copied, so a later change to the main label's colour, size or width limit does
// not reach the shadow.
void LabelShadow::update() {
  auto* own = object().getComponent<TextLabel>();
  if (own && source) own->text = source->text;
}

TextLabel* shadowedLabel(Screen& s, Object* parent, const std::string& name,
                         const std::string& line, Vec2 pos, float fontSize, int order,
                         float maxWidth) {
  // Created before the main label with the same sorting order, so it lies underneath where drawing
  // follows the tree. The offset grows with the font: (0.04, -0.07) at 0.7, (0.08, -0.14) at 1.4.
  TextLabel* shadow =
      text(s, parent, name + "_shadow", line, child(pos + kShadowOffset * (fontSize / 0.7f)),
           fontSize, kShadowTint, order, maxWidth);
  TextLabel* main = text(s, parent, name, line, child(pos), fontSize, kInk, order, maxWidth);
  shadow->object().addComponent<LabelShadow>()->source = main;
  return main;
}

// A 4 x 1 button with centred text and no icon has margins of 0.3 and a room of 3.4. An icon of
// size 0.6 at x -1.3, with the text at 0.3, moves the left limit to -0.85 and leaves 2 * min(1.15,
// 1.4) = 2.3.
float captionRoom(const ButtonLook& look) {
  // The rounded ends of the button picture take over a quarter of its height.
  const float margin = std::max(kMinCaptionMargin, kCaptionMarginPerHeight * look.size.y);
  float left = -look.size.x * 0.5f + margin;
  const float right = look.size.x * 0.5f - margin;
  if (!look.icon.empty() && look.iconOffset.x < look.textOffset.x)
    left = std::max(left, look.iconOffset.x + look.iconSize * 0.5f + kIconGap);
  const float room = 2 * std::min(look.textOffset.x - left, right - look.textOffset.x);
  // Keeps the room above zero when icon and margins use it up; a maxWidth of 0 would mean no
  // limit.
  return std::max(room, look.size.x * 0.25f);
}

Object* makeButtonObject(Screen& s, Object* parent, const std::string& name, Vec2 pos,
                         const ButtonLook& look, Layer layer) {
  Object* o = s.createObject(name, parent);
  // Under a parent the layer's depth is ignored and the button sits at -0.1, nearer than children
  // placed at -0.01.
  o->localPosition = {pos.x, pos.y, parent ? kChildZ * 10 : layer.z};
  o->addComponent<BoxCollider>(look.size);
  // Icon and caption hang on the button itself, not on these pictures, so they stay in place
  // whichever of the two is active.
  picture(s, o, "idle", look.picture + "_idle", child({}), look.size, {}, layer.order);
  picture(s, o, "push", look.picture + "_push", child({}), look.size, {}, layer.order)
      ->setActive(false);
  if (!look.icon.empty())
    picture(s, o, "icon", look.icon, child(look.iconOffset), {look.iconSize, look.iconSize}, {},
            layer.order + 1);
  if (!look.text.empty())
    shadowedLabel(s, o, "label", look.text, look.textOffset, look.fontSize, layer.order + 1,
                  captionRoom(look));
  return o;
}

// The root carries the depth and the active state, so dimmer, collider and panel are placed and
// hidden together.
Object* modal(Screen& s, const std::string& name, Vec2 panelPos, Vec2 panelSize, Layer layer,
              bool shown) {
  Object* root = s.createObject(name);
  root->localPosition = {0, 0, layer.z};
  Object* dim = picture(s, root, name + "_blocker", "white", child({}), kDimmerSize, kDimmerTint,
                        layer.order);
  dim->addComponent<BoxCollider>(kDimmerSize);
  picture(s, root, name + "_panel", "panel", child(panelPos), panelSize, {}, layer.order);
  root->setActive(shown);
  return root;
}

// Leaves root's active state alone, unlike modal. Both pictures use sorting order 0, so the dimmer
// is created first to lie behind the panel.
void canvasPanel(Screen& s, Object* root, const std::string& name) {
  Object* dim = picture(s, root, name + "_blocker", "white", child({}), kCanvasBlockerSize,
                        kCanvasBlockerTint, 0);
  dim->addComponent<BoxCollider>(kCanvasBlockerSize);
  picture(s, root, name + "_panel", "panel", child({}), kCanvasPanelSize, {}, 0);
}

TextLabel* canvasPanelTitle(Screen& s, Object* parent, const std::string& name,
                            const std::string& title) {
  Object* sign =
      picture(s, parent, name + "_sign", "sign", child(kCanvasSignPos), kCanvasSignSize, {}, 0);
  // The title's room is 396 of the sign's 600 units.
  return text(s, sign, name + "_title", title, child({0, 4}), kCanvasTitleFont, kInk, 0,
              kCanvasSignSize.x * 0.66f);
}

}  // namespace eng::ui
