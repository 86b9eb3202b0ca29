#include "game/fight/match/FightTemplates.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "engine/resources/Resources.hpp"
#include "game/fight/boss/Boss_Collider_Check.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/match/ChallengeBossLooks.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"

namespace sky {

namespace {

// A fighter stands about a fifth of the ground arena's view high.
constexpr float kFighterHeight = 2.6f;

std::string numbered(const char* stem, int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return std::string(stem) + buf;
}

// Sound clips of a boss, in the order of BossClip.
std::vector<std::string> bossClipNames() {
  std::vector<std::string> names;
  for (const BossClipRow& row : kBossClips) names.emplace_back(row.name);
  return names;
}

// The boss's body and hurt-box: its own attack shapes are not tested against them.
constexpr std::uint32_t kBossBodyLayer = 4;

// A switched-off attack shape of the boss, `at` in the boss's own space (its front is -x: the
// boss faces left at a positive x scale); the clips switch it on for their strike windows.
GameObject& bossHitbox(Engine& e, GameObject& boss, const char* name, const char* tag, Vec3 at,
                       Vec2 size) {
  GameObject& box = e.create(name, &boss);
  box.tag = tag;
  box.transform.localPosition = at;
  box.add<Collider>(Collider::box(size)).mask = ~kBossBodyLayer;  // never its own body
  box.setActive(false);
  return box;
}

// The parts every boss carries: its hurt-box, its attack shapes, the charging aura and hum.
void equipBoss(Engine& e, GameObject& root, Boss_Controller& boss, float height, float bulk,
               Color energy) {
  const float width = 0.55f * height * 0.5f * bulk;
  // The body, for the arena walls when it is sent flying.
  root.add<Collider>(Collider::box({width, height * 0.9f}, {0, height * 0.45f})).layer =
      kBossBodyLayer;

  GameObject& hurt = e.create("Boss_Collider", &root);
  hurt.tag = "Boss_Collider";
  hurt.add<Collider>(Collider::box({width, height * 0.9f}, {0, height * 0.45f})).layer =
      kBossBodyLayer;
  hurt.add<AudioSource>();
  hurt.add<Boss_Collider_Check>().boss_Control = &boss;
  hurt.add<Animator>().setController(kBossHurtBoxAnimation);
  // It stops to fight where the fighter's chain reaches it: the fighter's fist reaches 1.6
  // units ahead, and the boss's near side comes to 1.3.
  boss.distance_Attack = 1.3f + width / 2;

  // Reach grows with the boss, so a big one strikes from its longer stride.
  const float reach = 0.3f * height + 0.4f;
  bossHitbox(e, root, "Hit_Punch", "Boss_Nomar_Attack", {-reach, height * 0.62f, 0},
             {0.3f * height + 1.0f, height * 0.35f});
  bossHitbox(e, root, "Hit_Kick", "Boss_Attack_4", {-reach, height * 0.35f, 0},
             {0.3f * height + 1.2f, height * 0.4f});
  GameObject& blade = bossHitbox(e, root, "Hit_Blade", "Boss_Attack_4",
                                 {-reach * 0.8f, height * 0.5f, 0}, {2.4f, height * 0.8f});
  glowOn(blade, Color::rgb(190, 230, 255, 220), {2.6f, height * 0.7f}, 12);
  const float beamLength = 16;
  GameObject& beam =
      bossHitbox(e, root, "Beam", "Boss_Skill_3", {-beamLength / 2 - 0.5f, height * 0.6f, 0},
                 {beamLength, height * 0.28f});
  glowOn(beam, energy, {beamLength, height * 0.36f}, 12);

  GameObject& aura = e.create("Kivar_Aura", &root);
  aura.transform.localPosition = {0, height * 0.1f, 0};
  auto& ps = aura.add<ParticleSystem>();
  ps.startColor = energy;
  ps.endColor = energy.withAlpha(0);
  ps.rate = 70;
  ps.lifetime = 0.7f;
  ps.speed = 0.6f * height;
  ps.spread = 50;
  ps.direction = 90;
  ps.startSize = 0.35f;
  ps.endSize = 0.08f;
  boss.is_Has_partical_Effect = true;
  boss.kivar_Partial_Object = &aura;

  GameObject& hum = e.create("Charge_Sound", &root);
  auto& humSource = hum.add<AudioSource>();
  humSource.clip = "boss_charge";
  humSource.loop = true;
  boss.audi_Kivar_Boss = &humSource;
}

// A boss shot flies with the fighter's aimed-ball rules, marked as the boss's own.
void equipBossShot(GameObject& shot) {
  auto& ball = shot.add<Ball_Skill_Controller>();
  ball.boss_Player_Ball_Skill = Ball_Skill_Controller::kBossBall;
  ball.ani = &shot.add<Animator>();
  ball.ani->setController(kBossBallAnimation);
}

// Energy ceiling by how far up the ladder the boss stands: one tier every 16 entries.
struct EnergyTierRow {
  int tier;
  int maxEnergy;
};
// clang-format off
constexpr EnergyTierRow kBossEnergyTiers[] = {
    // tier ceiling
    {0,     250},
    {1,     300},
    {2,     350},
    {3,     400},
    {4,     450},
    {5,     500},
};
// clang-format on
constexpr int kEnergyTiers = 6;
static_assert(std::size(kBossEnergyTiers) == kEnergyTiers);

// A boss: the fighters' skeleton in the boss's own look.
GameObject& buildBoss(Engine& e, const std::string& name, int entry, const BossLook& drawn) {
  GameObject& root = e.create(name);
  root.tag = "Boss";
  // Drawn facing left at a positive x scale, like the fighters: towards the player on the left.
  root.transform.localScale = {1, 1, 1};

  auto& look = root.add<Look>();
  look.kind = "figure";
  look.layer = 10;
  look.primary = drawn.outfit;
  look.secondary = drawn.skin;
  look.accent = drawn.hair;
  look.params["height"] = drawn.height;
  look.params["bulk"] = drawn.bulk;
  look.params["hair"] = static_cast<float>(drawn.hairShape);
  look.params["aura"] = drawn.aura;
  look.params["mirror"] = 1;

  root.add<Body>();
  root.add<AudioSource>();
  auto& boss = root.add<Boss_Controller>();
  equipBoss(e, root, boss, look.params["height"], look.params["bulk"], look.accent);
  const auto tier = static_cast<std::size_t>(std::min(5, entry / 16));
  boss.max_Power_Enegi = kBossEnergyTiers[tier].maxEnergy;
  boss.skill_1_Distan_Need = 9;
  boss.skill_1_2_Distan_Need = 9;
  boss.clip_Audi_Boss = bossClipNames();
  boss.name_Ball_Skill_2 = kBossBallTemplate;
  boss.boss_Skill_2_Name = kBossSkill2Template;
  root.add<Animator>().setController(kBossAnimation);
  return root;
}

struct FighterLook {
  int index;  // character index 1..12
  Color outfit, skin, hair;
  int hairShape;
};
// One row per fighter, in character index order.
// clang-format off
constexpr FighterLook kFighterLooks[] = {
    { 1, Color::rgb(255, 128, 32), Color::rgb(250, 206, 164), Color::rgb(30, 28, 44), 0},  // Zuvo
    { 2, Color::rgb(60, 110, 230), Color::rgb(244, 198, 156), Color::rgb(60, 40, 30), 1},  // Kestal
    { 3, Color::rgb(70, 160, 80), Color::rgb(150, 210, 120), Color::rgb(20, 60, 30), 3},  // Poldar
    { 4, Color::rgb(200, 60, 150), Color::rgb(250, 214, 180), Color::rgb(120, 30, 90), 2},  // Qenra
    { 5, Color::rgb(40, 40, 52), Color::rgb(226, 184, 150), Color::rgb(230, 230, 240), 1},  // BlackZu
    { 6, Color::rgb(130, 70, 200), Color::rgb(236, 224, 250), Color::rgb(250, 250, 255), 3},  // Nuvik
    { 7, Color::rgb(220, 40, 50), Color::rgb(240, 200, 160), Color::rgb(250, 210, 60), 1},  // Yorq
    { 8, Color::rgb(30, 150, 160), Color::rgb(230, 196, 160), Color::rgb(20, 30, 60), 2},  // Hudlo
    { 9, Color::rgb(240, 200, 50), Color::rgb(244, 204, 170), Color::rgb(200, 90, 20), 0},  // Ozzo
    {10, Color::rgb(90, 200, 120), Color::rgb(200, 230, 170), Color::rgb(240, 90, 160), 3},  // PolQen
    {11, Color::rgb(90, 40, 40), Color::rgb(220, 176, 146), Color::rgb(170, 230, 255), 2},  // Zuhud
    {12, Color::rgb(30, 60, 110), Color::rgb(226, 190, 160), Color::rgb(255, 120, 60), 1},  // Zunik
};
// clang-format on
constexpr int kFighterCount = 12;
static_assert(std::size(kFighterLooks) == kFighterCount);

// Hair of a form without an aura colour of its own, by how far up the ladder it stands.
struct FormHairRow {
  int form;  // 1..8
  Color hair;
};
// clang-format off
constexpr FormHairRow kFormHair[] = {
    {1, Color::rgb(255, 214, 60)},
    {2, Color::rgb(255, 226, 90)},
    {3, Color::rgb(255, 236, 120)},
    {4, Color::rgb(255, 244, 160)},
    {5, Color::rgb(255, 80, 70)},
    {6, Color::rgb(70, 170, 255)},
    {7, Color::rgb(235, 240, 255)},
    {8, Color::rgb(220, 200, 255)},
};
// clang-format on
constexpr int kHairForms = 8;
static_assert(std::size(kFormHair) == kHairForms);

// Rows in order: each reader indexes by the row's own key.
constexpr bool lookTablesInOrder() {
  for (int i = 0; i < kEnergyTiers; ++i)
    if (kBossEnergyTiers[i].tier != i) return false;
  for (int i = 0; i < kFighterCount; ++i)
    if (kFighterLooks[i].index != i + 1) return false;
  for (int i = 0; i < kHairForms; ++i)
    if (kFormHair[i].form != i + 1) return false;
  return true;
}
static_assert(lookTablesInOrder());

}  // namespace

Look& glowOn(GameObject& o, Color c, Vec2 size, int layer) {
  auto& look = o.add<Look>();
  look.kind = "glow";
  look.additive = true;
  look.layer = layer;
  look.primary = c;
  look.size = size;
  return look;
}

GameObject& buildGlowProjectile(Engine& e, const std::string& name, Color glow, float size) {
  GameObject& o = e.create(name);
  glowOn(o, glow, {size, size}, 20);
  o.add<Body>();
  return o;
}

BossLook storyBossLook(int entry) {
  const float menace = static_cast<float>(entry) / static_cast<float>(kStoryBossCount - 1);
  BossLook look;
  look.outfit =
      hsv(static_cast<float>(entry) * 47.f, 0.45f + 0.5f * menace, 0.85f - 0.45f * menace);
  look.skin =
      hsv(static_cast<float>(entry) * 83.f + 200.f, 0.2f + 0.3f * menace, 0.82f - 0.35f * menace);
  look.hair = hsv(static_cast<float>(entry) * 47.f + 180.f, 0.85f, 0.95f);
  look.height = kFighterHeight * (1.2f + 0.8f * menace);
  look.bulk = 1.15f + 0.45f * menace;
  look.hairShape = entry % 4;
  look.aura = menace > 0.3f ? 0.25f + 0.5f * menace : 0.f;
  return look;
}

void keepOrRegister(Resources& r, const std::string& path, TemplateBuilder builder) {
  if (!r.templateBuilder(path)) r.registerTemplate(path, std::move(builder));
}

std::string storyBossPath(int entry) {
  return numbered("Boss_Prefabs/Story/Boss_", entry);
}
std::string challengeBossPath(int entry) {
  return numbered("Boss_Prefabs/Challenger/Boss_", entry);
}

std::vector<std::string> storyBossResourceNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kStoryBossCount; ++i) names.push_back(storyBossPath(i));
  return names;
}

