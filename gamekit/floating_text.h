#pragma once
// Short-lived feedback texts over a game: a score that floats up where points
// were made, a counter that pops, a banner that shows for a moment. Each one
// lives on game time (it stands still while the game is paused), fades out and
// removes its own object. It draws nothing the player can press, so it never
// takes a touch from what lies under it.
//
// Its place is worked out every frame from its anchor, its age and the screen's
// layout as it is now, so after a new display size it stands exactly where one
// made at that size would stand.

#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {
class Object;
class Screen;
class TextLabel;
}  // namespace eng

namespace gamekit {

// How a floating text looks and moves. Sizes are in its parent's units (world
// units in the world, canvas units on the UI layer).
struct FloatLook {
  float fontSize = 0.7f;     // line height of the text
  eng::Color color{};        // the text; a dark shadow sits just under it
  float rise = 0;            // how far it moves up over its life (eased out)
  double lifetime = 0.8;     // game seconds until it is gone
  double fadeFrom = 0.5;     // fraction of its life after which it fades to nothing
  float popScale = 1;        // starting scale, settling to 1 over the first kPopSeconds
  std::string backdrop;      // picture behind the text (a ribbon); empty for none
  eng::Vec2 backdropSize{};  // its size
  int sortingOrder = 20;     // world drawing order (the UI layer draws in tree order)
};

class FloatingText : public eng::Component {
 public:
  static constexpr double kPopSeconds = 0.12;

  eng::Vec3 anchor{};  // where it starts, in its parent's units
  FloatLook look;
  // Optional: a picture on the UI layer that a world text must not cover (it
  // moves down out of the picture's way); a world text also keeps inside the view.
  eng::Ref<eng::Object> keepClearOf;
  // Optional: an object beside it on the same parent whose height it follows
  // (anchor.y is then added to that object's local height).
  eng::Ref<eng::Object> followHeightOf;
  double age = 0;  // game seconds since it appeared

  // Every frame: ages by the frame's game time, moves, fades; removes itself at the end.
  void update() override;
  // A new display size: placed again for the new layout at once.
  void onDisplayChanged() override { place(); }
  // Sets position, scale and fade for the present age and layout.
  void place();

  // What it reads (its "text" child's label; empty when there is none).
  std::string text() const;

  std::string typeName() const override { return "FloatingText"; }
  void dumpFields(nlohmann::json& out) const override;

 private:
  eng::TextLabel* label() const;
  void keepInView(eng::Vec3& p, float scale) const;
  void fade(float alpha);
  std::vector<std::pair<eng::Ref<eng::Component>, float>> baseAlpha_;
};

// Makes a floating text named `name` under parent (at its anchor) and places it.
// The caller may add more children (a second line); they fade with it.
FloatingText* spawnFloatingText(eng::Screen& s, eng::Object* parent, const std::string& name,
                                const std::string& text, eng::Vec3 anchor, const FloatLook& look);

// Removes every child of group: feedback still in flight when a game restarts.
void clearFeedback(eng::Screen& s, eng::Object* group);

}  // namespace gamekit
