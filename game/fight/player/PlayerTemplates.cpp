// The fighters' projectile templates: glowing balls that fly to the boss and burst, the blades
// of fighters 11 and 12 and the big blast of fighters 6 and 8.
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"

namespace sky {

namespace {
// Flying look and burst clips of every player ball.
constexpr const char* kBallAnimation = "Ball_Animation/Player_Ball";

struct Shot {
  const char* path;
  const char* hitTag;  // what the boss's hurt-box makes of it
  Color glow;
  Vec2 size;
  float radius;
};
constexpr Shot kShots[] = {
    {"Ball", "Player_Skill_1", Color::rgb(120, 200, 255), {0.8f, 0.8f}, 0.35f},
    {"Nuvik_Ball", "Player_Skill_1", Color::rgb(200, 120, 255), {0.9f, 0.9f}, 0.4f},
    {"Nuvik_Big_Boom", "Player_Skill_3", Color::rgb(230, 160, 255), {0.9f, 0.9f}, 0.35f},
    {"Blade_Skill_1", "Player_Skill_1", Color::rgb(120, 255, 170), {1.5f, 0.45f}, 0.4f},
    {"Blade_Skill_2", "Player_Skill_1", Color::rgb(255, 120, 220), {1.5f, 0.45f}, 0.4f},
};

GameObject& buildShot(Engine& e, const Shot& s) {
  GameObject& o = e.create(s.path);
  o.tag = s.hitTag;
  glowOn(o, s.glow, s.size, 20);
  o.add<Collider>(Collider::circle(s.radius));
  auto& ball = o.add<Ball_Skill_Controller>();
  ball.boss_Player_Ball_Skill = Ball_Skill_Controller::kPlayerBall;
  ball.ani = &o.add<Animator>();
  ball.ani->setController(kBallAnimation);
  return o;
}
}  // namespace

void registerPlayerTemplates(Engine& engine) {
  for (const Shot& s : kShots)
    keepOrRegister(engine.resources(), s.path,
                   [s](Engine& e) -> GameObject& { return buildShot(e, s); });
}

}  // namespace sky
