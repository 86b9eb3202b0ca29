// The fighters' key poses, one clip per pose name that the animation data's states give. The
// figure painter (engine/render/Figure.hpp) blends the keys over each clip. Angles in degrees as
// FigurePose measures them; the stance is the rest every move starts from and returns to.

#include "game/art/FighterPoses.hpp"

#include <string_view>
#include <vector>

namespace sky {

namespace {

//                       lean  bob     head  shF   elF   shB   elB   hipF kneeF hipB kneeB roll aura
constexpr FigurePose kStance{4, 0, 0, 35, 95, 25, 105, 14, 16, -12, 10, 0, 1};
constexpr FigurePose kBreathIn{4, -0.008f, 0, 38, 98, 28, 108, 14, 16, -12, 10, 0, 1};

const std::vector<PoseKey> kIdle = {{0, kStance}, {0.5f, kBreathIn}, {1, kStance}};
const std::vector<PoseKey> kRun = {
    {0.f, {16, 0, 0, -35, 80, 45, 90, 40, 20, -30, 50, 0, 1}},
    {0.25f, {16, 0.02f, 0, 5, 85, 5, 90, 5, 70, -5, 10, 0, 1}},
    {0.5f, {16, 0, 0, 45, 90, -35, 80, -30, 50, 40, 20, 0, 1}},
    {0.75f, {16, 0.02f, 0, 5, 85, 5, 90, -5, 10, 5, 70, 0, 1}},
    {1.f, {16, 0, 0, -35, 80, 45, 90, 40, 20, -30, 50, 0, 1}},
};
const std::vector<PoseKey> kAttack = {
    {0.f, kStance},
    {0.22f, {0, 0, 0, -20, 130, 40, 100, 20, 14, -18, 8, 0, 1}},
    {0.45f, {14, 0, 4, 90, 0, 10, 120, 28, 12, -26, 6, 0, 1}},
    {0.65f, {14, 0, 4, 88, 4, 10, 120, 28, 12, -26, 6, 0, 1}},
    {1.f, kStance},
};
const std::vector<PoseKey> kGuard = {
    {0, {-4, -0.02f, -6, 72, 128, 62, 132, 20, 30, -18, 26, 0, 1}}};
const std::vector<PoseKey> kHurt = {
    {0.f, {-20, 0, -22, -40, 30, -60, 20, 18, 22, -10, 10, 0, 1}},
    {1.f, {-8, 0, -8, 10, 60, 0, 70, 14, 18, -12, 10, 0, 1}},
};
const std::vector<PoseKey> kDown = {
    {0.f, {-10, 0, -15, -50, 20, -70, 20, 20, 10, -5, 5, 30, 1}},
    {0.35f, {-5, 0, -10, -15, 10, -25, 10, 10, 5, 0, 5, 88, 1}},
    {1.f, {-5, 0, -5, -10, 5, -20, 5, 8, 5, 0, 5, 90, 1}},
};
const std::vector<PoseKey> kCharge = {
    {0, {2, -0.025f, 0, 18, 8, 14, 10, 22, 30, -22, 28, 0, 1.1f}}};
const std::vector<PoseKey> kDash = {{0, {38, 0, 10, -55, 25, -65, 20, 35, 75, -45, 35, 0, 1}}};
const std::vector<PoseKey> kCast = {{0, {8, 0, 2, 88, 4, 82, 10, 24, 16, -22, 8, 0, 1}}};
// The fight's extra moves: a rising punch, a high kick, both hands pushing a beam, arms thrown
// wide as the power bursts out, and lying still. A body down lies on its back with its arms
// along it, not through the ground.
const std::vector<PoseKey> kUppercut = {
    {0.f, kStance},
    {0.25f, {-4, -0.03f, 0, 30, 140, 30, 110, 22, 40, -20, 30, 0, 1}},
    {0.5f, {10, 0.02f, -10, 160, 20, 10, 110, 20, 10, -14, 6, 0, 1}},
    {0.7f, {10, 0.02f, -10, 158, 24, 10, 110, 20, 10, -14, 6, 0, 1}},
    {1.f, kStance},
};
const std::vector<PoseKey> kKick = {
    {0.f, kStance},
    {0.25f, {-10, 0, 0, 20, 100, 40, 110, 70, 110, -10, 8, 0, 1}},
    {0.45f, {-22, 0, 6, 10, 90, 60, 100, 100, 5, -6, 6, 0, 1}},
    {0.7f, {-20, 0, 6, 10, 90, 60, 100, 96, 10, -6, 6, 0, 1}},
    {1.f, kStance},
};
const std::vector<PoseKey> kBeam = {
    {0.f, {0, 0, 0, 20, 120, 30, 120, 20, 20, -20, 20, 0, 1}},
    {0.25f, {12, -0.01f, 4, 92, 2, 86, 6, 30, 18, -28, 10, 0, 1.1f}},
    {1.f, {12, -0.01f, 4, 92, 2, 86, 6, 30, 18, -28, 10, 0, 1.1f}},
};
const std::vector<PoseKey> kTransform = {
    {0.f, {0, -0.03f, 10, 20, 100, 20, 100, 24, 36, -24, 34, 0, 1}},
    {0.5f, {-6, 0, -14, 150, 10, 150, 10, 30, 10, -30, 10, 0, 1.4f}},
    {1.f, {-6, 0, -14, 150, 10, 150, 10, 30, 10, -30, 10, 0, 1.5f}},
};
const std::vector<PoseKey> kDead = {{0, {-5, 0, -5, -10, 5, -20, 5, 8, 5, 0, 5, 90, 0.6f}}};

struct PoseRow {
  std::string_view name;
  const std::vector<PoseKey>* keys;
  bool loops;
  PosePulse pulse;
};

// clang-format off
const PoseRow kPoseRows[] = {
    {poses::kIdle,      &kIdle,      true,  PosePulse::None},
    {poses::kRun,       &kRun,       true,  PosePulse::None},
    {poses::kAttack,    &kAttack,    false, PosePulse::None},
    {poses::kGuard,     &kGuard,     false, PosePulse::Sway},
    {poses::kHurt,      &kHurt,      false, PosePulse::None},
    {poses::kDown,      &kDown,      false, PosePulse::None},
    {poses::kCharge,    &kCharge,    true,  PosePulse::Aura},
    {poses::kDash,      &kDash,      false, PosePulse::Sway},
    {poses::kCast,      &kCast,      false, PosePulse::Sway},
    {poses::kUppercut,  &kUppercut,  false, PosePulse::None},
    {poses::kKick,      &kKick,      false, PosePulse::None},
    {poses::kBeam,      &kBeam,      false, PosePulse::None},
    {poses::kTransform, &kTransform, false, PosePulse::Aura},
    {poses::kDead,      &kDead,      false, PosePulse::None},
};
// clang-format on
static_assert(std::size(kPoseRows) == std::size(poses::kPoseNames));

}  // namespace

void registerFighterPoses() {
  for (const PoseRow& row : kPoseRows)
    registerPose(std::string(row.name), PoseClip{*row.keys, row.loops, row.pulse});
}

}  // namespace sky
