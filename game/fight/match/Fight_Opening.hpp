#pragma once
// The fight's opening sequence: "READY", then "FIGHT!" and the fighters' release. Its animation
// clip (Fight_Scene/Opening) calls these operations at set times.
//
// Neither side may act before "FIGHT!": a boss whose entrance ends sooner stands and waits, and
// the fighter and the boss are let go on the same frame, at "FIGHT!" or, should the boss still
// be stepping in then, at the end of its entrance.

#include "engine/core/Script.hpp"

namespace sky {

class Engine;
class Text;

class Fight_Opening : public Script {
  SKY_SCRIPT(Fight_Opening)

 public:
  Text* banner = nullptr;  // wired by the scene

  bool fight_Called = false;  // "FIGHT!" has been shown
  bool released = false;      // both sides have been let go

  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void Show_Ready();
  // Shows "FIGHT!" and lets both sides into the fight (at once, or when the boss is ready).
  void Load_Begin_Player_Active();
  void End_Opening();

  // True while the scene's opening still holds the first boss back; a scene without an opening
  // holds nobody.
  static bool holdsTheStart(const Engine& e);

 private:
  void tryRelease();
};

}  // namespace sky
