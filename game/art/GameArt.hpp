#pragma once
// The game's whole picture catalogue: sprites (icons, backgrounds) and the fighters' poses.

namespace sky {

// Registers every picture and pose with the renderer. Called at start (with the scenes); later
// calls do nothing.
void registerGameArt();

}  // namespace sky
