/*
 * Steps the banner through its texts and decides the frame on which both sides are let go.
 * Load_Begin_Player_Active() sets fight_Called and tries the release at once; if a boss is still
 * entering, update() tries again each frame until released is set, after which it does nothing
 * more.
 */
#include "game/fight/match/Fight_Opening.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

const MethodTable& Fight_Opening::methodTable() {
  static const MethodTable table =
      Methods<Fight_Opening>("Fight_Opening")
          .add("Show_Ready", &Fight_Opening::Show_Ready)
          .add("Load_Begin_Player_Active", &Fight_Opening::Load_Begin_Player_Active)
          .add("End_Opening", &Fight_Opening::End_Opening)
          .build();
  return table;
}

// Finds the opening by object name, so the scene object must be called "Fight_Opening"; without
// it, or without the script on it, the answer is false.
bool Fight_Opening::holdsTheStart(const Engine& e) {
  GameObject* o = e.find("Fight_Opening");
  const auto* op = o ? o->get<Fight_Opening>() : nullptr;
  return op && !op->released;
}

void Fight_Opening::Show_Ready() {
  if (!banner) return;
  banner->text = "READY";
  banner->gameObject().setActive(true);
}

void Fight_Opening::Load_Begin_Player_Active() {
  if (banner) banner->text = "FIGHT!";
  fight_Called = true;
  tryRelease();
}

void Fight_Opening::update() {
  if (fight_Called && !released) tryRelease();
}

// Lets both sides go together once "FIGHT!" is up and the boss has stepped in.
void Fight_Opening::tryRelease() {
  // A missing controller or boss counts as nothing to wait for, so the player is then released
  // alone.
  GameObject* gco = engine().findWithTag("GameController");
  auto* gc = gco ? gco->get<GameController>() : nullptr;
  Boss_Controller* boss = gc ? gc->boss_Con.get() : nullptr;
  // A boss that is switched off holds nobody back.
  if (boss && boss->enabled() && !boss->entrance_Over) return;
  released = true;
  if (GameObject* player = engine().findWithTag("Player"))
    if (auto* p = player->get<PlayerController>()) p->Load_Begin_Player_Active();
  if (boss) boss->isBoss_begin = true;
}

void Fight_Opening::End_Opening() {
  if (banner) banner->gameObject().setActive(false);
}

void Fight_Opening::inspect(nlohmann::json& f) const {
  f["fight_Called"] = fight_Called;
  f["released"] = released;
}

}  // namespace sky
