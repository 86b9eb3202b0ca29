#include <SDL.h>

#include "engine/platform/Platform.hpp"

namespace sky {

// Data files through SDL's file layer: on the desktop a plain file, on Android an asset inside
// the package, by the same path.
std::optional<std::string> readFileWithSdl(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string out;
  const Sint64 size = SDL_RWsize(rw);
  constexpr Sint64 kMaxDataFile = 64 << 20;  // no data file of ours comes near this
  if (size >= 0 && size <= kMaxDataFile) {
    out.resize(static_cast<std::size_t>(size));
    const std::size_t got = size > 0 ? SDL_RWread(rw, out.data(), 1, out.size()) : 0;
    out.resize(got);
  }
  SDL_RWclose(rw);
  if (size < 0 || size > kMaxDataFile) return std::nullopt;
  return out;
}

}  // namespace sky
