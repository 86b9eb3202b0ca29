#pragma once
// The jointed figure's mechanics: joint angles, key poses per animation pose name blended over
// the clip, and the painter that draws a "figure" look. The poses and the painter are the
// game's: it registers them at start. The engine poses a figure, places and keeps its painted
// shapes and checks its look's parameters; how a body looks is the painter's.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Geometry.hpp"

namespace sky {

struct DrawList;
class Look;

// Joint angles in degrees. Limbs measure from hanging straight down, positive towards the
// way the figure faces; knees bend backwards.
struct FigurePose {
  float lean = 0;  // torso, forwards
  float bob = 0;   // upper body up/down, fraction of the height
  float head = 0;  // head tilt, forwards
  float shoulderF = 0, elbowF = 0, shoulderB = 0, elbowB = 0;
  float hipF = 0, kneeF = 0, hipB = 0, kneeB = 0;
  float roll = 0;  // whole body tipped backwards about the feet (knocked down)
  float aura = 1;  // size factor of the glow the painter draws behind the body (pulses throb it)
};

// One named pose: key poses at times 0..1 through the clip, blended smoothly between.
struct PoseKey {
  float t;
  FigurePose pose;
};
enum class PosePulse {
  None,
  Aura,  // the glow behind the body throbs (charging, transforming)
  Sway,  // a slow breath up and down (held stances)
};
struct PoseClip {
  std::vector<PoseKey> keys;  // at least one, in time order
  bool loops = false;
  PosePulse pulse = PosePulse::None;
};

// Registers (or replaces) the pose called `name`. Done once at start, before anything is drawn.
void registerPose(std::string name, PoseClip clip);
bool isKnownPose(std::string_view pose);

// The pose for a registered pose name at `t` (0..1 through the clip); an unknown name takes the
// pose registered as "idle" (a figure standing straight if there is none).
// `seconds` (unscaled time) drives the pulses that do not follow the clip.
FigurePose figurePose(std::string_view pose, float t, double seconds);

// The most look parameters a figure's body may read.
inline constexpr std::size_t kFigureParams = 4;

// A "figure" look as the painter gets it: its colours and flash, its height in world units (the
// look's "height" times the object's y scale) and the values of the parameters the body reads,
// in the order the painter names them.
struct FigureLook {
  float height = 2.2f;
  Color primary{1, 1, 1, 1};
  Color secondary{0.5f, 0.5f, 0.5f, 1};
  Color accent{1, 0.9f, 0.3f, 1};
  float flash = 0;  // 0..1 of the way to white
  std::array<float, kFigureParams> params{};
};

// How the game draws a figure. The engine reads "height" and "mirror" itself; every other
// parameter a figure look may have is named here.
struct FigurePainter {
  // The parameters the body's shape reads, with the value a look that leaves one out has.
  std::vector<std::pair<std::string, float>> bodyParams;
  // The parameters only `behind` reads.
  std::vector<std::string> otherParams;
  // Paints the body with its feet at `feet` (pixels), `pxPerUnit` pixels per world unit,
  // facing right unless `facingLeft`, turned by `radians` (the object's rotation). The same
  // look, pose, size and turn must paint the same shape: it is kept and reused.
  std::function<void(Painter&, const FigureLook&, const FigurePose&, Vec2 feet, float pxPerUnit,
                     bool facingLeft, float radians)>
      paint;
  // Draws what goes behind the body and is not part of its shape (a glow), for a figure whose
  // feet are at `feet` and that stands `heightPx` tall; `aura` is the pose's glow factor.
  // May be empty.
  std::function<void(DrawList&, const Look&, Vec2 feet, float heightPx, float aura)> behind;
};

// Registers (or replaces) the painter of every "figure" look. Done once at start.
void registerFigurePainter(FigurePainter painter);
// The registered painter; null when there is none.
std::shared_ptr<const FigurePainter> figurePainter();

}  // namespace sky