std::vector<std::string> challengeBossResourceNames() {
  std::vector<std::string> names;
  for (int i = 0; i < kChallengeBossCount; ++i) names.push_back(challengeBossPath(i));
  return names;
}

void registerFightTemplates(Engine& engine) {
  Resources& r = engine.resources();
  for (int i = 0; i < kStoryBossCount; ++i)
    keepOrRegister(r, storyBossPath(i), [i](Engine& e) -> GameObject& {
      return buildBoss(e, "Boss_" + std::to_string(i), i, storyBossLook(i));
    });
  for (int i = 0; i < kChallengeBossCount; ++i)
    keepOrRegister(r, challengeBossPath(i), [i](Engine& e) -> GameObject& {
      return buildBoss(e, "Challenger_Boss_" + std::to_string(i), i, challengeBossLook(i));
    });
  // The boss's shots: small energy balls ("Boss_Skill_2") and the large blast ("Boss_Skill_1",
  // four times as hard). Both burst on the fighter's body and on the fighter's own skills.
  struct Shot {
    const char* path;
    const char* tag;
    Color glow;
    float size;
  };
  const Shot shots[] = {
      {kBossBallTemplate, "Boss_Skill_2", Color::rgb(255, 80, 60), 0.7f},
      {kBossSkill2Template, "Boss_Skill_1", Color::rgb(255, 60, 40), 0.55f},
  };
  for (const Shot& s : shots)
    keepOrRegister(r, s.path, [s](Engine& e) -> GameObject& {
      GameObject& shot = buildGlowProjectile(e, s.path, s.glow, s.size);
      shot.tag = s.tag;
      shot.add<Collider>(Collider::circle(s.size * 0.4f));
      equipBossShot(shot);
      return shot;
    });
  registerPlayerTemplates(engine);
}

