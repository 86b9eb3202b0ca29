#include <SDL.h>

#include "engine/platform/Platform.hpp"

namespace sky {

std::string defaultDataFolder(const std::string& owner, const std::string& program) {
  char* path = SDL_GetPrefPath(owner.c_str(), program.c_str());
  if (!path) return {};
  std::string out = path;
  SDL_free(path);
  return out;
}

}  // namespace sky
