/*
 * Turns a challenge level, or a fighter and form, into a store key or an animation path, and
 * answers with an empty string when the tables hold nothing for it.
 */
#include "game/strike/StrikeTables.hpp"

#include "game/core/StoreKeys.hpp"

namespace sky::strike {

std::string challengeKey(int level) {
  const ChallengeRow* row = challengeRow(level);
  if (!row) return {};
  const auto key =
      row->boss ? keys::bossTargetChallenge(row->number) : keys::planetChallenge(row->number);
  return key ? *key : std::string{};
}

std::string planetSetPath(int fighter, int form) {
  if (fighter < 1 || fighter > kFighters || form < 0 || form > 3) return {};
  const AnimSet& s = kPlanetSets[fighter - 1].sets[form];
  // An empty folder marks a form the fighter lacks: fighter 6 with form 3 passes the range check
  // and still gets no path.
  return *s.folder ? animPath(kPlanetAnimRoot, s) : std::string{};
}

std::string bossSceneSetPath(int fighter, int form) {
  if (fighter < 1 || fighter > kFighters || form < 0 || form > 4) return {};
  const AnimSet& s = kBossSceneSets[fighter - 1].sets[form];
  return *s.folder ? animPath(kBossSceneAnimRoot, s) : std::string{};
}

}  // namespace sky::strike
