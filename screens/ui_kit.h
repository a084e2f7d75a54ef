#pragma once
// Building blocks of the shared screens' look: pictures, labels and push-button
// faces. Sizes are in the parent's units (world units on the game-over screens,
// canvas units on a game screen's UI layer), so one kit serves both.

#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/screen.h"

namespace screens::ui {

// The app's text colours.
inline constexpr eng::Color kInk = eng::Color::rgb(255, 255, 255);
inline constexpr eng::Color kInkSoft = eng::Color::rgb(214, 222, 255);
inline constexpr eng::Color kInkGold = eng::Color::rgb(255, 214, 92);
inline constexpr eng::Color kInkDark = eng::Color::rgb(52, 40, 92);
inline constexpr eng::Color kInkMuted = eng::Color::rgb(128, 112, 186);

eng::Object* picture(eng::Screen& screen, eng::Object* parent, const std::string& name,
                     const std::string& sprite, eng::Vec3 position, eng::Vec2 size,
                     eng::Color tint = {}, int sortingOrder = 0);

eng::Object* label(eng::Screen& screen, eng::Object* parent, const std::string& name,
                   const std::string& text, eng::Vec3 position, float fontSize,
                   eng::Color color = kInk, int sortingOrder = 2);

// What a button face shows: a picture family ("button_green", "round_red"), an
// optional icon and an optional caption beside it.
struct Face {
  std::string family;
  std::string icon;
  std::string caption;
};

// One face of a button (the idle or the pushed one) as a child of parent. The
// pushed face sits a little lower, as if pressed into the screen.
eng::Object* face(eng::Screen& screen, eng::Object* parent, const std::string& name,
                  const Face& look, eng::Vec2 size, bool pushed, int sortingOrder = 1);

// A button object with a box collider and two faces, "idle" (active) and "push"
// (inactive). The caller adds the behaviour and points buttonIdle/buttonPush at
// the children.
eng::Object* buttonObject(eng::Screen& screen, eng::Object* parent, const std::string& name,
                          eng::Vec3 position, eng::Vec2 size, const Face& look,
                          int sortingOrder = 1);

// Adds behaviour B (an eng::PushButton) to a button object made by buttonObject.
template <class B>
B* addPushButton(eng::Object* button) {
  auto* b = button->addComponent<B>();
  b->buttonIdle = button->findChild("idle");
  b->buttonPush = button->findChild("push");
  return b;
}

}  // namespace screens::ui
