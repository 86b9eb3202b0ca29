#pragma once
// What the loss screen advises: how much of the boss one blow takes, and the one purchase that
// helps most now, by the fighter's rules and the shop's prices. Forms multiply damage, so the
// next form comes first when the balls reach it; then points (damage and health); then what the
// balls still lack, with the way to earn them; and once every form is bought, the skills.

#include <string>

#include "game/fight/match/GameController.hpp"

namespace sky {

class KeyValueStore;

// "1/2400" for a blow that takes less than 1 % of `health`, else "12%"; "" without a blow.
std::string hitShareText(long long hit, long long health);

// A damage factor as the advice writes it: "x2", "x1.5", "x1.25".
std::string factorText(int numerator, int denominator);

// The advice for the fighter of `facts` after a loss, from the stored levels and balances.
LossAdvice adviseAfterLoss(const KeyValueStore& store, const LossFacts& facts);

}  // namespace sky
