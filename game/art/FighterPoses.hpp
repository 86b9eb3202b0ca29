#pragma once
// The pose names that the animation data's states give the fighters and bosses (the "pose" of a
// state), and the registration of their key poses with the figure painter.

#include <array>
#include <string_view>

#include "engine/render/Figure.hpp"

namespace sky {

namespace poses {
inline constexpr std::string_view kIdle = "idle";  // also what an unknown name shows
inline constexpr std::string_view kRun = "run";
inline constexpr std::string_view kAttack = "attack";
inline constexpr std::string_view kGuard = "guard";
inline constexpr std::string_view kHurt = "hurt";
inline constexpr std::string_view kDown = "down";
inline constexpr std::string_view kCharge = "charge";
inline constexpr std::string_view kDash = "dash";
inline constexpr std::string_view kCast = "cast";
inline constexpr std::string_view kUppercut = "uppercut";
inline constexpr std::string_view kKick = "kick";
inline constexpr std::string_view kBeam = "beam";
inline constexpr std::string_view kTransform = "transform";
inline constexpr std::string_view kDead = "dead";

inline constexpr std::array kPoseNames = {kIdle, kRun,    kAttack,    kGuard, kHurt,
                                          kDown, kCharge, kDash,      kCast,  kUppercut,
                                          kKick, kBeam,   kTransform, kDead};
}  // namespace poses

void registerFighterPoses();

}  // namespace sky
