#pragma once
// The level select's tiles: the wide rounded face of an open level and of a locked one,
// stretched to the whole tile (a three-digit number needs the room a square badge lacks).

namespace sky {

inline constexpr const char* kLevelTileOpen = "level_tile_open";
inline constexpr const char* kLevelTileLocked = "level_tile_locked";

// Registers both faces; later calls do nothing.
void registerLevelArt();

}  // namespace sky
