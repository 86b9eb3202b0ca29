#include "game/quests/QuestProgress.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/quests/Quests.hpp"

namespace sky {

const MethodTable& QuestProgress::methodTable() {
  static const MethodTable table =
      Methods<QuestProgress>("QuestProgress")
          .add("AddQuestProgress", &QuestProgress::AddQuestProgress)
          .add("CheckQuestProgress", &QuestProgress::CheckQuestProgress)
          .build();
  return table;
}

QuestProgress* QuestProgress::instance(Engine& engine) {
  return gameScripts(engine).questProgress;
}

QuestProgress::~QuestProgress() {
  QuestProgress*& current = gameScripts(engine()).questProgress;
  if (current == this) current = nullptr;
}

void QuestProgress::awake() {
  gameScripts(engine()).questProgress = this;
}

bool QuestProgress::inMenu() const {
  return engine().activeSceneName() == "Menu";
}

void QuestProgress::start() {
  if (inMenu()) {
    questsScript = nullptr;
    for (const auto& o : engine().objects())
      if (auto* q = o->destroyed() ? nullptr : o->get<Quests>()) {
        questsScript = q;
        break;
      }
  }
  CheckQuestProgress();
}

void QuestProgress::CheckQuestProgress() {
  for (int q = 0; q < kQuestCount; ++q)
    questProgresses[q] = engine().store().getInt(*keys::questProgress(q));
  if (inMenu() && questsScript) questsScript->CheckProgressBars();
}

void QuestProgress::AddQuestProgress(int num) {
  if (num < 0 || num >= kQuestCount) return;
  addProgress(num);
  // Counters are progress like any other: make the whole chain of reports durable at once.
  engine().store().flush();
}

void QuestProgress::addProgress(int num) {
  KeyValueStore& store = engine().store();
  CheckQuestProgress();
  // A counter stops at the largest stored number; a negative price (a damaged store) adds none.
  const int step = num == kSpendingQuest ? std::max(0, store.getInt(keys::QUEST6_AMOUNT)) : 1;
  questProgresses[num] = clampedInt(1LL * questProgresses[num] + step);
  store.setInt(*keys::questProgress(num), questProgresses[num]);
  CheckQuestProgress();

  if (questProgresses[num] >= kQuests[num].target) {
    store.setInt(*keys::completedQuest(num), 1);
    if (inMenu() && questsScript) questsScript->CheckCompletedClaimedQuests();
  }

  // Winning a challenge fight also counts for the second challenge quest; every purchase that
  // is reported with a price also counts towards the spending quest.
  if (num == 0) addProgress(7);
  if ((num >= 2 && num <= 5) || num == 9) addProgress(kSpendingQuest);
}

void QuestProgress::report(Engine& engine, int num) {
  if (QuestProgress* counter = instance(engine)) counter->AddQuestProgress(num);
}

void QuestProgress::reportUnflushed(Engine& engine, int num) {
  QuestProgress* counter = instance(engine);
  if (counter && num >= 0 && num < kQuestCount) counter->addProgress(num);
}

void QuestProgress::inspect(nlohmann::json& f) const {
  f["questProgresses"] = questProgresses;
  f["isInstance"] = instance(engine()) == this;
}

}  // namespace sky
