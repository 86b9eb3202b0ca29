#include "game/sim/StrikeBot.hpp"

#include "engine/ui/UiSystem.hpp"
#include "game/strike/Z_PlayerController.hpp"

namespace sky::sim {

namespace {
const Z_PlayerController* striker(const Engine& engine) {
  const GameObject* o = engine.findWithTag("Player");
  return o ? o->get<Z_PlayerController>() : nullptr;
}
}  // namespace

bool StrikeBot::act(Engine& engine) {
  const Z_PlayerController* s = striker(engine);
  // The meter swings (a press would be taken) and shows enough.
  if (!s || s->is_Attack_Planet || s->is_GameOver || s->is_Pause_Game ||
      s->force_Clrack < threshold_)
    return false;
  if (!engine.ui().click("On_Attack_Planets")) return false;
  ++presses_;
  return true;
}

bool StrikeBot::over(const Engine& engine) const {
  const Z_PlayerController* s = striker(engine);
  return !s || (s->gameOver_Canvas && s->gameOver_Canvas->activeInHierarchy());
}

}  // namespace sky::sim
