// SDL events to engine input events, fed as synthetic SDL_Events.

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/sdl_input.h"

namespace {

using eng::InputEvent;
using eng::Key;
using T = InputEvent::Type;

// One SDL key code and the engine key expected for it; nullopt means the key must map to nothing.
struct KeyCase {
  SDL_Keycode sdl;
  std::optional<Key> key;
};

// Several SDL keys may share one engine key: the keypad's digits and Enter give the same keys as
// the main ones. The rows with nullopt guard the other side, that a key without a meaning here is
// not mapped to a neighbour.
const KeyCase kKeys[] = {
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_F11, Key::F11},
    {SDLK_SPACE, Key::Space},
    {SDLK_AC_BACK, Key::Back},
    {SDLK_0, Key::D0},
    {SDLK_1, Key::D1},
    {SDLK_5, Key::D5},
    {SDLK_9, Key::D9},
    {SDLK_KP_0, Key::D0},
    {SDLK_KP_1, Key::D1},
    {SDLK_KP_7, Key::D7},
    {SDLK_KP_9, Key::D9},
    {SDLK_a, std::nullopt},
    {SDLK_F10, std::nullopt},
    {SDLK_TAB, Key::Tab},
    {SDLK_KP_PLUS, std::nullopt},
};

TEST(SdlKeys, PasteChords) {
  struct Chord {
    SDL_Keycode sym;
    Uint16 mod;
    bool paste;
  };
  // Each accepted chord has a near miss beside it: V without a modifier or with Shift, Insert
  // alone or with Ctrl, and Ctrl with another letter must all be refused.
  const Chord chords[] = {
      {SDLK_v, KMOD_LCTRL, true},       {SDLK_v, KMOD_RCTRL, true},
      {SDLK_v, KMOD_LGUI, true},        {SDLK_INSERT, KMOD_LSHIFT, true},
      {SDLK_PASTE, KMOD_NONE, true},    {SDLK_v, KMOD_NONE, false},
      {SDLK_v, KMOD_LSHIFT, false},     {SDLK_INSERT, KMOD_NONE, false},
      {SDLK_INSERT, KMOD_LCTRL, false}, {SDLK_c, KMOD_LCTRL, false},
  };
  for (const Chord& c : chords) {
    SDL_Keysym k{};
    k.sym = c.sym;
    k.mod = c.mod;
    EXPECT_EQ(platform::isPasteChord(k), c.paste) << SDL_GetKeyName(c.sym) << " " << c.mod;
  }
}

