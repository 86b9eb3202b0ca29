/*
 * Asks SDL for the player's writable folder, copying the path before freeing it.
 */
#include <SDL.h>

#include "engine/platform/Platform.hpp"

namespace sky {

std::string defaultDataFolder() {
  char* path = SDL_GetPrefPath("Skyclash", "skyclash");
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace sky
