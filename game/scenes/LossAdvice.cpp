#include "game/scenes/LossAdvice.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/store/KeyValueStore.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/shop/ShopTables.hpp"

namespace sky {

std::string hitShareText(long long hit, long long health) {
  if (hit <= 0 || health <= 0) return "";
  if (hit * 100 >= health) {
    const long long percent = std::min(100LL, (hit * 200 + health) / (2 * health));
    return std::to_string(percent) + "%";
  }
  return "1/" + std::to_string((health * 2 + hit) / (2 * hit));
}

std::string factorText(int numerator, int denominator) {
  if (denominator <= 0) return "";
  if (numerator % denominator == 0) return "x" + std::to_string(numerator / denominator);
  char text[32];
  std::snprintf(text, sizeof text, "x%.2f", static_cast<double>(numerator) / denominator);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  return s;
}

namespace {

// Where more balls come from after this fight.
std::string earnMore(const LossFacts& f) {
  return f.story && f.level > 1 ? "replay a lower level." : "win the strike runs.";
}

// The cheapest next skill step the balls reach: its number (1..3) and price; 0 when none.
std::pair<int, int> affordableSkill(const fight::FighterLevels& lv, int balls) {
  const int levels[3] = {lv.skill1, lv.skill2, lv.skill3};
  const shop::Track tracks[3] = {shop::Track::Skill1, shop::Track::Skill2, shop::Track::Skill3};
  std::pair<int, int> best{0, 0};
  for (int s = 0; s < 3; ++s)
    for (const shop::TrackStep& step : shop::trackSteps(tracks[s]))
      if (step.level == levels[s] && step.price != shop::kMaxPrice && step.price <= balls &&
          (best.first == 0 || step.price < best.second))
        best = {s + 1, step.price};
  return best;
}

}  // namespace

LossAdvice adviseAfterLoss(const KeyValueStore& store, const LossFacts& facts) {
  LossAdvice a;
  const int f = facts.fighter;
  const std::string share = hitShareText(facts.hitDamage, facts.bossHealth);
  if (!share.empty()) a.lines[0] = "Each hit takes " + share + " of the boss's health.";
  if (!shop::rosterRow(f)) {
    a.lines[1] = "Upgrade your fighter in the shop.";
    return a;
  }
  const int balls = std::max(0, store.getInt(keys::TOTAL_BALL));
  const int points = std::max(0, store.getInt(keys::TOTAL_POINT));
  const fight::FighterLevels lv = fight::readFighterLevels(store, f);
  const auto ladder = shop::formLadderOf(f);
  const int stored = std::clamp(lv.kivaLevel, 0, static_cast<int>(ladder.size()) - 1);
  const shop::FormRow& here = ladder[static_cast<std::size_t>(stored)];
  const bool formLeft =
      stored + 1 < static_cast<int>(ladder.size()) && here.price != shop::kMaxPrice;

  // Points waiting to be spent buy damage, on the same page.
  const auto spendPoints = [&] {
    a.lines[1] = "Spend your " + std::to_string(points) + " points on damage:";
    a.lines[2] =
        "5 points buy +" + std::to_string(shop::kValueStep * fight::kDamagePerLevel) + " damage.";
    a.shopPage = f;
    return a;
  };

  if (formLeft) {
    const auto now = fight::formNumbers(f, fight::fightForm(f, stored));
    const auto next = fight::formNumbers(f, fight::fightForm(f, stored + 1));
    const std::string name = ladder[static_cast<std::size_t>(stored) + 1].name;
    const std::string times =
        now && next ? factorText(next->dameFactor, now->dameFactor) : std::string("x?");
    if (here.price <= balls) {
      a.lines[1] = "Buy the next form, " + name + ": damage " + times + ",";
      a.lines[2] = "for " + std::to_string(here.price) + " balls. Transform in the fight!";
      a.shopPage = f;
      return a;
    }
    if (points >= shop::kValuePrice) return spendPoints();
    a.lines[1] =
        "Next form " + name + ": damage " + times + ", " + std::to_string(here.price) + " balls;";
    a.lines[2] = "You have " + std::to_string(balls) + ": " + earnMore(facts);
    a.shopPage = f;
    return a;
  }
  if (points >= shop::kValuePrice) return spendPoints();
  if (const auto [skill, price] = affordableSkill(lv, balls); skill > 0) {
    a.lines[1] = "Every form is yours. Upgrade skill " + std::to_string(skill) + ":";
    a.lines[2] = "a shorter cool-down for " + std::to_string(price) + " balls.";
    a.shopPage = f;
    return a;
  }
  a.lines[1] = "Every form is yours: fighter levels add damage,";
  a.lines[2] =
      facts.story && facts.level > 1 ? "replay earlier levels for EXP." : "win fights for EXP.";
  return a;
}

}  // namespace sky
