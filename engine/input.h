#pragma once
// Per-frame input state, and the events the platform feeds the frame loop.

#include <array>
#include <optional>
#include <string>

#include "engine/math.h"

namespace eng {

enum class Key {
  Left,
  Right,
  Up,
  Down,
  Escape,
  Return,
  Backspace,
  F11,
  Space,
  D0,
  D1,
  D2,
  D3,
  D4,
  D5,
  D6,
  D7,
  D8,
  D9,
  Back,  // Android's back key; the desktop maps nothing to it
  Count
};

// SDL-style key names ("Left", "Return", "0"...); nullopt for an unknown name.
std::optional<Key> keyFromName(const std::string& name);
const char* keyName(Key k);

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerUp,
    PointerMove,  // pos in screen pixels, y down
    KeyDown,
    KeyUp,
    Text,  // typed text (UTF-8)
    AppPause,
    AppResume,
    FocusLost,
    FocusGained
  };
  Type type;
  Vec2 pos{};
  Key key = Key::Count;
  std::string text{};
  int touches = -1;    // touch count after this event; -1 means derive from the pointer
  bool touch = false;  // from a finger (or a script): hover ends with the release
};

// Read by components during a frame. The pointer is the left mouse button or the
// first touch; a held mouse button counts as one touch.
struct Input {
  bool pointerHeld = false;
  bool pointerDown = false;  // went down this frame
  bool pointerUp = false;    // released this frame
  Vec2 pointerPos{};         // screen pixels, y down
  int touchCount = 0;
  std::string text;  // typed this frame

  bool key(Key k) const { return held_[idx(k)]; }
  bool keyDown(Key k) const { return down_[idx(k)]; }
  bool keyUp(Key k) const { return up_[idx(k)]; }

  // Frame loop only: clears the per-frame edges, then applies one event.
  void beginFrame();
  void apply(const InputEvent& e);

 private:
  static size_t idx(Key k) { return static_cast<size_t>(k); }
  std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{};
};

}  // namespace eng
