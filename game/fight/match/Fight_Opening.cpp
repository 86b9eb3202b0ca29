#include "game/fight/match/Fight_Opening.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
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

void Fight_Opening::Show_Ready() {
  if (!banner) return;
  banner->text = "READY";
  banner->gameObject().setActive(true);
}

void Fight_Opening::Load_Begin_Player_Active() {
  if (banner) banner->text = "FIGHT!";
  if (GameObject* player = engine().findWithTag("Player"))
    if (auto* p = player->get<PlayerController>()) p->Load_Begin_Player_Active();
}

void Fight_Opening::End_Opening() {
  if (banner) banner->gameObject().setActive(false);
}

}  // namespace sky
