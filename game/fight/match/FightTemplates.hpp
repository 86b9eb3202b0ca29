#pragma once
// The fight's object templates, registered by resource path: the 91 story bosses, the challenge
// bosses, and the projectiles the fighters and bosses keep in their pools. Also the fighters'
// looks.

#include <string>
#include <vector>

#include "engine/math/Vec.hpp"
#include "engine/resources/Resources.hpp"

namespace sky {
class Look;
}

namespace sky {

// How a boss is drawn with the fighters' figure: outfit, skin and hair (also its energy and aura
// colour), the head's shape (0 spikes, 1 tall spikes, 2 mane, 3 crest), its build and its aura.
struct BossLook {
  Color outfit, skin, hair;
  int hairShape = 0;
  float height = 2.6f, bulk = 1.15f;
  float aura = 0;
  bool operator==(const BossLook&) const = default;
};

inline constexpr int kStoryBossCount = 91;      // entries 0..90 of the level table
inline constexpr int kChallengeBossCount = 91;  // entry k is the boss of one-boss level k

// "Boss_Prefabs/Story/Boss_00" .. "Boss_Prefabs/Story/Boss_90".
std::string storyBossPath(int entry);
// "Boss_Prefabs/Challenger/Boss_00" .. "Boss_Prefabs/Challenger/Boss_90".
std::string challengeBossPath(int entry);
// The story bosses' looks: bigger, bulkier, darker and more saturated the higher they stand.
BossLook storyBossLook(int entry);

// The fight scenes' boss_Resource_Names, in entry order.
std::vector<std::string> storyBossResourceNames();
std::vector<std::string> challengeBossResourceNames();

// Projectile templates of the boss pools.
inline constexpr const char* kBossBallTemplate = "Boss_Skill/Boss_Ball";
inline constexpr const char* kBossSkill2Template = "Boss_Skill/Boss_Skill_2";
// The base animation set every boss starts with.
inline constexpr const char* kBossAnimation = "Boss_Animation/Boss_Base_Controller";
// The boss's hurt-box flash and the flight and burst of its shots.
inline constexpr const char* kBossHurtBoxAnimation = "Boss_Effect/Boss_Hurt_Box";
inline constexpr const char* kBossBallAnimation = "Boss_Effect/Boss_Ball";

// Registers every fight template; templates already registered under a path are kept.
void registerFightTemplates(Engine& engine);
// The fighters' projectile templates ("Ball", "Nuvik_Ball", ...); called by the above.
void registerPlayerTemplates(Engine& engine);

// Shared by the template builders: an additive glow look of colour `c`, `size` across.
Look& glowOn(GameObject& o, Color c, Vec2 size, int layer);
GameObject& buildGlowProjectile(Engine& e, const std::string& name, Color glow, float size);
void keepOrRegister(Resources& r, const std::string& path, TemplateBuilder builder);

// Gives the fighter object the look of fighter 1..12 (others keep a plain grey figure), in
// transformation form `form` (0 = base): forms recolour the hair and light the aura.
void dressFighter(GameObject& fighter, int characterIndex, int form = 0);

}  // namespace sky
