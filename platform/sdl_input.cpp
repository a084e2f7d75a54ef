/*
 * Turns SDL events into engine input events, appending none or one per SDL event to the caller's
 * list. The translate method handles mouse, key, wheel and text itself and passes finger, window
 * and controller events to helpers. The state kept between calls (button held, fingers down,
 * minimised, open pads) decides which events go through, so events must come in SDL's order.
 * Positions depend on the sizes last given to setSizes, which therefore has to run before pointer
 * events are translated.
 */
#include "platform/sdl_input.h"

namespace platform {

using eng::InputEvent;
using eng::Key;
using T = InputEvent::Type;

std::optional<Key> keyFromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_F11:
      return Key::F11;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_KP_0:
      return Key::D0;
    default:
      break;
  }
  // Counts on the engine's digit keys being consecutive like SDL's: SDLK_7 is SDLK_0 + 7 and so
  // gives D0 + 7.
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::D0) + (k - SDLK_0));
  // The keypad's 1..9 are contiguous in SDL; 0 follows them, handled above.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::D1) + (k - SDLK_KP_1));
  return std::nullopt;
}

// Shift does not stop Ctrl+V, but Ctrl does stop Shift+Insert.
bool isPasteChord(const SDL_Keysym& k) {
  const bool ctrl = (k.mod & (KMOD_CTRL | KMOD_GUI)) != 0, shift = (k.mod & KMOD_SHIFT) != 0;
  return (k.sym == SDLK_v && ctrl) || (k.sym == SDLK_INSERT && shift && !ctrl) ||
         k.sym == SDLK_PASTE;
}

// Each pad left in the map is still open and owned here, so this has to run before SDL itself is
// shut down.
SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInput::configureSdl() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The other direction is off too, or a mouse click would also arrive as a finger and press
  // twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Text input starts on with SDL's desktop video drivers; text fields turn it on.
  SDL_StopTextInput();
}

// A window size of 0 falls back to scale 1 instead of dividing by zero. With a window 800 wide and
// an output of 1600, sx_ is 2, and a mouse x of 100 becomes pixel 200.
void SdlInput::setSizes(int windowW, int windowH, int outputW, int outputH) {
  sx_ = windowW > 0 ? static_cast<float>(outputW) / windowW : 1.0f;
  sy_ = windowH > 0 ? static_cast<float>(outputH) / windowH : 1.0f;
  outW_ = outputW;
  outH_ = outputH;
}

eng::Vec2 SdlInput::fromWindow(float x, float y) const {
  return {x * sx_, y * sy_};
}
// Fingers are scaled by the output size alone: 0.5 on an output 1600 wide is pixel 800. Before the
// first setSizes every finger lands on 0, 0.
eng::Vec2 SdlInput::fromFinger(float x, float y) const {
  return {x * outW_, y * outH_};
}

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; their emulated mouse copy would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Only a change of the held state passes, so a release without a press, or a second press in
      // a row, is dropped and downs and ups stay paired.
      if (down == mouseHeld_) return;
      mouseHeld_ = down;
      InputEvent ev{down ? T::PointerDown : T::PointerUp,
                    fromWindow(float(e.button.x), float(e.button.y))};
      ev.touches = down ? 1 : 0;
      out.push_back(ev);
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      InputEvent ev{T::PointerMove, fromWindow(float(e.motion.x), float(e.motion.y))};
      ev.touches = mouseHeld_ ? 1 : 0;
      out.push_back(ev);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      finger(e.tfinger, e.type, out);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key gives one KeyDown; the repeats the system sends are dropped.
      if (e.type == SDL_KEYDOWN && e.key.repeat) return;
      const auto k = keyFromSdl(e.key.keysym.sym);
      if (!k) return;
      InputEvent ev{e.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp};
      ev.key = *k;
      out.push_back(ev);
      return;
    }
    case SDL_MOUSEWHEEL: {
      // A purely sideways scroll has y 0 and makes no event.
      if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0) return;
      InputEvent ev{T::Wheel};
      // A flipped wheel reports its values negated; negating them again keeps the sign the same
      // for either setting.
      ev.value =
          static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      out.push_back(ev);
      return;
    }
    case SDL_TEXTINPUT: {
      InputEvent ev{T::Text};
      ev.text = e.text.text;
      out.push_back(ev);
      return;
    }
    case SDL_WINDOWEVENT:
      window(e.window, out);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      controller(e, out);
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      out.push_back(InputEvent{T::AppPause});
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(InputEvent{T::AppResume});
      return;
    default:
      return;
  }
}

