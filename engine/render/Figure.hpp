#pragma once
// The jointed fighter figure: head, torso, upper and lower arms and legs, and a hair shape,
// posed by a few key poses per animation pose name and blended over the clip. The poses
// themselves are the game's: it registers them by name at start.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Geometry.hpp"

namespace sky {

struct FigureStyle {
  float height = 2.2f;  // world units, feet to crown
  float bulk = 1;       // 1 = a lean fighter; bosses go up to about 1.6
  int hair = 0;         // 0 short spikes, 1 tall spikes, 2 long mane, 3 crest
  Color outfit = Color::rgb(240, 130, 40);
  Color skin = Color::rgb(250, 206, 164);
  Color hairColor = Color::rgb(30, 28, 44);
  float flash = 0;  // 0..1 of the way to white
};

// Joint angles in degrees. Limbs measure from hanging straight down, positive towards the
// way the figure faces; knees bend backwards.
struct FigurePose {
  float lean = 0;  // torso, forwards
  float bob = 0;   // upper body up/down, fraction of the height
  float head = 0;  // head tilt, forwards
  float shoulderF = 0, elbowF = 0, shoulderB = 0, elbowB = 0;
  float hipF = 0, kneeF = 0, hipB = 0, kneeB = 0;
  float roll = 0;  // whole body tipped backwards about the feet (knocked down)
  float aura = 1;  // aura size factor (charging pulses it)
};

// One named pose: key poses at times 0..1 through the clip, blended smoothly between.
struct PoseKey {
  float t;
  FigurePose pose;
};
enum class PosePulse {
  None,
  Aura,  // the aura throbs (charging, transforming)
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

// Paints the figure with its feet at `feet` (pixels), `pxPerUnit` pixels per world unit,
// facing right unless `facingLeft`, turned by `radians` (the object's rotation).
void paintFigure(Painter& painter, const FigureStyle& style, const FigurePose& pose, Vec2 feet,
                 float pxPerUnit, bool facingLeft, float radians = 0);

}  // namespace sky
