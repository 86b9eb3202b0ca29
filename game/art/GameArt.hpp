#pragma once
// The game's whole picture catalogue: sprites (icons, backgrounds), the fighters' poses and
// their figure.

namespace sky {

// Registers every picture, pose and the figure painter with the renderer. Called at start (with the
// scenes); later calls do nothing.
void registerGameArt();

}  // namespace sky
