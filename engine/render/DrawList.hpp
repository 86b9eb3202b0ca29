#pragma once
// One frame as the backend sees it: a background colour and an ordered list of things to draw
// in logical screen coordinates (1280 x 768, y down). The scene renderer writes it without any
// knowledge of SDL; the platform only rasterises and keeps textures.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Geometry.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

// A picture the backend rasterises once (see Pictures.hpp) and keeps as a texture, found again
// by `key()`. Everything that decides its pixels is in here.
struct PictureSpec {
  enum class Kind : std::uint8_t {
    Sprite,      // a named procedural picture (SpriteRegistry.hpp), tinted by colors[0]
    Panel,       // rounded rectangle: colors[0], optional vertical gradient to colors[1]
    ButtonFace,  // rounded button in colors[0] with highlight and outline
    Glow,        // soft radial glow of colors[0] filling the box
    Disc,        // shaded sphere: colors = base, rim, highlight
    Box,         // rounded box with outline, colors[0]
    Sky,         // vertical gradient colors[0] -> colors[1] with a faint haze
    Cloud,       // a puffy cloud, variant in param, colour colors[0]
    Ring,        // circle outline of width param, colors[0]
    Missing,     // what an unknown name draws: magenta outline
  };
  Kind kind = Kind::Panel;
  std::string name;  // sprite name
  int width = 0, height = 0;
  Color colors[3] = {{1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  float radius = 0;  // corner radius in pixels
  float param = 0;
  float grey = 0;              // 0..1 of the way to grey (disabled)
  std::uint64_t hash() const;  // the same for pictures that rasterise the same
};

struct TextRun {
  std::string text;
  float size = 28;
  bool bold = true;
  Color color{1, 1, 1, 1};
  Rect rect;
  Text::Align align = Text::Align::Centre;
  bool shadow = true;
};

// A shape painted with its anchor at `kShapeAnchor` and shown moved (a fighter's pose), so the
// same shape anywhere on the screen has the same vertices and can be rasterised once and
// copied. It is painted only when somebody first asks for its triangles: a backend that kept
// the shape's pixels by its key never does.
class PlacedShape {
 public:
  // Equal keys promise equal shapes, so the vertices need not be hashed every frame.
  PlacedShape(std::uint64_t key, std::function<void(Painter&)> paint)
      : key_(key), paint_(std::move(paint)) {}
  std::uint64_t key() const { return key_; }
  // Painted on the first call; callers share one thread for it (the drawing thread).
  const Mesh& mesh() const;

 private:
  std::uint64_t key_;
  mutable std::function<void(Painter&)> paint_;
  mutable Mesh mesh_;
};

struct DrawCommand {
  enum class Kind : std::uint8_t { Mesh, Picture, Text } kind = Kind::Mesh;
  Blend blend = Blend::Alpha;
  // Mesh: triangles from the frame's mesh, or all of a placed `shape`, drawn moved by `offset`
  // (whole logical pixels).
  int firstIndex = 0, indexCount = 0;
  std::shared_ptr<const PlacedShape> shape;
  Vec2 offset;
  // Picture: drawn into `dst` (stretched if the sizes differ), multiplied by `modulate`.
  PictureSpec picture;
  Rect dst;
  Color modulate{1, 1, 1, 1};
  // Only part of the picture: Horizontal keeps the left `fillAmount`, Radial a clockwise
  // sweep from twelve o'clock.
  Image::Fill fill = Image::Fill::None;
  float fillAmount = 1;
  // Text
  TextRun text;
  // The group it moves with (DrawList::groupOffsets), 0 for none: its places above are in the
  // group's own frame and it is shown moved by the group's offset, snapped to whole output
  // pixels, so a group that moves from one frame to the next moves its pixels exactly.
  std::uint8_t group = 0;
};

// Where placed shapes are painted (see DrawCommand::placed): well inside the float range in
// which a pixel's fraction keeps its precision.
inline constexpr Vec2 kShapeAnchor{512, 512};

struct DrawList {
  Color background{0, 0, 0, 1};
  Mesh mesh;
  std::vector<DrawCommand> commands;
  // Each group's offset in logical pixels, by its number; group 0 is the screen itself.
  std::vector<Vec2> groupOffsets{Vec2{}};

  void clear() {
    background = {0, 0, 0, 1};
    mesh.clear();
    commands.clear();
    groupOffsets.assign(1, Vec2{});
  }
  // A new group shown moved by `offset` (0 when there is no room for one more).
  std::uint8_t addGroup(Vec2 offset);
  // The commands from `first` on move with `group`.
  void setGroup(std::size_t first, std::uint8_t group);
  // Mesh commands: paint into `mesh` between begin and end.
  int beginMesh() const { return static_cast<int>(mesh.indices.size()); }
  void endMesh(int first, Blend blend);
  // A placed shape shown with its anchor at `at` (rounded to a whole pixel).
  void placed(std::shared_ptr<const PlacedShape> shape, Blend blend, Vec2 at);
  void picture(const PictureSpec& pic, Rect dst, Blend blend = Blend::Alpha,
               Color modulate = {1, 1, 1, 1});
};

// A content hash of one command (pictures and placed shapes by key, other meshes by their
// vertices): equal hashes mean the command draws the same pixels.
std::uint64_t hashCommand(const DrawList& list, const DrawCommand& command);
// Mixes `n` bytes into the running hash `h` (the same mixing the command hashes use).
std::uint64_t hashBytes(std::uint64_t h, const void* p, std::size_t n);

// A placed shape alone (its key and blend, not where it is shown): the key of its raster.
std::uint64_t hashShape(const DrawList& list, const DrawCommand& command);

}  // namespace sky
