#pragma once
// Per-frame input state, and the events the platform feeds the frame loop.

#include <array>
#include <cstdint>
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
  Tab,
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

// A game controller's buttons and axes, by SDL's game-controller names.
enum class PadButton {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Count
};
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

// "a", "dpup"...; nullopt for an unknown name.
std::optional<PadButton> padButtonFromName(const std::string& name);
std::optional<PadAxis> padAxisFromName(const std::string& name);

struct InputEvent {
  enum class Type {
    PointerDown,
    PointerUp,
    PointerMove,  // pos in screen pixels, y down
    KeyDown,
    KeyUp,
    Text,  // typed text (UTF-8)
    PadDown,
    PadUp,
    PadAxis,     // value in -1..1 (sticks: right and down positive; triggers 0..1)
    PadRemoved,  // the controller went away: everything it held is released
    AppPause,
    AppResume,
    FocusLost,
    FocusGained,
    Wheel  // value: the mouse wheel's notches, up (away from the player) positive
  };
  Type type;
  Vec2 pos{};
  Key key = Key::Count;
  std::string text{};
  PadButton button = PadButton::Count;
  eng::PadAxis axis = eng::PadAxis::Count;
  float value = 0;
  int touches = -1;    // touch count after this event; -1 means derive from the pointer
  bool touch = false;  // from a finger (or a script): hover ends with the release
};

// What stays held from one frame to the next: each key with the sources that
// hold it, the pad's buttons and axes, the stick's arrows, the pointer. A
// screen that opens finds it as the last one left it.
struct HeldInput {
  std::array<uint8_t, static_cast<size_t>(Key::Count)> keys{};  // source bits (kHeldBy*)
  std::array<bool, static_cast<size_t>(PadButton::Count)> pad{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> axes{};  // -1..1
  std::array<bool, 4> stick{};                                    // left, right, up, down
  bool pointer = false;
  Vec2 pointerPos{};
  int touches = 0;
  bool operator==(const HeldInput&) const = default;
};
inline constexpr uint8_t kHeldByKeyboard = 1, kHeldByPad = 2, kHeldByStick = 4;

// Pasting (Ctrl+V, Shift+Insert) while a text field has focus: the
// clipboard's text arrives as typed text, at most kMaxPasted bytes, cut where
// no character is split. Nothing without a field or from an empty clipboard.
inline constexpr size_t kMaxPasted = 65536;
std::optional<InputEvent> pastedText(bool textField, const std::string& clipboard);

// Read by components during a frame. The pointer is the left mouse button or the
// first touch; a held mouse button counts as one touch.
//
// A game controller also works as keys, so everything the keyboard does the
// pad does: the D-pad and the left stick are the arrow keys, A is Return, B,
// Start and the pad's own Back button are Back. A key is held while any of its
// sources holds it, and its edges come only when the first source takes it and
// the last lets it go.
struct Input {
  bool pointerHeld = false;
  bool pointerDown = false;  // went down this frame
  bool pointerUp = false;    // released this frame
  Vec2 pointerPos{};         // screen pixels, y down
  int touchCount = 0;
  std::string text;  // typed this frame
  float wheel = 0;   // the mouse wheel's notches this frame, up positive

  bool key(Key k) const { return held_[idx(k)] != 0; }
  bool keyDown(Key k) const { return down_[idx(k)]; }
  bool keyUp(Key k) const { return up_[idx(k)]; }
  // Held at some moment of this frame: held now, or pressed and let go again
  // before the frame ran (a tap shorter than a frame still acts once).
  bool keyThisFrame(Key k) const { return key(k) || keyDown(k); }

  bool pad(PadButton b) const { return padHeld_[pidx(b)]; }
  bool padDown(PadButton b) const { return padDown_[pidx(b)]; }
  bool padUp(PadButton b) const { return padUp_[pidx(b)]; }
  float padAxis(PadAxis a) const { return axes_[static_cast<size_t>(a)]; }

  // A layer over the screen (an ad) answered this press: the screen below
  // sees no press of k this frame.
  void consumeKeyDown(Key k) { down_[idx(k)] = false; }

  // Frame loop only: clears the per-frame edges, then applies one event.
  void beginFrame();
  void apply(const InputEvent& e);

  HeldInput held() const;
  // Holds exactly that, with no edges and no text this frame (a replay
  // starting where its recording did).
  void setHeld(const HeldInput& h);

 private:
  enum Source : uint8_t {
    Keyboard = kHeldByKeyboard,
    PadButtons = kHeldByPad,
    Stick = kHeldByStick
  };
  static size_t idx(Key k) { return static_cast<size_t>(k); }
  static size_t pidx(PadButton b) { return static_cast<size_t>(b); }
  void hold(Key k, Source from, bool on);
  void padButton(PadButton b, bool down);
  void stick(float x, float y);
  std::array<uint8_t, static_cast<size_t>(Key::Count)> held_{};
  std::array<bool, static_cast<size_t>(Key::Count)> down_{}, up_{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> padHeld_{}, padDown_{}, padUp_{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> axes_{};
  std::array<bool, 4> stickDir_{};  // left, right, up, down, with hysteresis
};

}  // namespace eng
