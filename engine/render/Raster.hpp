#pragma once
// A small software rasteriser for our triangle meshes. Pictures that do not change (icons,
// panels, backgrounds) are rasterised once with it and then reused every frame as textures;
// the software backend also uses it for the few shapes that change every frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Geometry.hpp"

namespace sky {

// Pixels as 0xAARRGGBB words (the ARGB8888 layout), straight (not premultiplied) alpha.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool opaque = false;  // every pixel has full alpha
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class Raster {
 public:
  // A transparent canvas of w x h pixels whose top-left corner sits at `origin` in the
  // coordinates the meshes use.
  Raster(int w, int h, Vec2 origin = {});
  // Only rows [firstRow, firstRow + rows) of that canvas: the same pixels those rows of the
  // whole canvas get, bit for bit, so a big picture can be drawn in bands side by side.
  Raster(int w, int h, Vec2 origin, int firstRow, int rows);

  int width() const { return w_; }
  int height() const { return rows_; }  // of the band kept (all of it unless banded)
  void clear(Color c);
  // Draws `count` indices of the mesh from `first` (three per triangle).
  void draw(const Mesh& mesh, int first, int count, Blend blend);
  void draw(const Mesh& mesh, Blend blend) {
    draw(mesh, 0, static_cast<int>(mesh.indices.size()), blend);
  }

  // The result with straight alpha, for textures drawn with ordinary blending.
  Picture picture() const;
  // The same pixels straight into `dst` (its rows `pitch` pixels apart); true when every one
  // is opaque.
  bool pictureInto(std::uint32_t* dst, std::ptrdiff_t pitch) const;
  // The result as light to add: colour times alpha, alpha full (for additive blending).
  Picture additivePicture() const;
  void additivePicture(std::uint32_t* out) const;

 private:
  void triangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, Blend blend);
  // Columns [c0, c1) of kept row `row`, clear where nothing was drawn there yet.
  inline float* span(int row, int c0, int c1);

  int w_, h_;
  Vec2 origin_;
  int row0_ = 0, rows_ = 0;  // the band kept
  // Premultiplied RGBA. Only the columns [from_, to_) of each row were ever drawn (or cleared):
  // the rest is clear, never written, so a shape's margins cost nothing.
  std::unique_ptr<float[]> px_;
  std::vector<int> from_, to_;
};

}  // namespace sky
