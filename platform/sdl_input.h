#pragma once
// SDL events to the engine's input events. The pointer is the left mouse button
// or the first finger; SDL's touch-to-mouse emulation is dropped so a touch
// counts once. Positions are output pixels (window coordinates scaled for high
// DPI, finger coordinates scaled from 0..1). Game controllers come through
// SDL's GameController API: opened when plugged in (also those present at
// start-up), closed when pulled out, their buttons and axes passed on by name.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/input.h"

namespace platform {

// The engine key for an SDL keycode; nullopt for keys the app does not use.
std::optional<eng::Key> keyFromSdl(SDL_Keycode k);
// Ctrl+V (Cmd+V), Shift+Insert or a keyboard's Paste key: the player pastes.
bool isPasteChord(const SDL_Keysym& k);

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Turns off SDL's touch-to-mouse emulation and text input; call after SDL_Init.
  static void configureSdl();

  // Window size in screen coordinates and the renderer's output size in pixels;
  // the desktop loop sets both every frame.
  void setSizes(int windowW, int windowH, int outputW, int outputH);

  // Appends the engine events for one SDL event (none for events the app ignores).
  void translate(const SDL_Event& e, std::vector<eng::InputEvent>& out);

  // True while the window is minimised or hidden: the loop then waits for events.
  bool asleep() const { return minimised_ || hidden_; }

  // The open game controllers: how many, their device nodes (where SDL names
  // one), and a count that moves whenever one is opened or closed.
  int padCount() const { return static_cast<int>(pads_.size()); }
  std::vector<std::string> padNodes() const;
  long padChanges() const { return padChanges_; }

 private:
  eng::Vec2 fromWindow(float x, float y) const;
  eng::Vec2 fromFinger(float x, float y) const;
  void window(const SDL_WindowEvent& w, std::vector<eng::InputEvent>& out);
  void finger(const SDL_TouchFingerEvent& f, Uint32 type, std::vector<eng::InputEvent>& out);
  void controller(const SDL_Event& e, std::vector<eng::InputEvent>& out);

  float sx_ = 1, sy_ = 1;  // output pixels per window coordinate
  int outW_ = 0, outH_ = 0;
  bool mouseHeld_ = false;
  std::optional<SDL_FingerID> pointerFinger_;  // the finger that is the pointer
  std::set<SDL_FingerID> fingers_;             // fingers down now
  bool minimised_ = false, hidden_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;  // open controllers by instance id
  long padChanges_ = 0;
};

}  // namespace platform
