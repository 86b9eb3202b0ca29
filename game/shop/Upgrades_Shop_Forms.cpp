// The transformation-form ladder of a fighter's page, the purchase of its next level (which
// also unlocks fighters 5, 6 and 8), and the buttons and covers that follow the unlock flag.
#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"

namespace sky {

using namespace shop;

namespace {

constexpr std::size_t kFormSlot = 3;  // of need_Ball_Value and need_Ball_Text
constexpr Color kGrey{0.7f, 0.7f, 0.7f, 1};
constexpr Color kWhite{1, 1, 1, 1};

// The row for a stored form level; a level outside the ladder (a damaged store) reads as its
// nearest end. Null off the roster.
const FormRow* formRowFor(int fighter, int level) {
  const auto ladder = formLadderOf(fighter);
  if (ladder.empty()) return nullptr;
  const int at = std::clamp(level, 0, static_cast<int>(ladder.size()) - 1);
  return &ladder[static_cast<std::size_t>(at)];
}

// The capacity the energy caption shows for fighter `index` at stored level `level`.
int shownCapacity(int index, int level, int capacity) {
  for (const ShownEnergyRow& r : kShownEnergyExceptions)
    if (r.fighter == index && r.level == level) return r.capacity;
  return capacity;
}

// The fight's form label keeps the scene's caption for a base form whose row names none.
constexpr const char* kFightBaseLabel = "Base";

}  // namespace

std::string fightFormLabel(int index, int storedLevel) {
  const auto ladder = formLadderOf(index);
  if (ladder.empty()) return {};
  const int level = std::clamp(storedLevel, 0, static_cast<int>(ladder.size()) - 1);
  const int base = fight::storedBaseForm(index);
  if (level < base) return {};  // not yet unlocked: no form of its own
  if (level == base) {
    const FighterFightRow* row = fighterFightRow(index);
    return row && row->formLabel ? row->formLabel : kFightBaseLabel;
  }
  const KivarForm* f = kivarForm(index, level - base);
  return f ? f->label : "";
}

FormCaptions formCaptions(int index, int storedLevel) {
  const auto ladder = formLadderOf(index);
  if (ladder.empty()) return {};
  const int level = std::clamp(storedLevel, 0, static_cast<int>(ladder.size()) - 1);
  // A fighter not yet unlocked is shown what it grows into: its top form.
  const int base = fight::storedBaseForm(index);
  const int form = level < base ? fight::formCount(index) : level - base;
  const auto n = fight::formNumbers(index, form);
  if (!n) return {};
  return {"Dmg: X" + std::to_string(n->dameFactor), "HP: +" + std::to_string(n->healthBonus),
          "Ki: " + std::to_string(shownCapacity(index, level, n->capacity)) + "%"};
}

void Upgrades_Shop::AddLevel_Kiva() {
  const FormRow* row = formRowFor(number_Character, current_Kiva_Level);
  if (!row) return;
  if (Text* t = increase_Ability_Text[3]) t->text = row->name;
  // The shop's name of a form and the fight's may differ ("ANGRY FORM" is "KVX-1" there).
  const std::string inFight = fightFormLabel(number_Character, row->level);
  if (form_Fight_Tag_Text) form_Fight_Tag_Text->text = inFight;
  if (form_Fight_Tag) form_Fight_Tag->setActive(!inFight.empty() && inFight != row->name);
  if (Text* t = need_Ball_Text[kFormSlot]) t->text = row->priceLabel;
  need_Ball_Value[kFormSlot] = row->price;
  const FormCaptions captions = formCaptions(number_Character, row->level);
  const std::string* texts[] = {&captions.damage, &captions.health, &captions.energy};
  for (std::size_t i = 0; i < 3; ++i)
    if (kivar_Ability_Text[i]) kivar_Ability_Text[i]->text = *texts[i];
  if (kivar_Effect[0]) kivar_Effect[0]->color = row->colour.withAlpha(1);
  if (kivar_Effect[1]) kivar_Effect[1]->color = row->colour.withAlpha(0.5f);
  if (kivar_Lightning) kivar_Lightning->setActive(row->lightning);
  const auto& icons = sprite_Kivar_Icons[static_cast<std::size_t>(number_Character - 1)];
  if (up_Kivar_Image && row->icon >= 0 && static_cast<std::size_t>(row->icon) < icons.size())
    up_Kivar_Image->sprite = icons[static_cast<std::size_t>(row->icon)];
}

void Upgrades_Shop::Kiva_Level() {
  const int price = need_Ball_Value[kFormSlot];
  const int top = topFormLevel(number_Character);
  // Refused at the top of the ladder, for a fighter that only fusion makes, and when the balls
  // fall short, whatever left the button enabled.
  if (top < 0 || current_Kiva_Level >= top || price <= 0 || price >= kMaxPrice ||
      total_Ball_Value < price)
    return deny();
  KeyValueStore& store = engine().store();
  store.setInt(keys::QUEST6_AMOUNT, price);
  total_Ball_Value -= price;
  showBalances();
  current_Kiva_Level = std::max(current_Kiva_Level, 0) + 1;
  AddLevel_Kiva();
  Check_LockButton_TotalGold();
  // The first purchase on a locked fighter buys the fighter itself. A flag holding anything but
  // 1 is a locked fighter too: the purchase leaves it unlocked for good.
  if (set_Is_Character_Unlock != 1) {
    set_Is_Character_Unlock = 1;
    store.setInt(*keys::fighter(number_Character, keys::FighterKey::UNLOCK), 1);
  }
  Set_Upgrades_Selected_KV();
  // The form, its payment and its quest step are one save: a kill keeps all or none of them.
  store.setInt(*keys::fighter(number_Character, keys::FighterKey::KIVA_LEVEL), current_Kiva_Level);
  store.setInt(keys::TOTAL_BALL, total_Ball_Value);
  if (const int quest = formQuest(number_Character); quest >= 0)
    QuestProgress::reportUnflushed(engine(), quest);
  store.flush();
  playClip(audio_Clip[1]);
  glow(increase_Ability_Text[3]);
  glow(total_Ball);
  refreshFigure();
  refreshReasons();
}

void Upgrades_Shop::Set_Upgrades_Selected_KV() {
  Set_Character_Unlocked();
  const int price = need_Ball_Value[kFormSlot];
  const bool affordable = price < kMaxPrice && total_Ball_Value >= price;
  auto lockPanels = [&](bool on) {
    for (GameObject* o : panel_Lock_This_Character)
      if (o) o->setActive(on);
  };
  auto formButton = [&](int look, const char* caption, bool on) {
    if (upgrades_character_image) {
      upgrades_character_image->sprite = button_Sprite_Unlock[static_cast<std::size_t>(look)];
      upgrades_character_image->color = on ? kWhite : kGrey;
    }
    if (text_Unlock_Character) text_Unlock_Character->text = caption;
    if (upgrades_character_Button) upgrades_character_Button->interactable = on;
  };
  GameObject* mark = button_Character_Select_Unlock
                         ? button_Character_Select_Unlock->gameObject().child(1)
                         : nullptr;
  const bool unlocked = set_Is_Character_Unlock == 1;
  if (button_Character_Select_Unlock) button_Character_Select_Unlock->interactable = unlocked;
  // The chosen mark stands on the page of the fighter who fights.
  if (mark) mark->setActive(unlocked && number_Character == number_Character_Selected);
  if (image_Character_Select_Unlock)
    image_Character_Select_Unlock->gameObject().setActive(unlocked);
  lockPanels(!unlocked);
  if (lock_Reason_Text)
    if (const RosterRow* row = rosterRow(number_Character)) lock_Reason_Text->text = row->unlockHow;
  if (unlocked) {
    formButton(2, "Upgrade", affordable);
    if (current_Kiva_Level >= topFormLevel(number_Character)) formButton(4, "Max", false);
  } else {
    formButton(3, "Unlock", affordable);
  }
}

}  // namespace sky
