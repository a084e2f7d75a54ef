#pragma once
// The one kit every screen is built with: pictures, labels, push-button faces,
// captioned buttons, modal and canvas panels. Sizes and positions are in the
// parent's units (world units on a world screen, canvas units under a Canvas),
// so the same builders serve both.

#include <string>
#include <utility>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/push_button.h"
#include "engine/ref.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace eng::ui {

// The app's text colours.
inline constexpr Color kInk = Color::rgb(255, 255, 255);
inline constexpr Color kInkSoft = Color::rgb(214, 222, 255);
inline constexpr Color kInkGold = Color::rgb(255, 214, 92);
inline constexpr Color kInkDark = Color::rgb(52, 40, 92);
inline constexpr Color kInkMuted = Color::rgb(128, 112, 186);

// How far a child is drawn in front of its parent (depth, nearer is lower).
inline constexpr float kChildZ = -0.01f;

// ---- pictures and labels ----

Object* picture(Screen& screen, Object* parent, const std::string& name, const std::string& sprite,
                Vec3 position, Vec2 size, Color tint = {}, int sortingOrder = 0);

// A line of text; maxWidth: the room it has (0: any), a longer line is drawn smaller.
TextLabel* text(Screen& screen, Object* parent, const std::string& name, const std::string& line,
                Vec3 position, float fontSize, Color color = kInk, int sortingOrder = 2,
                float maxWidth = 0);
// The same, giving the label's object.
Object* label(Screen& screen, Object* parent, const std::string& name, const std::string& line,
              Vec3 position, float fontSize, Color color = kInk, int sortingOrder = 2);

// A position just in front of the parent.
inline Vec3 child(Vec2 p) {
  return {p.x, p.y, kChildZ};
}

// ---- push buttons ----

// What a button face shows: a picture family ("button_green", "round_red"), an
// optional icon and an optional caption beside it.
struct Face {
  std::string family;
  std::string icon;
  std::string caption;
};

// One face of a button (the idle or the pushed one) as a child of parent. The
// pushed face sits a little lower, as if pressed into the screen.
Object* face(Screen& screen, Object* parent, const std::string& name, const Face& look, Vec2 size,
             bool pushed, int sortingOrder = 1);

// A button object with a box collider and two faces, "idle" (active) and "push"
// (inactive). The caller adds the behaviour with addPushButton.
Object* buttonObject(Screen& screen, Object* parent, const std::string& name, Vec3 position,
                     Vec2 size, const Face& look, int sortingOrder = 1);

// Points a push button at its object's "idle" and "push" children.
void wireButton(PushButton& b, Object& obj);

// Adds behaviour B (a PushButton) to a button object with "idle" and "push" children.
template <class B>
B* addPushButton(Object* button) {
  auto* b = button->addComponent<B>();
  wireButton(*b, *button);
  return b;
}

// ---- captioned buttons and panels of the start screen's look ----

// A drawing layer: depth (nearer the camera hits first) and sorting order
// (higher draws later), kept in step so what is drawn on top is what is tapped.
struct Layer {
  float z;
  int order;
};

// A label with a soft drop shadow under it; maxWidth as TextLabel's (0: none).
TextLabel* shadowedLabel(Screen& s, Object* parent, const std::string& name,
                         const std::string& line, Vec2 pos, float fontSize, int order,
                         float maxWidth = 0);

// Keeps a shadow label's text the same as the label it sits under.
class LabelShadow : public Component {
 public:
  Ref<TextLabel> source;
  void update() override;
};

struct ButtonLook {
  ButtonLook(std::string picture, Vec2 size, std::string text, float fontSize)
      : picture(std::move(picture)), size(size), text(std::move(text)), fontSize(fontSize) {}
  // With an icon beside the caption (offsets from the button's centre).
  ButtonLook(std::string picture, Vec2 size, std::string text, float fontSize, std::string icon,
             Vec2 iconOffset, float iconSize, Vec2 textOffset)
      : picture(std::move(picture)),
        size(size),
        text(std::move(text)),
        fontSize(fontSize),
        icon(std::move(icon)),
        iconOffset(iconOffset),
        iconSize(iconSize),
        textOffset(textOffset) {}

  std::string picture;  // "button_green", "round_red": _idle and _push are added
  Vec2 size;
  std::string text;
  float fontSize;
  std::string icon;  // optional icon picture
  Vec2 iconOffset{};
  float iconSize = 0;
  Vec2 textOffset{};
};

// A push button of type T: collider, idle and pushed pictures, shadowed
// caption, icon. The caption keeps a margin inside the button (and clear of the
// icon): a text too wide for that room is drawn smaller.
template <class T>
T* button(Screen& s, Object* parent, const std::string& name, Vec2 pos, const ButtonLook& look,
          Layer layer);
Object* makeButtonObject(Screen& s, Object* parent, const std::string& name, Vec2 pos,
                         const ButtonLook& look, Layer layer);
// The widest a button's caption may be drawn, centred at its text offset.
float captionRoom(const ButtonLook& look);

// A modal panel: root (inactive when !shown), a dimmer that swallows taps on
// what lies behind, and the panel picture.
Object* modal(Screen& s, const std::string& name, Vec2 panelPos, Vec2 panelSize, Layer layer,
              bool shown);

// A panel over the whole UI canvas (canvas units, 1080 x 1920 reference), under
// root: a dimmer that swallows every tap on what lies behind and the panel
// picture, named NAME_blocker and NAME_panel.
void canvasPanel(Screen& s, Object* root, const std::string& name);
// The title sign at the top of a canvas panel, NAME_sign with NAME_title on it.
TextLabel* canvasPanelTitle(Screen& s, Object* parent, const std::string& name,
                            const std::string& title);
// Where a canvas panel's close button sits, beside its title sign.
inline constexpr Vec2 kCanvasPanelClosePos{425, 805};

template <class T>
T* button(Screen& s, Object* parent, const std::string& name, Vec2 pos, const ButtonLook& look,
          Layer layer) {
  return addPushButton<T>(makeButtonObject(s, parent, name, pos, look, layer));
}

}  // namespace eng::ui
