#pragma once
// Whether a desktop window really has the size SDL believes it has. Without a
// window manager an X server leaves a fullscreen request undone while SDL takes
// it as done, and drawing at the believed size would crop the view.

struct SDL_Window;

namespace platform {

// True where the windowing system cannot be asked, or agrees with SDL.
bool windowHasBelievedSize(SDL_Window* window);

// The window's size as the windowing system has it; false where it cannot be
// asked (w and h are then left alone).
bool realWindowSize(SDL_Window* window, int& w, int& h);

// False only where the windowing system says for certain that no window
// manager runs, so a fullscreen request will never be carried out.
bool windowManagerMayRun(SDL_Window* window);

}  // namespace platform
