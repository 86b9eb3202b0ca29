#include "game/fight/effects/HudReadout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Widgets.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
// Health as its bar holds it: never below 0, the bar's top as the whole.
void healthText(Text* t, const Slider* bar) {
  if (!t) return;
  if (!bar) {
    t->text.clear();
    return;
  }
  const auto now = static_cast<long>(std::lround(std::max(0.f, bar->value)));
  const auto whole = static_cast<long>(std::lround(bar->maxValue));
  t->text = std::to_string(now) + " / " + std::to_string(whole);
}

void energyBar(Slider* bar, int now, int capacity) {
  if (!bar) return;
  bar->maxValue = static_cast<float>(std::max(1, capacity));
  bar->value = static_cast<float>(std::clamp(now, 0, std::max(1, capacity)));
}
}  // namespace

const MethodTable& HudReadout::methodTable() {
  static const MethodTable table = Methods<HudReadout>("HudReadout").build();
  return table;
}

void HudReadout::lateUpdate() {
  if (PlayerController* p = player.get()) {
    healthText(playerHealth.get(), p->slider_Player_Health);
    energyBar(playerEnergy.get(), p->p_Current_Power_Enegi, p->p_Max_Power_Enegi);
  }
  if (GameController* gc = match.get()) {
    healthText(bossHealth.get(), gc->slider_Boss_Health);
    if (Boss_Controller* b = gc->boss_Con.get())
      energyBar(bossEnergy.get(), b->current_Power_Enegi, b->max_Power_Enegi);
  }
}

}  // namespace sky
