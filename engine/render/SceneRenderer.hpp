#pragma once
// Turns the engine's scene into a draw list, in this order: the camera's background colour,
// the world (objects with a Look, by layer, then creation order, seen through the camera on
// the object tagged "MainCamera"), particles (glowing dots), then the interface (objects with
// a UiRect, by the sort order of their nearest canvas, then creation order). Only objects that
// are active in the hierarchy and not destroyed are drawn. Unknown look kinds, look parameters,
// pictures, sprites and poses are reported to DataChecks and drawn as a marker (or, for poses,
// standing idle).

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/render/DrawList.hpp"

namespace sky {

class Engine;
class Camera;
class GameObject;
class Look;
struct AnimatorController;

// How world units map to the logical screen.
struct WorldView {
  Vec2 centre;  // camera position plus shake
  float halfWidth = 1, halfHeight = 1;
  float pxPerUnitX = 1, pxPerUnitY = 1;
  Vec2 toScreen(Vec2 world) const {
    return {(world.x - centre.x + halfWidth) * pxPerUnitX,
            (halfHeight - (world.y - centre.y)) * pxPerUnitY};
  }
};

// The view of the active "MainCamera" (false if there is none).
bool mainView(const Engine& engine, WorldView& view, const Camera** camera = nullptr);

class SceneRenderer {
 public:
  void build(Engine& engine, DrawList& out);

 private:
  // A view of the world, the offset its places are shown moved by and the draw list's group
  // that carries it.
  struct Seen {
    WorldView view;
    Vec2 offset;
    std::uint8_t group = 0;
  };
  // Where a group of the world is reckoned from: a view centre that stays put while the camera
  // moves (until the camera holds still elsewhere, goes far, or the scale changes).
  struct Anchor {
    bool set = false;
    Vec2 at, last;
    std::array<float, 4> scale{};
  };
  // The view that places the world about its anchor (moved on to `view`'s centre as the
  // anchor's rules say), and the offset that shows it where `view` sees it.
  static std::pair<WorldView, Vec2> anchored(Anchor& a, const WorldView& view);
  void drawWorld(Engine& engine, const Seen& world, const Seen& riding, const GameObject* camera,
                 DrawList& out);
  void drawLook(Engine& engine, const WorldView& view, GameObject& object, DrawList& out);
  void drawParticles(Engine& engine, const WorldView& view, DrawList& out);
  void drawInterface(Engine& engine, DrawList& out);
  // Names that do not resolve go to DataChecks, naming the object (or the animation file) and
  // the name; each is reported once.
  void report(Engine& engine, const std::string& file, const std::string& name,
              const std::string& what);
  void checkLook(Engine& engine, const GameObject& object, const Look& look);
  void checkPoses(Engine& engine, const AnimatorController& controller);
  // The alpha to rasterise a fading picture at and the modulation left to draw it with: an
  // alpha that holds still from one frame to the next is baked in exactly; one that moves (a
  // fade, every frame a new value) is rasterised at a few steps of it and drawn fainter between
  // them, rather than rasterised again at every value. `who` is the component that fades.
  std::pair<float, float> fadeAlpha(const void* who, float alpha);
  // Whether `who`'s `now` differs from what it was last frame (kept in `seen` for the next).
  using Quad = std::array<float, 4>;
  struct Track {
    Quad value{};
    int still = 1 << 20;  // frames it has held still
  };
  using Quads = std::unordered_map<const void*, Track>;
  static bool moves(const void* who, Quad now, const Quads& last, Quads& seen);

  std::set<std::string> posesChecked_;  // controller paths
  // Figures to paint at the shape anchor, by everything that decides their vertices: a pose
  // seen again is not tessellated again. Bounded; emptied when full.
  std::unordered_map<std::uint64_t, std::shared_ptr<const PlacedShape>> figures_;
  // The alphas of this frame's fading pictures and of the last frame's, by component.
  std::unordered_map<const void*, float> alphas_, lastAlphas_;
  // The sizes and colours of this frame's pictures and of the last frame's, by component.
  Quads sizes_, lastSizes_, tints_, lastTints_;
  // The world's anchor; the offset of the group being drawn (for what shows on the screen).
  Anchor world_;
  Vec2 shift_;
};

}  // namespace sky
