#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/App.hpp"
#include "engine/core/WorkGang.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// SDL on some platforms renames main; the app library never includes SDL, so plain main is ours.
int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures, shapes and sounds are made in big buffers, many on worker threads. Left to
  // itself glibc raises its mapping threshold after the first big buffer is freed and keeps
  // every later one in a per-thread arena, so the game's memory would only ever grow. Big
  // buffers (a pose's raster, a button's picture: 64 KB and up) go straight back to the system
  // instead, rather than leaving holes between the heap's small blocks, and the threads share
  // two arenas.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_ARENA_MAX, 2);
#endif
  // The helper threads beside the game's own, instead of one per processor but one.
  if (const char* env = std::getenv("SKYCLASH_HELPERS"); env && *env) {
    unsigned helpers = 0;
    const char* end = env + std::strlen(env);
    if (auto [at, ec] = std::from_chars(env, end, helpers); ec == std::errc() && at == end) {
      // Made now, so nothing later in the run (the simulator's --jobs) sizes it otherwise.
      sky::WorkGang::setSharedHelpers(helpers);
      sky::WorkGang::shared();
    } else
      std::cerr << "skyclash: SKYCLASH_HELPERS must be a whole number of 0 or more; ignored\n";
  }
#ifdef __EMSCRIPTEN__
  // A browser has no threads to spare: the work gang runs every job on the game's thread.
  sky::WorkGang::setSharedHelpers(0);
  sky::WorkGang::shared();
  // The page's animation frames go on running the game after this call is given up (runApp
  // never returns there): main keeps nothing of its own that would be unwound, so the run's
  // state stays where it is.
  static std::vector<std::string> args;
  args.assign(argv + 1, argv + argc);
#else
  std::vector<std::string> args(argv + 1, argv + argc);
#endif
  return sky::runApp(args, std::cout, std::cerr);
}
