#include "game/fight/camera/Camera_Controller.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/match/GameController.hpp"

namespace sky {

namespace {
// The fly arena's camera limits and its distance in front of the fight.
constexpr float kZoneX = fight::kFlyCameraLimitX;
constexpr float kZoneY = fight::kFlyCameraLimitY;
constexpr float kCameraZ = -15;
}  // namespace

const MethodTable& Camera_Controller::methodTable() {
  static const MethodTable table = Methods<Camera_Controller>("Camera_Controller").build();
  return table;
}

void Camera_Controller::start() {
  player = engine().findWithTag("Player");
  game_Object = engine().findWithTag("GameController");
  game_Con = game_Object ? game_Object->get<GameController>() : nullptr;
}

void Camera_Controller::Add_Boss_Object(GameObject* bossObject) {
  boss = bossObject;
}

void Camera_Controller::lateUpdate() {
  if (game_Con && game_Con->isLost_Win) return;
  if (!fight::inFlyArena(engine())) return;  // the ground camera stands
  GameObject* p = player.get();
  GameObject* b = boss.get();
  if (!p || !b || b->destroyed()) return;
  const Vec3 m = (p->position() + b->position()) * 0.5f;
  gameObject().setPosition({m.x, m.y, m.z + kCameraZ});
  Set_Camera_In_Zone();
}

void Camera_Controller::Set_Camera_In_Zone() {
  if (!fight::inFlyArena(engine())) return;
  Vec3 p = gameObject().position();
  p.x = clampf(p.x, -kZoneX, kZoneX);
  p.y = clampf(p.y, -kZoneY, kZoneY);
  p.z = kCameraZ;
  gameObject().setPosition(p);
}

void Camera_Controller::inspect(nlohmann::json& f) const {
  f["boss"] = boss ? boss->name : "";
  const Vec3 p = gameObject().position();
  f["position"] = {p.x, p.y, p.z};
}

}  // namespace sky
