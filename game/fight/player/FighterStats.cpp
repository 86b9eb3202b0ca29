#include "game/fight/player/FighterStats.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky::fight {

FighterLevels readFighterLevels(const KeyValueStore& store, int index) {
  auto read = [&](keys::FighterKey which) {
    const auto key = keys::fighter(index, which);
    return key ? store.getInt(*key) : 0;
  };
  using K = keys::FighterKey;
  FighterLevels lv;
  lv.unlock = read(K::UNLOCK);
  lv.health = read(K::HEALTH);
  lv.mana = read(K::MANA);
  lv.dame = read(K::DAME);
  lv.skill1 = read(K::SKILL_1);
  lv.skill2 = read(K::SKILL_2);
  lv.skill3 = read(K::SKILL_3);
  lv.combo = read(K::COMBO);
  lv.kivaLevel = read(K::KIVA_LEVEL);
  lv.level = read(K::LEVEL);
  return lv;
}

int formCount(int index) {
  int count = 0;
  for (const KivarForm& f : kKivarForms)
    if (f.fighter == index) ++count;
  return count;
}

int fightForm(int index, int storedLevel) {
  if (!fighterFightRow(index)) return 0;
  const int base = storedBaseForm(index);
  return std::clamp(storedLevel, base, base + formCount(index)) - base;
}

std::optional<FormNumbers> formNumbers(int index, int form) {
  if (form == 0) {
    const FighterFightRow* row = fighterFightRow(index);
    if (!row) return std::nullopt;
    return FormNumbers{row->maxPowerEnegi, row->healthBonus, row->dameFactor};
  }
  const KivarForm* f = kivarForm(index, form);
  if (!f) return std::nullopt;
  return FormNumbers{f->capacity, f->healthBonus, f->dameFactor};
}

}  // namespace sky::fight
