/*
 * Pointer callbacks swap two optional child pictures through ButtonPress and ButtonIdle, while
 * buttonDown carries the hold from a press to a later enter.
 */
#include "engine/push_button.h"

#include <nlohmann/json.hpp>

#include "engine/object.h"

namespace eng {

void PushButton::ButtonPress() {
  if (buttonIdle) buttonIdle->setActive(false);
  if (buttonPush) buttonPush->setActive(true);
}

void PushButton::ButtonIdle() {
  if (buttonIdle) buttonIdle->setActive(true);
  if (buttonPush) buttonPush->setActive(false);
}

void PushButton::onPointerDown(const PointerEvent&) {
  ButtonPress();
  buttonDown = true;
}

void PushButton::onPointerUp(const PointerEvent&) {
  // The picture is left alone here; a click or an exit brings the idle one back.
  buttonDown = false;
}

void PushButton::onPointerEnter(const PointerEvent&) {
  if (buttonDown) ButtonPress();
}

void PushButton::onPointerExit(const PointerEvent&) {
  ButtonIdle();
}

void PushButton::onPointerClick(const PointerEvent&) {
  ButtonIdle();
  onButtonClick();
}

void PushButton::dumpFields(nlohmann::json& out) const {
  out["buttonDown"] = buttonDown;
}

}  // namespace eng
