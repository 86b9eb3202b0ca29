#pragma once
// The game's icon, drawn by the game's own art: its fighter's portrait on a sky-blue tile. The
// build writes it as PNG at the sizes desktops ask for and as SVG (one polygon per triangle of
// the same drawing), and the window shows it, so the icon always matches the game.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Geometry.hpp"
#include "engine/render/Raster.hpp"

namespace sky {

// The icon's triangles for a square of `size` pixels.
Mesh iconMesh(float size);
// The icon as `size` x `size` pixels (the game's art must be registered).
Picture iconPicture(int size);
std::string iconSvg(int size);
// The picture as a PNG file, by the game's one PNG writer.
std::vector<std::uint8_t> iconPng(const Picture& picture);

}  // namespace sky
