#include "game/quests/Quests.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/quests/QuestProgress.hpp"

namespace sky {

namespace {
// A claimed quest reads as done, in green: red would read as an error.
constexpr Color kDoneColour = Color::rgb(30, 150, 60);
constexpr Color kClaimableColour{0, 0, 0, 1};
constexpr Color kOpenColour{0, 0, 0, 0.39215687f};  // black at 100/255
constexpr int kAddBallCheat = 10000;

// Gives null when the parent, the child or the component is absent, so a row may lack parts and is
// still set up.
template <class T>
T* childComponent(GameObject* parent, int index) {
  GameObject* c = parent ? parent->child(index) : nullptr;
  return c ? c->get<T>() : nullptr;
}
}  // namespace

const MethodTable& Quests::methodTable() {
  static const MethodTable table =
      Methods<Quests>("Quests")
          .add("CheckProgressBars", &Quests::CheckProgressBars)
          .add("CheckCompletedClaimedQuests", &Quests::CheckCompletedClaimedQuests)
          .add("QuesPanelOnOff", &Quests::QuesPanelOnOff)
          .add("ClaimBonus", &Quests::ClaimBonus)
          .add("ShowQuestPage", &Quests::ShowQuestPage)
          .add("AddBallValue", &Quests::AddBallValue)
          .build();
  return table;
}

void Quests::awake() {
  setUp();
}

void Quests::setUp() {
  if (setUp_) return;
  setUp_ = true;
  for (Button* b : questBtns)
    if (b) b->bind(*this, "QuesPanelOnOff");
  for (int i = 0; i < kQuestCount; ++i) {
    GameObject* row = questPrt ? questPrt->child(i) : nullptr;
    GameObject* bar = row ? row->child(1) : nullptr;
    GameObject* claim = row ? row->child(2) : nullptr;
    progressBar[i] = bar ? bar->get<Slider>() : nullptr;
    progressText[i] = childComponent<Text>(bar, 2);
    claimBtns[i] = claim ? claim->get<Button>() : nullptr;
    claimTxtBtns[i] = childComponent<Text>(claim, 1);
    claimIcons[i] = childComponent<Image>(claim, 0);
  }
  CheckCompletedClaimedQuests();
  ShowQuestPage(0);
}

void Quests::ShowQuestPage(int page) {
  // With ten quests, page 1 passes (5 < 10) and page 2 is refused (10), which leaves the shown
  // page as it was.
  if (page < 0 || page * kQuestsPerPage >= kQuestCount) return;
  questPage = page;
  // Quest 7 belongs to page 7 / 5 = 1, so its row is active only on the second page.
  for (int i = 0; i < kQuestCount; ++i)
    if (GameObject* row = questPrt ? questPrt->child(i) : nullptr)
      row->setActive(i / kQuestsPerPage == page);
  for (std::size_t t = 0; t < pageTabs.size(); ++t)
    if (pageTabs[t]) pageTabs[t]->normalColor = static_cast<int>(t) == page ? tabShown : tabHidden;
}

void Quests::CheckProgressBars() {
  setUp();  // whoever asks first, the rows are there
  const QuestProgress* counter = QuestProgress::instance(engine());
  if (!counter) return;
  for (int i = 0; i < kQuestCount; ++i) {
    const int value = counter->questProgresses[i];
    if (progressBar[i])
      progressBar[i]->value = clampf(static_cast<float>(value) / kQuests[i].barDivisor, 0, 1);
    if (completedQuests[i] == 0 && progressText[i])
      progressText[i]->text = countText(value) + "/" + std::to_string(kQuests[i].target);
  }
}

// update reads these copies and not the store, so a flag changed in the store alone shows only
// after this has run.
void Quests::CheckCompletedClaimedQuests() {
  const KeyValueStore& store = engine().store();
  for (int i = 0; i < kQuestCount; ++i) {
    completedQuests[i] = store.getInt(*keys::completedQuest(i));
    claimedBonus[i] = store.getInt(*keys::claimedBonus(i));
  }
}

void Quests::update() {
  for (int i = 0; i < kQuestCount; ++i) {
    Button* b = claimBtns[i];
    Text* label = claimTxtBtns[i];
    const bool completed = completedQuests[i] != 0;
    const bool claimed = claimedBonus[i] != 0;
    if (completed && claimed) {
      if (b) b->interactable = false;
      if (label) label->color = kDoneColour, label->text = "DONE";
      if (claimIcons[i]) claimIcons[i]->sprite = doneIcon;
    } else if (completed) {
      if (b) b->interactable = true;
      if (label) label->color = kClaimableColour;
    } else {
      if (b) b->interactable = false;
      if (label) label->color = kOpenColour;
    }
  }
}

void Quests::QuesPanelOnOff() {
  if (questPanel) questPanel->setActive(!questPanel->activeSelf());
}

void Quests::ClaimBonus(int num) {
  // Rows are numbered 0..9; a binding to anything else has no row to pay for.
  const auto key = keys::claimedBonus(num);
  if (!key) return;
  KeyValueStore& store = engine().store();
  claimedBonus[num] = 1;
  store.setInt(*key, 1);
  store.setInt(keys::TOTAL_BALL,
               clampedInt(1LL * store.getInt(keys::TOTAL_BALL) + kQuestBonusBalls));
  store.flush();
  playEffect(audioSource, clips::kClaim);
}

void Quests::AddBallValue() {
  KeyValueStore& store = engine().store();
  store.setInt(keys::TOTAL_BALL, clampedInt(1LL * store.getInt(keys::TOTAL_BALL) + kAddBallCheat));
  store.flush();
}

void Quests::inspect(nlohmann::json& f) const {
  f["completedQuests"] = completedQuests;
  f["claimedBonus"] = claimedBonus;
  f["questPage"] = questPage;
}

}  // namespace sky
