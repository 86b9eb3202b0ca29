#pragma once
// Keeps fighter and boss in view in the fly arena by following their midpoint inside fixed
// limits; in the ground arena the camera keeps the place the scene gave it.

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"

namespace sky {

class GameController;

class Camera_Controller : public Script {
  SKY_SCRIPT(Camera_Controller)

 public:
  // Found or handed over at run time; a boss of a line-up is destroyed while the camera stays.
  WeakRef<GameObject> player;
  WeakRef<GameObject> boss;
  WeakRef<GameObject> game_Object;
  WeakRef<GameController> game_Con;

  void start() override;
  void lateUpdate() override;
  void inspect(nlohmann::json& fields) const override;

  // The boss to follow; the match controller hands over each boss as it spawns it.
  void Add_Boss_Object(GameObject* bossObject);
  void Set_Camera_In_Zone();
};

}  // namespace sky
