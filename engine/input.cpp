#include "engine/input.h"

#include <cstring>

namespace eng {

namespace {
constexpr const char* kNames[] = {"Left", "Right", "Up", "Down", "Escape", "Return", "Backspace",
                                  "F11",  "Space", "0",  "1",    "2",      "3",      "4",
                                  "5",    "6",     "7",  "8",    "9",      "AC Back"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
}  // namespace

std::optional<Key> keyFromName(const std::string& name) {
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
    if (name == kNames[i]) return static_cast<Key>(i);
  if (name == "Enter") return Key::Return;
  if (name == "Back") return Key::Back;
  return std::nullopt;
}

const char* keyName(Key k) {
  return k < Key::Count ? kNames[static_cast<size_t>(k)] : "";
}

void Input::beginFrame() {
  pointerDown = pointerUp = false;
  text.clear();
  down_.fill(false);
  up_.fill(false);
}

void Input::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown:
      pointerHeld = pointerDown = true;
      pointerPos = e.pos;
      break;
    case T::PointerUp:
      pointerHeld = false;
      pointerUp = true;
      pointerPos = e.pos;
      break;
    case T::PointerMove:
      pointerPos = e.pos;
      break;
    case T::KeyDown:
      if (e.key < Key::Count && !held_[idx(e.key)]) {
        held_[idx(e.key)] = down_[idx(e.key)] = true;
      }
      break;
    case T::KeyUp:
      if (e.key < Key::Count && held_[idx(e.key)]) {
        held_[idx(e.key)] = false;
        up_[idx(e.key)] = true;
      }
      break;
    case T::Text:
      text += e.text;
      break;
    default:
      break;
  }
  if (e.type == T::PointerDown || e.type == T::PointerUp || e.type == T::PointerMove)
    touchCount = e.touches >= 0 ? e.touches : (pointerHeld ? 1 : 0);
}

}  // namespace eng