void dressFighter(GameObject& fighter, int index, int form) {
  auto* look = fighter.get<Look>();
  if (!look) return;
  look->kind = "figure";
  look->params["height"] = kFighterHeight;
  look->params["bulk"] = 1;
  // Fight fighters are drawn facing left at a positive x scale.
  look->params["mirror"] = 1;
  look->params["aura"] = 0;
  if (index < 1 || index > kFighterCount) {
    look->primary = Color::rgb(150, 150, 160);
    return;
  }
  const FighterLook& f = kFighterLooks[static_cast<std::size_t>(index - 1)];
  look->primary = f.outfit;
  look->secondary = f.skin;
  look->accent = f.hair;
  look->params["hair"] = static_cast<float>(f.hairShape);
  const KivarForm* k = kivarForm(index, form);
  if (!k) return;
  // A form is unmistakable: new hair colour (its aura's own when it has one), a glowing aura that
  // grows with the form, spikier hair from the third step on, and a little more bulk.
  const auto step = static_cast<std::size_t>(std::min(form, 8) - 1);
  look->accent = k->auraTint ? k->aura : kFormHair[step].hair;
  look->params["aura"] = 0.35f + 0.07f * static_cast<float>(form);
  if (form >= 3 && f.hairShape == 0) look->params["hair"] = 1;
  look->params["bulk"] = 1 + 0.02f * static_cast<float>(form);
}

}  // namespace sky
