#pragma once
// Whether a desktop window really has the size SDL believes it has. Without a
// window manager an X server leaves a fullscreen request undone while SDL takes
// it as done, and drawing at the believed size would crop the view.

struct SDL_Window;

namespace platform {

// True where the windowing system cannot be asked, or agrees with SDL.
bool windowHasBelievedSize(SDL_Window* window);

}  // namespace platform
