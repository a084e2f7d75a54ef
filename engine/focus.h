#pragma once
// Pointer-free play: a focus that the arrow keys and Tab move between the
// screen's buttons and that Return presses. A game controller arrives as the
// same keys (see Input), so it navigates the same way.
//
// A focusable object is an active object with an enabled collider and a
// component that says it is focusable (push buttons, switches, text fields),
// and only while nothing covers the centre of its collider: a menu over a
// screen leaves only its own buttons to choose from. Pressing goes through the
// object's own pointer handlers (press on Return down, release and click on
// Return up), so the button acts exactly as when touched.
//
// Components may claim some of the navigation keys for themselves (a running
// game its arrows and Return, a focused text field its Up, Down and Return);
// focus navigation then leaves those keys alone.
//
// Where the focus starts: on the button that carries FirstFocus when it can be
// reached, else on the first in reading order. The same holds whenever the
// focus has to find a new place (its button gone, hidden or covered).

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace eng {

class Engine;
class Object;
class Screen;
struct Input;

// The navigation keys a component may claim, as bits.
enum NavClaim : unsigned {
  kClaimNone = 0,
  kClaimLeft = 1,
  kClaimRight = 2,
  kClaimUp = 4,
  kClaimDown = 8,
  kClaimPress = 16,
  kClaimArrows = kClaimLeft | kClaimRight | kClaimUp | kClaimDown,
  kClaimAll = kClaimArrows | kClaimPress,
};

// Marks the button a screen's focus starts on, the one a player most likely
// wants first; reading order is left as it is, so Tab still runs through all.
class FirstFocus final : public Component {
 public:
  std::string typeName() const override { return "FirstFocus"; }
};

struct ScreenRect {
  Vec2 centre;  // pixels, y down
  Vec2 size;
};

class Focus {
 public:
  // Frame loop, phase 3, after the pointer events: moves or presses the focus
  // by this frame's key edges; a pointer press hides the highlight.
  void update(Engine& engine, Screen& screen);
  // Screen change: nothing is focused on the new screen.
  void reset();
  // Whether the keys (or a pad) were used last, not the pointer; it carries
  // over screen changes. Set between frames only (a replay's start).
  bool keyMode() const { return keyMode_; }
  void setKeyMode(bool on) { keyMode_ = on; }

  Object* focused() const { return focused_.get(); }
  // The highlight shows once the keys (or a pad) were used, until the pointer
  // is, and not while a running game has every navigation key.
  bool visible() const { return keyMode_ && !claimedAll_ && focused_; }
  // Where the highlight goes: the focused object's collider in screen pixels.
  std::optional<ScreenRect> highlight(const Screen& screen) const;

  // The objects focus can reach now, in reading order (top to bottom, then left
  // to right).
  static std::vector<Object*> candidates(const Screen& screen);
  static std::optional<ScreenRect> rectOf(const Screen& screen, const Object& obj);
  // Where the focus goes when it has no place among `all` (in reading order):
  // the one marked FirstFocus, else the first; null when `all` is empty.
  static Object* startingPoint(const std::vector<Object*>& all);

 private:
  void move(Engine& engine, Screen& screen, const std::vector<Object*>& all, Vec2 dir);
  void setFocus(Engine& engine, Screen& screen, Object* obj);
  void pressDown(Engine& engine, Screen& screen);
  void pressUp(Engine& engine, Screen& screen, bool click);

  Ref<Object> focused_;
  Ref<Object> pressed_;   // held by Return on the focus
  bool keyMode_ = false;  // the last input was a key or the pad, not the pointer
  bool claimedAll_ = false;
};

}  // namespace eng
