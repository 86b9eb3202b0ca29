#pragma once
// Turns the engine's scene into a draw list, in this order: the camera's background colour,
// the world (objects with a Look, by layer, then creation order, seen through the camera on
// the object tagged "MainCamera"), particles (glowing dots), then the interface (objects with
// a UiRect, by the sort order of their nearest canvas, then creation order). Only objects that
// are active in the hierarchy and not destroyed are drawn. Unknown look kinds, look parameters,
// pictures, sprites and poses are reported to DataChecks and drawn as a marker (or, for poses,
// standing idle).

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
  void drawWorld(Engine& engine, const WorldView& view, DrawList& out);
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

  std::set<std::string> posesChecked_;  // controller paths
  // Figures to paint at the shape anchor, by everything that decides their vertices: a pose
  // seen again is not tessellated again. Bounded; emptied when full.
  std::unordered_map<std::uint64_t, std::shared_ptr<const PlacedShape>> figures_;
  // The alphas of this frame's fading pictures and of the last frame's, by component.
  std::unordered_map<const void*, float> alphas_, lastAlphas_;
};

}  // namespace sky