TEST(SdlKeys, MapToEngineKeys) {
  for (const KeyCase& c : kKeys)
    EXPECT_EQ(platform::keyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

// The event is zeroed first, so fields not set here are 0. A which of 0 stands for an ordinary
// mouse, while SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels as for
// the mouse. The touch device is the same for all, so fingers differ by id alone.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A repeat other than 0 marks a key press that the system generates while the key is held down.
SDL_Event keyEvent(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// Passes the events in order through one translator, which appends to out and may append nothing
// for an event. What the translator remembers, such as fingers that are down, carries over from
// one event to the next and from one call to another on the same object.
std::vector<InputEvent> feed(platform::SdlInput& in, std::initializer_list<SDL_Event> events) {
  std::vector<InputEvent> out;
  for (const SDL_Event& e : events) in.translate(e, out);
  return out;
}

TEST(SdlInput, MouseEventsEmulatedFromTouchAreDropped) {
  platform::SdlInput in;
  const auto out = feed(in, {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID),
                             mouseMotion(30, 40, SDL_TOUCH_MOUSEID),
                             mouseButton(SDL_MOUSEBUTTONUP, 30, 40, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(out.empty());
}

TEST(SdlInput, LeftMouseButtonIsThePointerScaledToOutputPixels) {
  platform::SdlInput in;
  // Window size first, then output size: 1080 / 540 and 1920 / 960 both give a factor of 2, so a
  // press at (10, 20) must come out at (20, 40).
  in.setSizes(540, 960, 1080, 1920);  // a high-DPI window
  const auto out = feed(in, {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(30, 40),
                             mouseButton(SDL_MOUSEBUTTONUP, 30, 40), mouseMotion(50, 60)});
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].type, T::PointerDown);
  EXPECT_EQ(out[0].pos, (eng::Vec2{20, 40}));
  EXPECT_EQ(out[0].touches, 1);
  EXPECT_FALSE(out[0].touch);
  EXPECT_EQ(out[1].type, T::PointerMove);
  EXPECT_EQ(out[1].pos, (eng::Vec2{60, 80}));
  EXPECT_EQ(out[1].touches, 1);
  EXPECT_EQ(out[2].type, T::PointerUp);
  EXPECT_EQ(out[2].touches, 0);
  // A move with no button held is still passed on, told from a drag by its touch count of 0.
  EXPECT_EQ(out[3].type, T::PointerMove);
  EXPECT_EQ(out[3].touches, 0);
}

TEST(SdlInput, OtherMouseButtonsAreIgnored) {
  platform::SdlInput in;
  const auto out = feed(in, {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                             mouseButton(SDL_MOUSEBUTTONUP, 1, 1, 0, SDL_BUTTON_MIDDLE)});
  EXPECT_TRUE(out.empty());
}

TEST(SdlInput, FirstFingerIsThePointerAndEveryFingerCounts) {
  platform::SdlInput in;
  in.setSizes(540, 960, 1080, 1920);
  // Finger 7 lands first and is the pointer; finger 8 yields no events of its own, but raises the
  // touch count to 2 for the next move. Positions are fractions of the output size: (0.5, 0.25) of
  // 1080 x 1920 is (540, 480), and (0.25, 0.5) is (270, 960). Finger 8 lifts before finger 7, so
  // the final PointerUp reports 0 touches.
  const auto out =
      feed(in, {finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f),
                finger(SDL_FINGERUP, 8, 0.2f, 0.2f), finger(SDL_FINGERUP, 7, 0.25f, 0.5f)});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, T::PointerDown);
  EXPECT_EQ(out[0].pos, (eng::Vec2{540, 480}));
  EXPECT_TRUE(out[0].touch);
  EXPECT_EQ(out[0].touches, 1);
  EXPECT_EQ(out[1].type, T::PointerMove);
  EXPECT_EQ(out[1].pos, (eng::Vec2{270, 960}));
  EXPECT_EQ(out[1].touches, 2);
  EXPECT_EQ(out[2].type, T::PointerUp);
  EXPECT_EQ(out[2].touches, 0);
}

TEST(SdlInput, KeyRepeatIsIgnoredAndUnknownKeysDropped) {
  platform::SdlInput in;
  const auto out = feed(in, {keyEvent(SDL_KEYDOWN, SDLK_LEFT), keyEvent(SDL_KEYDOWN, SDLK_LEFT, 1),
                             keyEvent(SDL_KEYDOWN, SDLK_q), keyEvent(SDL_KEYUP, SDLK_LEFT)});
  // Of the four events, the repeated press and the unmapped Q give nothing, which leaves one press
  // and one release.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, T::KeyDown);
  EXPECT_EQ(out[0].key, Key::Left);
  EXPECT_EQ(out[1].type, T::KeyUp);
  EXPECT_EQ(out[1].key, Key::Left);
}

TEST(SdlInput, TypedTextBecomesTextEvents) {
  platform::SdlInput in;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds its text in a fixed array, so the copy is bounded by that array's size and
  // always ends in a null.
  SDL_strlcpy(e.text.text, "42", sizeof(e.text.text));
  const auto out = feed(in, {e});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].type, T::Text);
  EXPECT_EQ(out[0].text, "42");
}

