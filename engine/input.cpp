/*
 * Turns platform events into the input state that components query during a frame. A frame begins
 * with beginFrame, which drops the edges of the last one, and apply then folds in events one at a
 * time. Keyboard keys, pad buttons and the left stick meet in hold, which keeps a mask of sources
 * per key and derives the key's edges from that mask becoming non-zero or zero. The name tables
 * serve text lookups, and pastedText turns a clipboard into a text event.
 */
#include "engine/input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

namespace {
// Indexed by Key's value, so the order must follow the enum. The assert below catches a missing
// name, but not two swapped ones.
constexpr const char* kNames[] = {"Left", "Right", "Up",  "Down", "Escape", "Return", "Backspace",
                                  "F11",  "Space", "Tab", "0",    "1",      "2",      "3",
                                  "4",    "5",     "6",   "7",    "8",      "9",      "AC Back"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(Key::Count));
constexpr const char* kPadButtons[] = {
    "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
static_assert(sizeof(kPadButtons) / sizeof(kPadButtons[0]) ==
              static_cast<size_t>(PadButton::Count));
constexpr const char* kPadAxes[] = {"leftx",  "lefty",       "rightx",
                                    "righty", "lefttrigger", "righttrigger"};
static_assert(sizeof(kPadAxes) / sizeof(kPadAxes[0]) == static_cast<size_t>(PadAxis::Count));

// The key a pad button stands for, or Count for buttons that only count as themselves.
Key keyOfPadButton(PadButton b) {
  switch (b) {
    case PadButton::A:
      return Key::Return;
    case PadButton::B:
    case PadButton::Start:
    case PadButton::Back:
      return Key::Back;
    case PadButton::DpadUp:
      return Key::Up;
    case PadButton::DpadDown:
      return Key::Down;
    case PadButton::DpadLeft:
      return Key::Left;
    case PadButton::DpadRight:
      return Key::Right;
    // X, Y and the shoulder buttons end here; hold ignores Count, so they change only the pad
    // arrays.
    default:
      return Key::Count;
  }
}

// A stick past kStickOn holds its arrow until it falls back under kStickOff, so
// a stick resting near the threshold does not chatter.
constexpr float kStickOn = 0.5f, kStickOff = 0.3f;
}  // namespace

std::optional<PadButton> padButtonFromName(const std::string& name) {
  for (size_t i = 0; i < static_cast<size_t>(PadButton::Count); ++i)
    if (name == kPadButtons[i]) return static_cast<PadButton>(i);
  return std::nullopt;
}

std::optional<PadAxis> padAxisFromName(const std::string& name) {
  for (size_t i = 0; i < static_cast<size_t>(PadAxis::Count); ++i)
    if (name == kPadAxes[i]) return static_cast<PadAxis>(i);
  return std::nullopt;
}

std::optional<Key> keyFromName(const std::string& name) {
  for (size_t i = 0; i < static_cast<size_t>(Key::Count); ++i)
    if (name == kNames[i]) return static_cast<Key>(i);
  // Aliases beyond the table: keyName gives back "Return" and "AC Back" for these two.
  if (name == "Enter") return Key::Return;
  if (name == "Back") return Key::Back;
  return std::nullopt;
}

const char* keyName(Key k) {
  return k < Key::Count ? kNames[static_cast<size_t>(k)] : "";
}

// Clears only what lasts one frame. Held keys, axes, stick arrows and the pointer stay, since no
// new event arrives for something that is simply kept down.
void Input::beginFrame() {
  pointerDown = pointerUp = false;
  text.clear();
  wheel = 0;
  down_.fill(false);
  up_.fill(false);
  padDown_.fill(false);
  padUp_.fill(false);
}

HeldInput Input::held() const {
  HeldInput h;
  h.keys = held_;
  h.pad = padHeld_;
  h.axes = axes_;
  h.stick = stickDir_;
  h.pointer = pointerHeld;
  h.pointerPos = pointerPos;
  h.touches = touchCount;
  return h;
}

void Input::setHeld(const HeldInput& h) {
  *this = Input{};
  // Written straight into the arrays, because going through hold would raise a down edge for each
  // key. The stick's arrows are restored too: an axis at 0.4 may or may not hold its arrow,
  // depending on how it got there.
  held_ = h.keys;
  padHeld_ = h.pad;
  axes_ = h.axes;
  stickDir_ = h.stick;
  pointerHeld = h.pointer;
  pointerPos = h.pointerPos;
  touchCount = h.touches;
}

// With Left held by keyboard (1) and stick (4) the mask is 5. Releasing the keyboard leaves 4 and
// no edge; centring the stick then gives 0 and sets the up edge. Edges add up within a frame, so a
// quick tap leaves both down and up set.
void Input::hold(Key k, Source from, bool on) {
  if (k >= Key::Count) return;
  uint8_t& h = held_[idx(k)];
  const uint8_t was = h;
  h = on ? (h | from) : (h & ~from);
  if (!was && h) down_[idx(k)] = true;
  if (was && !h) up_[idx(k)] = true;
}

void Input::padButton(PadButton b, bool down) {
  // A repeated state is dropped, so edges mark real changes and PadRemoved can release buttons
  // that were not held.
  if (b >= PadButton::Count || padHeld_[pidx(b)] == down) return;
  padHeld_[pidx(b)] = down;
  (down ? padDown_ : padUp_)[pidx(b)] = true;
  hold(keyOfPadButton(b), PadButtons, down);
}

void Input::stick(float x, float y) {
  // Down is positive on the y axis, so up is -y. The order matches stickDir_.
  const float along[4] = {-x, x, -y, y};
  const Key keys[4] = {Key::Left, Key::Right, Key::Up, Key::Down};
  for (size_t i = 0; i < 4; ++i) {
    // From rest, x = 0.4 does not press Right and 0.6 does; back at 0.4 it stays held, and at 0.3
    // it is released.
    const bool on = stickDir_[i] ? along[i] > kStickOff : along[i] > kStickOn;
    if (on == stickDir_[i]) continue;
    stickDir_[i] = on;
    hold(keys[i], Stick, on);
  }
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
    case T::KeyUp:
      hold(e.key, Keyboard, e.type == T::KeyDown);
      break;
    case T::PadDown:
    case T::PadUp:
      padButton(e.button, e.type == T::PadDown);
      break;
    case T::PadAxis:
      if (e.axis < PadAxis::Count) {
        axes_[static_cast<size_t>(e.axis)] = std::max(-1.0f, std::min(1.0f, e.value));
        // Both axes are passed on, though one changed; the other's arrows keep their state and
        // raise no edge.
        if (e.axis == PadAxis::LeftX || e.axis == PadAxis::LeftY)
          stick(padAxis(PadAxis::LeftX), padAxis(PadAxis::LeftY));
      }
      break;
    case T::PadRemoved:
      // Released through padButton and stick, so up edges are raised, and a key the keyboard also
      // holds stays held.
      for (size_t i = 0; i < padHeld_.size(); ++i) padButton(static_cast<PadButton>(i), false);
      axes_.fill(0);
      stick(0, 0);
      break;
    case T::Text:
      text += e.text;
      break;
    case T::Wheel:
      // One NaN or infinity would spoil the sum for the rest of the frame.
      if (std::isfinite(e.value)) wheel += e.value;
      break;
    default:
      break;
  }
  // Runs after the switch because the derived count needs the updated pointerHeld: a PointerUp
  // with touches -1 gives 0.
  if (e.type == T::PointerDown || e.type == T::PointerUp || e.type == T::PointerMove)
    touchCount = e.touches >= 0 ? e.touches : (pointerHeld ? 1 : 0);
}

std::optional<InputEvent> pastedText(bool textField, const std::string& clipboard) {
  if (!textField || clipboard.empty()) return std::nullopt;
  // When text is cut, clipboard[n] is the first byte dropped. If a three-byte character starts at
  // 65535, byte 65536 is a continuation, so n steps back to 65535 and the whole character is left
  // out.
  size_t n = std::min(clipboard.size(), kMaxPasted);
  // Back to the first byte of a character (continuation bytes are 10xxxxxx).
  if (n < clipboard.size())
    while (n > 0 && (static_cast<unsigned char>(clipboard[n]) & 0xC0) == 0x80) --n;
  InputEvent e{InputEvent::Type::Text};
  e.text = clipboard.substr(0, n);
  return e;
}

}  // namespace eng