void SdlInput::finger(const SDL_TouchFingerEvent& f, Uint32 type, std::vector<InputEvent>& out) {
  // The touch count comes from the fingers seen here rather than SDL's device
  // state, which is already ahead of a queued event.
  if (type == SDL_FINGERDOWN) fingers_.insert(f.fingerId);
  // Updated before the count is taken, so the last finger's PointerUp carries 0 touches, and
  // lifting the pointer finger while another rests carries 1.
  if (type == SDL_FINGERUP) fingers_.erase(f.fingerId);
  const int touches = static_cast<int>(fingers_.size());
  InputEvent ev{T::PointerMove, fromFinger(f.x, f.y)};
  ev.touch = true;
  ev.touches = touches;
  if (type == SDL_FINGERDOWN) {
    if (pointerFinger_) return;  // a second finger only counts
    pointerFinger_ = f.fingerId;
    ev.type = T::PointerDown;
  } else if (!pointerFinger_ || *pointerFinger_ != f.fingerId) {
    return;
  } else if (type == SDL_FINGERUP) {
    // A finger still resting does not take over as the pointer; the next one to come down does.
    pointerFinger_.reset();
    ev.type = T::PointerUp;
  }
  out.push_back(ev);
}

// Can be shorter than padCount(), since a pad without a path is left out.
std::vector<std::string> SdlInput::padNodes() const {
  std::vector<std::string> nodes;
  for (const auto& [id, pad] : pads_)
    if (const char* path = SDL_JoystickPath(SDL_GameControllerGetJoystick(pad)))
      nodes.emplace_back(path);
  return nodes;
}

void SdlInput::controller(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // which is a device index here, an instance id in every other event.
      SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
      if (!pad) return;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
      // Opening an open pad again only raises SDL's reference count, so the close below undoes
      // just that and the stored pad stays usable.
      if (pads_.count(id)) {
        SDL_GameControllerClose(pad);  // already open: SDL also reports pads present at start-up
        return;
      }
      pads_[id] = pad;
      ++padChanges_;
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = pads_.find(e.cdevice.which);
      // A pad that was never opened here leaves without a PadRemoved event or a change of the
      // count.
      if (it == pads_.end()) return;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      ++padChanges_;
      out.push_back(InputEvent{T::PadRemoved});
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      // Buttons are matched through SDL's name for them, not by number; a button without a name,
      // or with one the engine does not know, is dropped.
      const char* name = SDL_GameControllerGetStringForButton(
          static_cast<SDL_GameControllerButton>(e.cbutton.button));
      const auto b = name ? eng::padButtonFromName(name) : std::nullopt;
      if (!b) return;
      InputEvent ev{e.type == SDL_CONTROLLERBUTTONDOWN ? T::PadDown : T::PadUp};
      ev.button = *b;
      out.push_back(ev);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const char* name =
          SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      const auto a = name ? eng::padAxisFromName(name) : std::nullopt;
      if (!a) return;
      InputEvent ev{T::PadAxis};
      ev.axis = *a;
      // SDL's range is -32768 to 32767, so the far negative end comes out slightly below -1.
      ev.value = e.caxis.value / 32767.0f;
      out.push_back(ev);
      return;
    }
    default:
      return;
  }
}

void SdlInput::window(const SDL_WindowEvent& w, std::vector<InputEvent>& out) {
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      out.push_back(InputEvent{T::FocusGained});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      out.push_back(InputEvent{T::FocusLost});
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      // The flag makes pause and resume alternate: a second minimise sends nothing, and a maximise
      // resumes only after a minimise.
      if (!minimised_) out.push_back(InputEvent{T::AppPause});
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      if (minimised_) out.push_back(InputEvent{T::AppResume});
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_HIDDEN:
      // Hiding sends no pause; it only makes asleep() true. The two flags are separate, so an
      // expose does not wake a window that is still minimised.
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      hidden_ = false;
      break;
    default:
      break;
  }
}

}  // namespace platform
