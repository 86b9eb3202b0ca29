#pragma once
// The quest counter: every part of the game reports quest events to the game's `instance`.
// Counters live in the store, so whichever scene's counter takes a report, nothing is lost.

#include <array>

#include "engine/core/Script.hpp"
#include "game/quests/QuestTable.hpp"

namespace sky {

class Quests;

class QuestProgress : public Script {
  SKY_SCRIPT(QuestProgress)

 public:
  // The counter created last in `engine` (kept in its GameScripts); none when its scene is gone.
  static QuestProgress* instance(Engine& engine);

  Quests* questsScript = nullptr;  // the menu's quest panel, found at start
  std::array<int, kQuestCount> questProgresses{};

  ~QuestProgress() override;
  void awake() override;
  void start() override;
  void inspect(nlohmann::json& fields) const override;

  void AddQuestProgress(int num);
  void CheckQuestProgress();

  // Reports to the current counter of `engine`, if a scene holds one.
  static void report(Engine& engine, int num);
  // Counts like report() but leaves the flush to the caller, so that the event that earned the
  // step (a win and its reward, a purchase and its payment) and the step itself become durable
  // in one flush, or not at all.
  static void reportUnflushed(Engine& engine, int num);

 private:
  bool inMenu() const;
  void addProgress(int num);
};

}  // namespace sky
