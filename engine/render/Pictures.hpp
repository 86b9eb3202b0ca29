#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
// Turns a picture description into pixels. The backend calls this once per distinct picture
// and keeps the result as a texture.

#include "engine/render/DrawList.hpp"
#include "engine/render/Raster.hpp"

namespace sky {

// Calls job(0) ... job(parts - 1) on whichever threads it has, the caller's among them, and
// returns when all are done.
using ShareParts = std::function<void(int parts, const std::function<void(int)>& job)>;

// A big picture is drawn in strips side by side: given `share`, any of 64 x 64 pixels or more,
// its strips handed to it; otherwise one of 256 x 256 or more, its strips shared out by
// WorkGang::shared().
Picture rasterizePicture(const PictureSpec& pic, const ShareParts& share = {});
// The same pixels straight into max(1, width) x max(1, height) pixels at `dst` (rows `pitch`
// pixels apart), the way rasterizePicture draws them but without a whole picture of its own in
// between; true when every pixel is opaque.
bool rasterizePictureInto(const PictureSpec& pic, std::uint32_t* dst, std::ptrdiff_t pitch,
                          const ShareParts& share = {});

// Paints the picture's shapes into a mesh in the box (0, 0)-(width, height); what
// rasterizePicture draws. Returns false for an unknown sprite name.
bool paintPicture(const PictureSpec& pic, Painter& painter);

}  // namespace sky
