#pragma once
// How each challenge boss looks: a palette of its own, a build, a head (spikes, mane or crest)
// and an aura that grows the further up the ladder it stands. Shared by the boss templates and
// the challenge screen's portraits, so a card shows exactly the boss the fight sends.

#include <string>

#include "game/art/FighterFigure.hpp"
#include "game/fight/match/FightTemplates.hpp"

namespace sky {

// Entry 0..kChallengeBossCount-1 (other entries take entry 0's look).
BossLook challengeBossLook(int entry);

// The portrait of entry k's boss: its own figure as the fight draws it (build, bulk, hair,
// colours and aura), from the chest up; and the locked level's dark stand-in.
std::string challengePortraitSprite(int entry);
std::string challengePortraitSprite(const BossLook& look);
std::string lockedChallengePortraitSprite();
// The fight figure's style of a boss look (its height in world units).
FigureStyle bossFigureStyle(const BossLook& look);

}  // namespace sky
