#include "game/sim/Campaign.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/sim/FightRun.hpp"

namespace sky::sim {

namespace {

using keys::FighterKey;

// A fighter and field with no key read as 0 here, and set drops the write for them.
int get(const KeyValueStore& store, int fighter, FighterKey k) {
  const auto key = keys::fighter(fighter, k);
  return key ? store.getInt(*key) : 0;
}

void set(KeyValueStore& store, int fighter, FighterKey k, int v) {
  if (const auto key = keys::fighter(fighter, k)) store.setInt(*key, v);
}

// The turn the points go in.
constexpr FighterKey kValueTurn[] = {FighterKey::DAME, FighterKey::HEALTH, FighterKey::DAME,
                                     FighterKey::HEALTH, FighterKey::MANA};

// Makes one seed from two numbers by taking the first output of a Random seeded with both. The
// product wraps at 64 bits, and because the multiplier is odd, two different values of a stay
// different for the same b.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  Random r(a * 0x9E3779B97F4A7C15ull + b);
  return r.next();
}

}  // namespace

int skillPrice(int skill, int level) {
  if (skill < 1 || skill > 3) return 0;
  const shop::Track track = skill == 1   ? shop::Track::Skill1
                            : skill == 2 ? shop::Track::Skill2
                                         : shop::Track::Skill3;
  // A step listed at kMaxPrice is treated like the end of the track: it gives 0, and spendByPolicy
  // buys only at prices above 0.
  for (const shop::TrackStep& step : shop::trackSteps(track))
    if (step.level == level) return step.price == shop::kMaxPrice ? 0 : step.price;
  return 0;
}

int nextFormPrice(int fighter, int level) {
  const auto ladder = shop::formLadderOf(fighter);
  if (level < 0 || level + 1 >= static_cast<int>(ladder.size())) return 0;
  const int price = ladder[static_cast<std::size_t>(level)].price;
  return price == shop::kMaxPrice ? 0 : price;
}

int spendByPolicy(KeyValueStore& store, int fighter, BotStyle style) {
  int bought = 0;
  int balls = store.getInt(keys::TOTAL_BALL);
  for (;;) {
    const int form = get(store, fighter, FighterKey::KIVA_LEVEL);
    const int price = nextFormPrice(fighter, form);
    if (price <= 0 || price > balls) break;
    set(store, fighter, FighterKey::KIVA_LEVEL, form + 1);
    balls -= price;
    ++bought;
  }
  store.setInt(keys::TOTAL_BALL, balls);

  int points = store.getInt(keys::TOTAL_POINT);
  // Where the turn stands follows from what was bought before, so a reopened store goes on
  // where it left off.
  int steps = (get(store, fighter, FighterKey::DAME) + get(store, fighter, FighterKey::HEALTH) +
               get(store, fighter, FighterKey::MANA)) /
              shop::kValueStep;
  while (points >= shop::kValuePrice) {
    const FighterKey k = kValueTurn[steps % std::size(kValueTurn)];
    set(store, fighter, k, get(store, fighter, k) + shop::kValueStep);
    points -= shop::kValuePrice;
    ++steps, ++bought;
  }
  store.setInt(keys::TOTAL_POINT, points);

  if (!castsSkills(style)) {
    store.flush();
    return bought;
  }
  // Skills only with what the next form leaves over: the balls a form still needs are kept.
  const int formPrice = nextFormPrice(fighter, get(store, fighter, FighterKey::KIVA_LEVEL));
  int spare = formPrice > 0 ? std::max(0, balls - formPrice) : balls;
  constexpr FighterKey kSkillKeys[3] = {FighterKey::SKILL_1, FighterKey::SKILL_2,
                                        FighterKey::SKILL_3};
  for (;;) {
    int best = -1, bestPrice = 0;
    for (int s = 1; s <= 3; ++s) {
      const int price = skillPrice(s, get(store, fighter, kSkillKeys[s - 1]));
      if (price > 0 && price <= spare && (best < 0 || price < bestPrice))
        best = s, bestPrice = price;
    }
    if (best < 0) break;
    const FighterKey k = kSkillKeys[best - 1];
    set(store, fighter, k, get(store, fighter, k) + 1);
    balls -= bestPrice, spare -= bestPrice;
    ++bought;
  }
  store.setInt(keys::TOTAL_BALL, balls);
  store.flush();
  return bought;
}

