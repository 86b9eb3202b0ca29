#include "game/fight/effects/HudReadout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/art/Sprites.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/match/ChallengeBossLooks.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
// Health as its bar holds it: never below 0, the bar's top as the whole (0 for a top below zero,
// which negative levels in a damaged store can make).
void healthText(Text* t, const Slider* bar) {
  if (!t) return;
  if (!bar) {
    t->text.clear();
    return;
  }
  const auto now = static_cast<long>(std::lround(std::max(0.f, bar->value)));
  const auto whole = static_cast<long>(std::lround(std::max(0.f, bar->maxValue)));
  t->text = std::to_string(now) + " / " + std::to_string(whole);
}

void energyBar(Slider* bar, int now, int capacity) {
  if (!bar) return;
  // The floor of 1 keeps the bar's maximum above zero when the capacity is 0. The value is held to
  // the same ceiling: 300 of 250 fills the bar at 250.
  bar->maxValue = static_cast<float>(std::max(1, capacity));
  bar->value = static_cast<float>(std::clamp(now, 0, std::max(1, capacity)));
}

void portraitOf(Image* image, const Look* figure, bool boss, std::optional<PortraitLook>& shown) {
  if (!image || !figure) return;
  PortraitLook p;
  p.skin = figure->secondary;
  p.outfit = figure->primary;
  p.hair = figure->accent;
  p.hairShape = static_cast<int>(figure->param("hair"));
  p.boss = boss;
  p.aura = figure->param("aura");
  p.auraColour = figure->accent;
  if (shown == p && !image->sprite.empty()) return;
  shown = p;
  std::string name = portraitSprite(p);
  if (image->sprite != name) image->sprite = std::move(name);
}

// A challenge boss's portrait is cut from its own figure, as on the challenge screen's cards.
void challengerPortraitOf(Image* image, const Look* figure, std::optional<BossLook>& shown) {
  if (!image || !figure) return;
  BossLook look;
  look.outfit = figure->primary;
  look.skin = figure->secondary;
  look.hair = figure->accent;
  look.hairShape = static_cast<int>(figure->param("hair"));
  look.height = figure->param("height");
  look.bulk = figure->param("bulk");
  look.aura = figure->param("aura");
  if (shown == look && !image->sprite.empty()) return;
  shown = look;
  std::string name = challengePortraitSprite(look);
  if (image->sprite != name) image->sprite = std::move(name);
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
    portraitOf(playerPortrait.get(), p->gameObject().get<Look>(), false, playerShown_);
  }
  if (GameController* gc = match.get()) {
    healthText(bossHealth.get(), gc->slider_Boss_Health);
    if (Boss_Controller* b = gc->boss_Con.get()) {
      energyBar(bossEnergy.get(), b->current_Power_Enegi, b->max_Power_Enegi);
      if (fight::inFlyArena(engine()))
        challengerPortraitOf(bossPortrait.get(), b->gameObject().get<Look>(), challengerShown_);
      else
        portraitOf(bossPortrait.get(), b->gameObject().get<Look>(), true, bossShown_);
    }
  }
  if (Text* t = bossTitle.get()) {
    const int level = fight::inFlyArena(engine())
                          ? crossScene(engine()).challenge.level_Boss_Chanllenger_Static
                          : crossScene(engine()).this_Level;
    // "LV" alone reads as a name: the words around the number are the catalogue's format.
    const std::string words = "LV " + std::to_string(level) + " BOSS";
    if (t->text != words) t->compose("LV {0} BOSS", {std::to_string(level)});
  }
}

}  // namespace sky
