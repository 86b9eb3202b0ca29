/*
 * Registers a glowing projectile template for each shot path named in the fighter table, varying
 * only the glow and the size.
 */
#include "engine/core/Engine.hpp"
#include "game/fight/FightTemplates.hpp"

namespace sky {

void registerPlayerTemplates(Engine& engine) {
  struct Shot {
    const char* path;
    Color glow;
    float size;
  };
  const Shot shots[] = {
      {"Ball", Color::rgb(120, 200, 255), 0.7f},
      {"Nuvik_Ball", Color::rgb(200, 120, 255), 0.8f},
      {"Nuvik_Big_Boom", Color::rgb(220, 150, 255), 3.5f},
      {"Blade_Skill_1", Color::rgb(255, 90, 90), 0.9f},
      {"Blade_Skill_2", Color::rgb(255, 170, 60), 0.9f},
  };
  // The builder captures s by value, so it holds good after the local array is gone.
  for (const Shot& s : shots)
    keepOrRegister(engine.resources(), s.path, [s](Engine& e) -> GameObject& {
      return buildGlowProjectile(e, s.path, s.glow, s.size);
    });
}

}  // namespace sky