// The wheel's notches, up positive whichever way the system turns them;
// touch-emulated and sideways-only wheels give nothing.
TEST(SdlInput, TheMouseWheelGivesNotchesUpPositive) {
  platform::SdlInput in;
  auto wheel = [](Sint32 y, Uint32 direction, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
  };
  const auto out = feed(
      in, {wheel(2, SDL_MOUSEWHEEL_NORMAL), wheel(1, SDL_MOUSEWHEEL_FLIPPED),
           wheel(3, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), wheel(0, SDL_MOUSEWHEEL_NORMAL)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, T::Wheel);
  // The normal wheel keeps its 2, and the flipped one turns 1 into -1. The touch-emulated wheel
  // and the one with y at 0 leave no event, hence two results from four.
  EXPECT_EQ(out[0].value, 2);
  EXPECT_EQ(out[1].value, -1);
}

// A run of events, the types expected out of it in order, and whether the input counts as asleep
// after the last one.
struct WindowCase {
  const char* name;
  std::vector<SDL_Event> events;
  std::vector<T> expected;
  bool asleep;
};

SDL_Event appEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

TEST(SdlInput, WindowAndAppEventsBecomeFocusAndPause) {
  // Pause and resume come in pairs: a second minimise adds no second pause, and a restore with no
  // minimise before it adds no resume. Being asleep is separate from being paused, as a hidden
  // window is asleep yet sends no event.
  const std::vector<WindowCase> cases = {
      {"focus",
       {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {T::FocusLost, T::FocusGained},
       false},
      {"minimise", {windowEvent(SDL_WINDOWEVENT_MINIMIZED)}, {T::AppPause}, true},
      {"minimise twice",
       {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_MINIMIZED)},
       {T::AppPause},
       true},
      {"restore",
       {windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED)},
       {T::AppPause, T::AppResume},
       false},
      {"restore without minimise", {windowEvent(SDL_WINDOWEVENT_RESTORED)}, {}, false},
      {"hidden", {windowEvent(SDL_WINDOWEVENT_HIDDEN)}, {}, true},
      {"background",
       {appEvent(SDL_APP_WILLENTERBACKGROUND), appEvent(SDL_APP_DIDENTERFOREGROUND)},
       {T::AppPause, T::AppResume},
       false},
  };
  for (const WindowCase& c : cases) {
    // A new translator for each case, since the minimised or hidden state left by one case would
    // change what the next one gives.
    platform::SdlInput in;
    std::vector<InputEvent> out;
    for (const SDL_Event& e : c.events) in.translate(e, out);
    std::vector<T> types;
    for (const auto& e : out) types.push_back(e.type);
    EXPECT_EQ(types, c.expected) << c.name;
    EXPECT_EQ(in.asleep(), c.asleep) << c.name;
  }
}

}  // namespace

TEST(SdlInput, ControllerButtonsAndAxesPassOnByNameAndAnUnknownPadIsIgnored) {
  platform::SdlInput in;
  SDL_Event down{}, up{}, axis{}, trigger{}, guide{}, removed{};
  down.type = SDL_CONTROLLERBUTTONDOWN;
  down.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
  up.type = SDL_CONTROLLERBUTTONUP;
  up.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  axis.caxis.value = -32767;
  trigger.type = SDL_CONTROLLERAXISMOTION;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  trigger.caxis.value = 32767;
  guide.type = SDL_CONTROLLERBUTTONDOWN;
  guide.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;  // the system's own button
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  removed.cdevice.which = 1234;  // never opened here
  auto out = feed(in, {down, up, axis, trigger, guide, removed});
  // Six events go in and four come out: the guide button and the removal of a pad that was never
  // opened are dropped without a trace.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].type, InputEvent::Type::PadDown);
  EXPECT_EQ(out[0].button, eng::PadButton::DpadLeft);
  EXPECT_EQ(out[1].type, InputEvent::Type::PadUp);
  EXPECT_EQ(out[1].button, eng::PadButton::A);
  EXPECT_EQ(out[2].axis, eng::PadAxis::LeftY);
  // Axis values are scaled by 32767 and keep SDL's sign, so -32767 becomes -1 and the trigger's
  // 32767 below becomes 1.
  EXPECT_FLOAT_EQ(out[2].value, -1.0f);
  EXPECT_EQ(out[3].axis, eng::PadAxis::RightTrigger);
  EXPECT_FLOAT_EQ(out[3].value, 1.0f);
}
