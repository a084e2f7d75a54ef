/*
 * Creates the objects for pictures, labels, buttons and modal panels, with the larger builders
 * made out of picture and label. A button is made in two steps: makeButtonObject creates the
 * collider and named children, then wireButton finds those children by name and gives them to the
 * button component. Panels put a large collider behind their content, and small negative depths
 * keep the content in front of it.
 */
#include "shell/menu_widgets.h"

#include <algorithm>

#include "engine/collider.h"

namespace shell::widgets {

namespace {
// Wide enough to cover every display shape the app runs on, at any camera size.
constexpr eng::Vec2 kDimmerSize{60, 60};
constexpr eng::Color kDimmerTint{0.03f, 0.03f, 0.09f, 0.62f};
constexpr eng::Color kShadowTint{0.05f, 0.04f, 0.15f, 0.45f};
constexpr eng::Vec2 kShadowOffset{0.04f, -0.07f};
// Children sit a hair nearer the camera than their parent.
constexpr float kChildZ = -0.01f;
// A caption's room inside its button: a margin at each end, and a gap after an icon.
constexpr float kMinCaptionMargin = 0.3f;
// Outweighs the fixed 0.3 once a button is higher than about 1.07 units.
constexpr float kCaptionMarginPerHeight = 0.28f;
constexpr float kIconGap = 0.15f;
// The canvas panels (canvas units): the dimmer covers any display shape.
constexpr eng::Vec2 kCanvasBlockerSize{6000, 6000};
constexpr eng::Color kCanvasBlockerTint = eng::Color::rgb(8, 10, 28, 190);
constexpr eng::Vec2 kCanvasPanelSize{1000, 1780};
constexpr eng::Vec2 kCanvasSignPos{0, 805};
constexpr eng::Vec2 kCanvasSignSize{600, 165};
constexpr float kCanvasTitleFont = 76;
}  // namespace

eng::Object* picture(eng::Screen& s, eng::Object* parent, const std::string& name,
                     const std::string& sprite, eng::Vec2 pos, eng::Vec2 size, int order,
                     eng::Color tint) {
  eng::Object* o = s.createObject(name, parent);
  o->localPosition = {pos.x, pos.y, kChildZ};
  auto* sr = o->addComponent<eng::SpriteRenderer>(sprite, size);
  sr->color = tint;
  sr->sortingOrder = order;
  return o;
}

eng::TextLabel* label(eng::Screen& s, eng::Object* parent, const std::string& name,
                      const std::string& text, eng::Vec2 pos, float fontSize, int order,
                      eng::Color color, float wrapWidth) {
  eng::Object* o = s.createObject(name, parent);
  o->localPosition = {pos.x, pos.y, kChildZ};
  auto* t = o->addComponent<eng::TextLabel>(text, fontSize);
  t->color = color;
  t->sortingOrder = order;
  t->wrapWidth = wrapWidth;
  return t;
}

void LabelShadow::update() {
  auto* own = object().getComponent<eng::TextLabel>();
  // Copied on each update, so code that changes a caption needs to touch only the main label.
  // Until source is set, or once it is gone, the shadow keeps its last text.
  if (own && source) own->text = source->text;
}

eng::TextLabel* shadowedLabel(eng::Screen& s, eng::Object* parent, const std::string& name,
                              const std::string& text, eng::Vec2 pos, float fontSize, int order,
                              float maxWidth) {
  // The offset grows with the text: font 0.7 gives (0.04, -0.07) and font 1.4 gives twice that.
  eng::TextLabel* shadow =
      label(s, parent, name + "_shadow", text, pos + kShadowOffset * (fontSize / 0.7f), fontSize,
            order, kShadowTint);
  eng::TextLabel* main = label(s, parent, name, text, pos, fontSize, order);
  // Both get the same limit so that a caption too wide for its room shrinks together with its
  // shadow.
  shadow->maxWidth = main->maxWidth = maxWidth;
  shadow->object().addComponent<LabelShadow>()->source = main;
  return main;
}

// The text is centred on its offset, so the room is twice the distance to the nearer limit. Take a
// button of 7.4 x 1.8 with an icon of 1.1 at -2.85 and text at 0.45: the margin is 0.504, the icon
// moves the left limit to -2.15, the right limit is 3.196, and the room is 2 * min(2.6, 2.746) =
// 5.2.
float captionRoom(const ButtonLook& look) {
  // The rounded ends of the button picture take over a quarter of its height.
  const float margin = std::max(kMinCaptionMargin, kCaptionMarginPerHeight * look.size.y);
  float left = -look.size.x * 0.5f + margin;
  const float right = look.size.x * 0.5f - margin;
  if (!look.icon.empty() && look.iconOffset.x < look.textOffset.x)
    left = std::max(left, look.iconOffset.x + look.iconSize * 0.5f + kIconGap);
  const float room = 2 * std::min(look.textOffset.x - left, right - look.textOffset.x);
  // The floor of a quarter of the width keeps the result positive when the icon or the text offset
  // leaves no room.
  return std::max(room, look.size.x * 0.25f);
}

eng::Object* makeButtonObject(eng::Screen& s, eng::Object* parent, const std::string& name,
                              eng::Vec2 pos, const ButtonLook& look, Layer layer) {
  eng::Object* o = s.createObject(name, parent);
  // A child button is set 0.1 in front of its parent and ignores layer.z; only the order of its
  // layer counts.
  o->localPosition = {pos.x, pos.y, parent ? kChildZ * 10 : layer.z};
  o->addComponent<eng::BoxCollider>(look.size);
  picture(s, o, "idle", look.picture + "_idle", {}, look.size, layer.order);
  // The child names "idle" and "push" are what wireButton looks up, so they must change in both
  // places.
  picture(s, o, "push", look.picture + "_push", {}, look.size, layer.order)->setActive(false);
  if (!look.icon.empty())
    picture(s, o, "icon", look.icon, look.iconOffset, {look.iconSize, look.iconSize},
            layer.order + 1);
  // A button without text has no "label" child at all, so a search for one finds nothing.
  if (!look.text.empty())
    shadowedLabel(s, o, "label", look.text, look.textOffset, look.fontSize, layer.order + 1,
                  captionRoom(look));
  return o;
}

void wireButton(eng::PushButton& b, eng::Object& obj) {
  b.buttonIdle = obj.findChild("idle");
  b.buttonPush = obj.findChild("push");
}

eng::Object* modal(eng::Screen& s, const std::string& name, eng::Vec2 panelPos, eng::Vec2 panelSize,
                   Layer layer, bool shown) {
  eng::Object* root = s.createObject(name);
  // The children inherit this depth, so the whole panel moves to its layer at once.
  root->localPosition = {0, 0, layer.z};
  eng::Object* dim =
      picture(s, root, name + "_blocker", "white", {}, kDimmerSize, layer.order, kDimmerTint);
  // The blocker lies 0.01 in front of the root and child buttons 0.1, so the buttons are hit first
  // and the blocker catches the remaining taps.
  dim->addComponent<eng::BoxCollider>(kDimmerSize);
  picture(s, root, name + "_panel", "panel", panelPos, panelSize, layer.order);
  root->setActive(shown);
  return root;
}

// Adds to a root that the caller owns; showing and hiding it is left to the caller.
void canvasPanel(eng::Screen& s, eng::Object* root, const std::string& name) {
  eng::Object* dim =
      picture(s, root, name + "_blocker", "white", {}, kCanvasBlockerSize, 0, kCanvasBlockerTint);
  dim->addComponent<eng::BoxCollider>(kCanvasBlockerSize);
  picture(s, root, name + "_panel", "panel", {}, kCanvasPanelSize, 0);
}

eng::TextLabel* canvasPanelTitle(eng::Screen& s, eng::Object* parent, const std::string& name,
                                 const std::string& title) {
  eng::Object* sign =
      picture(s, parent, name + "_sign", "sign", kCanvasSignPos, kCanvasSignSize, 0);
  eng::TextLabel* t = label(s, sign, name + "_title", title, {0, 4}, kCanvasTitleFont, 0);
  // Limits the title to 396 of the sign's 600 units, so long titles stay off its ends.
  t->maxWidth = kCanvasSignSize.x * 0.66f;
  return t;
}

}  // namespace shell::widgets
