#include "game/scenes/LossAdvice.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/resources/Catalogue.hpp"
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
  // Line i as its words and values: another language fills its own wording with them.
  const auto say = [&a](std::size_t i, std::string format, std::vector<std::string> values) {
    a.lines[i] = fillFormat(format, values);
    a.formats[i] = std::move(format);
    a.values[i] = std::move(values);
  };
  const int f = facts.fighter;
  const std::string share = hitShareText(facts.hitDamage, facts.bossHealth);
  if (!share.empty()) say(0, "Each hit takes {0} of the boss's health.", {share});
  if (!shop::rosterRow(f)) {
    say(1, "Upgrade your fighter in the shop.", {});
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
    say(1, "Spend your {0} points on damage:", {std::to_string(points)});
    say(2, "{0} points buy +{1} damage.",
        {std::to_string(shop::kValuePrice),
         std::to_string(shop::kValueStep * fight::kDamagePerLevel)});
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
      say(1, "Buy the next form, {0}: damage {1},", {name, times});
      say(2, "for {0} balls. Transform in the fight!", {std::to_string(here.price)});
      a.shopPage = f;
      return a;
    }
    if (points >= shop::kValuePrice) return spendPoints();
    say(1, "Next form {0}: damage {1}, {2} balls;", {name, times, std::to_string(here.price)});
    say(2, "You have {0}: {1}", {std::to_string(balls), earnMore(facts)});
    a.shopPage = f;
    return a;
  }
  if (points >= shop::kValuePrice) return spendPoints();
  if (const auto [skill, price] = affordableSkill(lv, balls); skill > 0) {
    say(1, "Every form is yours. Upgrade skill {0}:", {std::to_string(skill)});
    say(2, "a shorter cool-down for {0} balls.", {std::to_string(price)});
    a.shopPage = f;
    return a;
  }
  say(1, "Every form is yours: fighter levels add damage,", {});
  say(2, facts.story && facts.level > 1 ? "replay earlier levels for EXP." : "win fights for EXP.",
      {});
  return a;
}

}  // namespace sky
