#pragma once
// How a world object looks, described in a few numbers: the renderer draws it from these, there
// are no sprite files. `kind` picks the drawing ("figure", "disc", "box", "glow", "sky", ...);
// the colours and named parameters tune it. An animator on the same object supplies the pose.
//   box      rounded box of `size` in primary, outlined; param "radius" (world units)
//   disc     shaded sphere `size` across: primary body, secondary rim, accent highlight
//   glow     additive glow of primary, `size` across
//   sky      gradient primary (top) to secondary over the whole view, drifting clouds
//   picture  the picture registered as `picture` (SpriteRegistry.hpp) at `size`, tinted by primary
//   figure   a jointed figure whose feet stand at the object's position, drawn by the figure
//            painter the game registers (Figure.hpp), which reads the colours and names its
//            own params; the engine reads "height" (world units, 2.2) and "mirror" (> 0: its
//            front is towards -x); facing is the sign of the x scale; the animator's state
//            names the pose (registered with Figure.hpp)
// Any other kind, or a parameter its kind does not read, is reported (DataChecks) when drawn.

#include <map>
#include <string>

#include "engine/core/Object.hpp"

namespace sky {

class Look final : public Component {
 public:
  std::string kind = "box";
  Color primary{1, 1, 1, 1};
  Color secondary{0.5f, 0.5f, 0.5f, 1};
  Color accent{1, 0.9f, 0.3f, 1};
  Vec2 size{1, 1};  // world units before the object's scale
  int layer = 0;    // lower layers draw first
  bool additive = false;
  std::string picture;  // for kind "picture"
  std::map<std::string, float> params;
  float param(const std::string& name, float fallback = 0) const {
    auto it = params.find(name);
    return it == params.end() ? fallback : it->second;
  }
  // Brief full-body tint used for hit flashes, 0..1; the engine fades it out over
  // kFlashSeconds of real time, in the logic frame, so every picture of a frame agrees.
  float flash = 0;
  static constexpr float kFlashSeconds = 0.15f;
};

}  // namespace sky
