#pragma once
// How each challenge boss looks: a palette of its own, a build, a head (spikes, mane or crest)
// and an aura that grows the further up the ladder it stands. Shared by the boss templates and
// the challenge screen's portraits, so a card shows exactly the boss the fight sends.

#include "game/art/Sprites.hpp"
#include "game/fight/match/FightTemplates.hpp"

namespace sky {

// Entry 0..kChallengeBossCount-1 (other entries take entry 0's look).
BossLook challengeBossLook(int entry);

// The portrait of a boss of that look; and the locked level's silhouette.
PortraitLook bossPortraitLook(const BossLook& look);
PortraitLook lockedPortraitLook();

}  // namespace sky
