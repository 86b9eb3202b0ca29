#include "game/core/LevelController.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

const MethodTable& LevelController::methodTable() {
  static const MethodTable table = Methods<LevelController>("LevelController")
                                       .add("OnClickButton", &LevelController::OnClickButton)
                                       .build();
  return table;
}

void LevelController::awake() {
  const int frontier = engine().store().getInt(keys::LEVELS);
  // With a frontier of 5, level 4 is unlocked and cleared, level 5 is unlocked and the frontier,
  // and level 6 is neither.
  unlocked_ = frontier >= level;
  cleared_ = frontier > level;
  frontier_ = frontier == level;
  if (thisImage) thisImage->sprite = unlocked_ ? unLockSprite : lockSprite;
  if (thisButton) thisButton->interactable = unlocked_;
  if (text_level) text_level->gameObject().setActive(unlocked_);
  if (lockIcon) lockIcon->setActive(!unlocked_);
  if (clearedMark) clearedMark->setActive(cleared_);
  if (frontierMark) frontierMark->setActive(frontier_);
}

void LevelController::OnClickButton() {
  crossScene(engine()).this_Level = level;
  startRoutine(loadLevel());
}

Routine LevelController::loadLevel() {
  return loadInBackground(*this, levelLoadScene, "Play");
}

// The name is taken by value so the coroutine keeps its own copy across suspensions. The owner is
// only a reference and must still exist when the routine uses it.
Routine loadInBackground(Script& owner, GameObject* overlay, std::string scene) {
  if (overlay) overlay->setActive(true);
  const auto op = owner.engine().loadSceneAsync(scene);
  while (!op->isDone()) co_await NextFrame{};
}

void LevelController::inspect(nlohmann::json& f) const {
  f["level"] = level;
  f["unlocked"] = unlocked_;
  f["cleared"] = cleared_;
  f["frontier"] = frontier_;
  const CrossScene& cs = crossScene(engine());
  f["this_Level"] = cs.this_Level;
  f["number_Fly_Or_Nomar_Or_BossTown"] = cs.number_Fly_Or_Nomar_Or_BossTown;
}

}  // namespace sky
