#include <SDL.h>

#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/SdlWeb.hpp"

namespace sky {

std::string defaultDataFolder(const std::string& owner, const std::string& program) {
  // A private window may refuse the page its storage: then there is no folder to save in.
  if (!browserKeepsFiles()) return {};
  char* path = SDL_GetPrefPath(owner.c_str(), program.c_str());
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace sky
