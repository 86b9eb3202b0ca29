#pragma once
// Turns a picture description into pixels. The backend calls this once per distinct picture
// and keeps the result as a texture.

#include "engine/render/DrawList.hpp"
#include "engine/render/Raster.hpp"

namespace sky {

Picture rasterizePicture(const PictureSpec& pic);

// Paints the picture's shapes into a mesh in the box (0, 0)-(width, height); what
// rasterizePicture draws. Returns false for an unknown sprite name.
bool paintPicture(const PictureSpec& pic, Painter& painter);

}  // namespace sky
