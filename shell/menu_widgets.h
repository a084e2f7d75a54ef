#pragma once
// Small builders the start screen's layout is made of: pictures, labels,
// push buttons with idle and pushed pictures, and modal panels.

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/push_button.h"
#include "engine/render.h"
#include "engine/screen.h"

namespace shell::widgets {

// A drawing layer: depth (nearer the camera hits first) and sorting order
// (higher draws later), kept in step so what is drawn on top is what is tapped.
struct Layer {
  float z;
  int order;
};

eng::Object* picture(eng::Screen& s, eng::Object* parent, const std::string& name,
                     const std::string& sprite, eng::Vec2 pos, eng::Vec2 size, int order,
                     eng::Color tint = {});
eng::TextLabel* label(eng::Screen& s, eng::Object* parent, const std::string& name,
                      const std::string& text, eng::Vec2 pos, float fontSize, int order,
                      eng::Color color = {}, float wrapWidth = 0);
// A label with a soft drop shadow under it; maxWidth as TextLabel's (0: none).
eng::TextLabel* shadowedLabel(eng::Screen& s, eng::Object* parent, const std::string& name,
                              const std::string& text, eng::Vec2 pos, float fontSize, int order,
                              float maxWidth = 0);

// Keeps a shadow label's text the same as the label it sits under.
class LabelShadow : public eng::Component {
 public:
  eng::Ref<eng::TextLabel> source;
  void update() override;
};

struct ButtonLook {
  ButtonLook(std::string picture, eng::Vec2 size, std::string text, float fontSize)
      : picture(std::move(picture)), size(size), text(std::move(text)), fontSize(fontSize) {}
  // With an icon beside the caption (offsets from the button's centre).
  ButtonLook(std::string picture, eng::Vec2 size, std::string text, float fontSize,
             std::string icon, eng::Vec2 iconOffset, float iconSize, eng::Vec2 textOffset)
      : picture(std::move(picture)),
        size(size),
        text(std::move(text)),
        fontSize(fontSize),
        icon(std::move(icon)),
        iconOffset(iconOffset),
        iconSize(iconSize),
        textOffset(textOffset) {}

  std::string picture;  // "button_green", "round_red": _idle and _push are added
  eng::Vec2 size;
  std::string text;
  float fontSize;
  std::string icon;  // optional icon picture
  eng::Vec2 iconOffset{};
  float iconSize = 0;
  eng::Vec2 textOffset{};
};

// A push button of type T: collider, idle and pushed pictures, caption, icon.
// The caption keeps a margin inside the button (and clear of the icon): a text
// too wide for that room is drawn smaller.
template <class T>
T* button(eng::Screen& s, eng::Object* parent, const std::string& name, eng::Vec2 pos,
          const ButtonLook& look, Layer layer);

// A modal panel: root (inactive when !shown), a dimmer that swallows taps on
// what lies behind, and the panel picture.
eng::Object* modal(eng::Screen& s, const std::string& name, eng::Vec2 panelPos, eng::Vec2 panelSize,
                   Layer layer, bool shown);

// A panel over the whole UI canvas (canvas units, 1080 x 1920 reference), under
// root: a dimmer that swallows every tap on what lies behind and the panel
// picture, named NAME_blocker and NAME_panel.
void canvasPanel(eng::Screen& s, eng::Object* root, const std::string& name);
// The title sign at the top of a canvas panel, NAME_sign with NAME_title on it.
eng::TextLabel* canvasPanelTitle(eng::Screen& s, eng::Object* parent, const std::string& name,
                                 const std::string& title);
// Where a canvas panel's close button sits, beside its title sign.
inline constexpr eng::Vec2 kCanvasPanelClosePos{425, 805};

// Wires a button object made by makeButtonObject to its component.
void wireButton(eng::PushButton& b, eng::Object& obj);
eng::Object* makeButtonObject(eng::Screen& s, eng::Object* parent, const std::string& name,
                              eng::Vec2 pos, const ButtonLook& look, Layer layer);
// The widest a button's caption may be drawn, centred at its text offset.
float captionRoom(const ButtonLook& look);

template <class T>
T* button(eng::Screen& s, eng::Object* parent, const std::string& name, eng::Vec2 pos,
          const ButtonLook& look, Layer layer) {
  eng::Object* obj = makeButtonObject(s, parent, name, pos, look, layer);
  T* b = obj->addComponent<T>();
  wireButton(*b, *obj);
  return b;
}

}  // namespace shell::widgets
