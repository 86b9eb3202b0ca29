#pragma once
// The fighter the player chose, as a fight reads it from the store ("CHARACTER_SELECT"). One
// reader for the fighter, its combo scenes and the match controller.
//
// A stored value outside the roster (a damaged or hand-edited store) fights as fighter 1, so the
// fight can still be won and lost; the value in the store is left as it is, and the match
// controller, which keys level and EXP by the stored value, writes neither for it.

#include "engine/store/KeyValueStore.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky::fight {

inline constexpr int kFirstFighter = 1;
inline constexpr int kLastFighter = 12;

struct SelectedFighter {
  int stored;  // as the store holds it
  int fights;  // the fighter who fights: the stored one, or fighter 1 for a value off the roster
};

inline SelectedFighter selectedFighter(const KeyValueStore& store) {
  const int stored = store.getInt(keys::CHARACTER_SELECT);
  const bool onRoster = stored >= kFirstFighter && stored <= kLastFighter;
  return {stored, onRoster ? stored : kFirstFighter};
}

}  // namespace sky::fight
