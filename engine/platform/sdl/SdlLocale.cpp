// The system's preferred languages through SDL, which needs no subsystem started for them.
#include <SDL.h>

#include "engine/platform/Platform.hpp"

namespace sky {

std::vector<std::string> preferredLanguages() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    std::string entry = l->language;
    if (l->country) entry += std::string("_") + l->country;
    out.push_back(entry);
  }
  SDL_free(locales);
  return out;
}

}  // namespace sky
