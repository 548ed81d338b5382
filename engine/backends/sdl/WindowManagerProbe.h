#pragma once

struct SDL_Window;

namespace eng {

// Whether a window manager looks after the window: false only on an X server where none
// runs (a bare Xvfb, a kiosk), where nobody grants fullscreen or restores a size.
bool hasWindowManager(SDL_Window* window);

}  // namespace eng
