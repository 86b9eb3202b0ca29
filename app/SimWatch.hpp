#pragma once
// "Watch replay" on the fight's result screens: the fight just fought plays again in the window,
// on an engine of its own over a copy of the store (the replayed win pays nothing), with a bar
// to pause it, play it at half, normal or double speed, and go back to the result.

#include <iosfwd>

#include "engine/core/Recording.hpp"

namespace sky {

class Engine;
class Platform;

// Hands the fight tape the inputs of each frame (call before every logic frame).
class TapeFeeder {
 public:
  void beforeFrame(Engine& engine);

 private:
  InputCapture capture_;
};

// Plays the tape of `game`'s last fight in the window until the viewer goes back. False when the
// window was closed meanwhile.
bool watchFightReplay(Platform& platform, Engine& game);

}  // namespace sky
