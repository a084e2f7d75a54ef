#pragma once
// The push-button behaviour every button of the app shares: press shows the
// pushed picture, leaving shows the idle one, entering again while held shows
// the pushed one, release anywhere ends the hold, and a click (release over the
// same button) shows the idle picture and then runs the button's action.

#include "engine/component.h"
#include "engine/ref.h"

namespace eng {

class Object;

class PushButton : public Component {
 public:
  Ref<Object> buttonIdle;  // child with the idle picture
  Ref<Object> buttonPush;  // child with the pushed picture
  bool buttonDown = false;

  void ButtonPress();
  void ButtonIdle();

  void onPointerDown(const PointerEvent&) override;
  void onPointerUp(const PointerEvent&) override;
  void onPointerEnter(const PointerEvent&) override;
  void onPointerExit(const PointerEvent&) override;
  void onPointerClick(const PointerEvent&) override;
  bool focusable() const override { return true; }
  void dumpFields(nlohmann::json& out) const override;

 protected:
  // The button's action, after ButtonIdle on a click. Buttons shared by several
  // objects choose by their object's name.
  virtual void onButtonClick() {}
};

}  // namespace eng
