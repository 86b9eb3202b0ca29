#pragma once
// The quest counter: every part of the game reports quest events to the class-wide `instance`.
// Counters live in the store, so whichever scene's counter takes a report, nothing is lost.

#include <array>

#include "engine/core/Script.hpp"
#include "game/quests/QuestTable.hpp"

namespace sky {

class Quests;

class QuestProgress : public Script {
  SKY_SCRIPT(QuestProgress)

 public:
  // The counter created last; empty when its scene is gone.
  static inline QuestProgress* instance = nullptr;

  Quests* questsScript = nullptr;  // the menu's quest panel, found at start
  std::array<int, kQuestCount> questProgresses{};

  ~QuestProgress() override;
  void awake() override;
  void start() override;
  void inspect(nlohmann::json& fields) const override;

  void AddQuestProgress(int num);
  void CheckQuestProgress();

  // Reports to the current counter, if a scene holds one.
  static void report(int num);

 private:
  bool inMenu() const;
  void addProgress(int num);
};

}  // namespace sky
