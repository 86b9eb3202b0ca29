#pragma once
// What a window's display offers, asked of the display itself.

#include <SDL.h>

namespace sky {

// Whether OpenGL in `window` can only draw on the processor, told without making a context
// (that alone costs a tenth of a second under Mesa's software drivers). False when unsure.
bool x11WithoutDirectGl(SDL_Window* window);

}  // namespace sky
