#pragma once
// The planet strike's pictures and looks, all drawn by code: eighteen planets in six kinds,
// the crack stages laid over them, the shattered planet, the ground strip and the clouds; the
// thirty boss targets' colours; and the small helpers the strike scripts pose them with.

#include <string>

#include "engine/math/Vec.hpp"

namespace sky {

class GameObject;
class Look;

namespace strike {
struct BossTargetRow;
}

namespace strikeart {

// Sounds of the strike (registered with the game's sound bank).
inline constexpr const char* kSummonSound = "summon";
inline constexpr const char* kSwingSound = "strike_swing";
inline constexpr const char* kTransformSound = "transform";
inline constexpr const char* kChargeSound = "strike_charge";
inline constexpr const char* kHitSound = "strike_hit";
inline constexpr const char* kCrackSound = "planet_crack";
inline constexpr const char* kBurstSound = "planet_burst";
inline constexpr const char* kPunchSound1 = "strike_punch_1";
inline constexpr const char* kPunchSound2 = "strike_punch_2";
inline constexpr const char* kBeamSound = "beam";
inline constexpr const char* kDieSound = "strike_die";
inline constexpr const char* kBallSound = "ball_launch";
inline constexpr const char* kStrikeMusic = "music_strike";

// "planet_0".."planet_17" the looks, "planet_18" the shattered planet.
std::string planetSprite(int index);
// "planet_crack_1".."planet_crack_9".
std::string crackSprite(int stage);
inline constexpr const char* kStripSprite = "strike_strip";
inline constexpr const char* kCloudSprite = "strike_cloud";
inline constexpr const char* kMeterSprite = "strike_meter_zone";

// Registers every picture above; called once at start with the rest of the game's art.
void registerStrikeArt();

// The planet as its animator stands: cracks spreading over a "Clrack n" state, the swell
// before the burst ("Clrack 10"), the shards flying apart ("Exploy"), whole again at "Idle".
void posePlanet(GameObject& planet, Look& body, Look* crack, const std::string& state, float t);

// Shows a one-shot effect at `at` and plays it from its start.
void playOneShot(GameObject& effect, Vec3 at);

// The striker runs to the right: its figure faces +x.
void faceRight(GameObject& fighter);

// A boss target's looks: the fighters' skeleton, bigger and darker as the line-up climbs.
void dressBossTarget(GameObject& boss, const strike::BossTargetRow& row);

}  // namespace strikeart
}  // namespace sky
