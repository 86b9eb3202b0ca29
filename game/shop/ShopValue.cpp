#include "game/shop/ShopValue.hpp"

#include <algorithm>

#include "game/shop/ShopTables.hpp"

namespace sky::shop {

namespace {

// The step of a levelled track at `level`, as the page prices it (the nearest end for a level
// outside the table).
const TrackStep& stepAt(Track t, int level) {
  const auto steps = trackSteps(t);
  for (const TrackStep& s : steps)
    if (s.level == level) return s;
  return level < steps.front().level ? steps.front() : steps.back();
}

}  // namespace

long long fightingPower(int index, const fight::FighterLevels& lv) {
  const auto n = fight::formNumbers(index, fight::fightForm(index, lv.kivaLevel));
  if (!n) return 0;
  const int health = fight::clampedInt(fight::startHealth(lv.health, lv.level));
  const int damage = fight::clampedInt(fight::startDamage(lv.dame, lv.level));
  return fight::formCombatPower(lv.mana, lv.level, fight::formHealth(health, n->healthBonus),
                                fight::formDamage(damage, n->dameFactor));
}

BallPurchaseValue ballPurchaseValue(int index, const fight::FighterLevels& lv, BallPurchase what) {
  if (!rosterRow(index) || lv.unlock != 1) return {};
  fight::FighterLevels after = lv;
  int price = kMaxPrice;
  switch (what) {
    case BallPurchase::Skill1:
    case BallPurchase::Skill2:
    case BallPurchase::Skill3: {
      const Track t = static_cast<Track>(static_cast<int>(what));
      int* level[] = {&after.skill1, &after.skill2, &after.skill3};
      int& at = *level[static_cast<int>(what)];
      const TrackStep& step = stepAt(t, at);
      price = step.price;
      at = step.level + 1;
      break;
    }
    case BallPurchase::Form: {
      const auto ladder = formLadderOf(index);
      const int level = std::clamp(lv.kivaLevel, 0, static_cast<int>(ladder.size()) - 1);
      price = ladder[static_cast<std::size_t>(level)].price;
      after.kivaLevel = level + 1;
      break;
    }
    case BallPurchase::None:
      return {};
  }
  if (price <= 0 || price >= kMaxPrice) return {};
  return {what, price, fightingPower(index, after) - fightingPower(index, lv)};
}

BallPurchaseValue bestBallPurchase(int index, const fight::FighterLevels& lv) {
  BallPurchaseValue best;
  for (BallPurchase what :
       {BallPurchase::Skill1, BallPurchase::Skill2, BallPurchase::Skill3, BallPurchase::Form}) {
    const BallPurchaseValue v = ballPurchaseValue(index, lv, what);
    if (v.what == BallPurchase::None || v.gain <= 0) continue;
    // gain / price compared without a division; the products can pass 64 bits.
    if (best.what == BallPurchase::None || static_cast<long double>(v.gain) * best.price >
                                               static_cast<long double>(best.gain) * v.price)
      best = v;
  }
  return best;
}

}  // namespace sky::shop
