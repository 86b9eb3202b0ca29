#pragma once
// What a window's display offers, asked of the display itself.

#include <SDL.h>

namespace sky {

// Whether OpenGL in `window` can only draw on the processor, told without making a context
// (that alone costs a tenth of a second under Mesa's software drivers). False when unsure.
bool x11WithoutDirectGl(SDL_Window* window);

// The window's size as the X server has it. SDL keeps its own idea of it, and a fullscreen
// request that nobody answers leaves that idea wrong. False off X11 or when unsure.
bool x11WindowSize(SDL_Window* window, int& w, int& h);
// Whether a window manager runs on the window's X display (it names itself on the root window,
// as EWMH asks). True off X11: there the system always answers.
bool x11HasWindowManager(SDL_Window* window);
// Moves and sizes the window on the X server itself, as only a window without a manager may.
bool x11PlaceWindow(SDL_Window* window, const SDL_Rect& place);

}  // namespace sky
