#pragma once
// Which ball purchase of a fighter's page does most for the fighter: the one that adds the most
// combat power per ball, by the fighter's own rules (game/fight/player/FighterStats.hpp).
//
// Only the purchases paid in balls are weighed against each other: three skills and the next
// form. Points buy health, energy, damage and the combo; they are another currency, which
// balls can buy but nothing turns back into balls, so a ball price and a point price are not
// put on one scale. The combat power weighed is the one the fighter fights with at the top of
// the forms it owns (formCombatPower with that form's health and damage), so a form counts for
// what it does in a fight.

#include "game/fight/player/FighterStats.hpp"

namespace sky::shop {

// The ball purchases of a page, in the order of their price slots (need_Ball_Value).
enum class BallPurchase { Skill1, Skill2, Skill3, Form, None };

struct BallPurchaseValue {
  BallPurchase what = BallPurchase::None;
  int price = 0;
  long long gain = 0;  // combat power it adds
};

// Combat power of fighter 1..12 as it fights in the highest form its stored levels reach.
long long fightingPower(int index, const fight::FighterLevels& levels);

// What one ball purchase of the page would add, at its current price; None when it cannot be
// bought any more (the end of its track, a form that only fusion gives) or the fighter is not
// unlocked (its page sells nothing but the unlock).
BallPurchaseValue ballPurchaseValue(int index, const fight::FighterLevels& levels,
                                    BallPurchase what);

// The purchase with the most combat power per ball, affordable or not; None when no purchase
// of the page adds any. Of two equal, the first in slot order.
BallPurchaseValue bestBallPurchase(int index, const fight::FighterLevels& levels);

}  // namespace sky::shop