CampaignReport runCampaign(const CampaignSetup& setup,
                           const std::function<void(int, int)>& progress) {
  CampaignReport report;
  MemoryStore store;
  loadEntries(store, freshStore());
  store.setInt(keys::CHARACTER_SELECT, setup.fighter);
  set(store, setup.fighter, FighterKey::UNLOCK, 1);
  // A bought fighter 5..12 stores 1 for its base form.
  const int baseForm = fight::storedBaseForm(setup.fighter);
  if (baseForm > 0 && get(store, setup.fighter, FighterKey::KIVA_LEVEL) == 0)
    set(store, setup.fighter, FighterKey::KIVA_LEVEL, baseForm);

  int ballsEarned = 0;
  CampaignLevel current;
  int lossesInRow = 0;
  while (report.fights < setup.maxFights) {
    const int frontier = store.getInt(keys::LEVELS);
    if (frontier > setup.lastLevel) {
      report.finished = true;
      break;
    }
    if (current.level != frontier) current = CampaignLevel{}, current.level = frontier;
    // After a loss, one replay of the level below before the frontier again.
    const bool replay = lossesInRow > 0 && lossesInRow % 2 == 1 && frontier > 1;
    FightSetup f;
    f.level = replay ? frontier - 1 : frontier;
    f.store = store.entries();
    f.style = setup.style;
    f.gameSeed = mix(setup.seed, static_cast<std::uint64_t>(report.fights) * 2 + 1);
    f.botSeed = mix(setup.seed, static_cast<std::uint64_t>(report.fights) * 2 + 2);
    f.maxSeconds = setup.maxSeconds;
    f.registerScenes = setup.registerScenes;
    const int ballsBefore = store.getInt(keys::TOTAL_BALL);
    FightOutcome o = playFight(f);
    ++report.fights;
    ++current.fights;
    MemoryStore after;
    loadEntries(after, o.storeAfter);
    store = after;
    ballsEarned += std::max(0, store.getInt(keys::TOTAL_BALL) - ballsBefore);
    const int formBefore = get(store, setup.fighter, FighterKey::KIVA_LEVEL);
    const int skillsBefore = get(store, setup.fighter, FighterKey::SKILL_1) +
                             get(store, setup.fighter, FighterKey::SKILL_2) +
                             get(store, setup.fighter, FighterKey::SKILL_3);
    spendByPolicy(store, setup.fighter, setup.style);
    report.formsBought += get(store, setup.fighter, FighterKey::KIVA_LEVEL) - formBefore;
    report.skillsBought += get(store, setup.fighter, FighterKey::SKILL_1) +
                           get(store, setup.fighter, FighterKey::SKILL_2) +
                           get(store, setup.fighter, FighterKey::SKILL_3) - skillsBefore;
    const double seconds = o.frames / 60.0;
    current.seconds += seconds;
    report.seconds += seconds;
    if (o.timedOut) ++report.undecided;
    if (replay) {
      lossesInRow += 1;  // the replay is done; the frontier is next
    } else {
      ++current.tries;
      if (o.timedOut) ++current.undecided;
      if (o.won) {
        lossesInRow = 0;
        current.cleared = true;
        current.winSeconds = o.frames / 60.0;
        current.balls = store.getInt(keys::TOTAL_BALL);
        current.points = store.getInt(keys::TOTAL_POINT);
        current.ballsEarned = ballsEarned;
        current.fighterLevel = get(store, setup.fighter, FighterKey::LEVEL);
        current.exp = get(store, setup.fighter, FighterKey::EXP);
        current.health = get(store, setup.fighter, FighterKey::HEALTH);
        current.damage = get(store, setup.fighter, FighterKey::DAME);
        current.mana = get(store, setup.fighter, FighterKey::MANA);
        current.skills[0] = get(store, setup.fighter, FighterKey::SKILL_1);
        current.skills[1] = get(store, setup.fighter, FighterKey::SKILL_2);
        current.skills[2] = get(store, setup.fighter, FighterKey::SKILL_3);
        current.form = get(store, setup.fighter, FighterKey::KIVA_LEVEL);
        if (current.tries >= setup.wallTries) report.walls.push_back(current.level);
        report.levels.push_back(current);
      } else {
        lossesInRow += 1;
        if (current.tries >= setup.stuckAfter) {
          report.stoppedAt = frontier;
          report.walls.push_back(frontier);
          report.levels.push_back(current);
          break;
        }
      }
    }
    if (progress) progress(report.fights, frontier);
  }
  if (!report.finished && report.stoppedAt == 0 && store.getInt(keys::LEVELS) > setup.lastLevel)
    report.finished = true;
  report.finalStore = store.entries();
  return report;
}

}  // namespace sky::sim
