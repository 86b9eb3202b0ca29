#pragma once
// The game's icon, drawn by the game's own art: its fighter's portrait on a sky-blue tile. The
// build writes it as PNG at the sizes desktops ask for and as SVG (one polygon per triangle of
// the same drawing), so the icon always matches the game.

#include <string>

#include "engine/render/Geometry.hpp"
#include "engine/render/Raster.hpp"

namespace sky {

// The icon's triangles for a square of `size` pixels.
Mesh iconMesh(float size);
Picture iconPicture(int size);
std::string iconSvg(int size);
// A PNG file of the picture (8-bit RGBA, stored deflate: small pictures, no library needed).
std::string pngBytes(const Picture& picture);

}  // namespace sky
