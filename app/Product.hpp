#pragma once
// What the program is called wherever the player or the machine sees it. The engine names no
// game: the app hands these in (the window's title, class and icon, the data folder, the first
// word of a recording, the store command's usage).

namespace sky {

struct ProductIdentity {
  const char* title;    // the window's title
  const char* command;  // the program as it is typed; recordings start "COMMAND-recording"
  // The player's data folder: the system's place for a user's data, then owner/folder/.
  const char* dataOwner;
  const char* dataFolder;
  // The desktop's name for the game: its menu entry (packaging/ID.desktop), its icon's name and
  // the window's class, so a desktop puts the window under the entry and shows its icon.
  const char* desktopId;
  int windowIconSize;  // the icon the window shows, drawn by the game's art (game/art/GameIcon)
};

inline constexpr ProductIdentity kProduct{
    "Skyclash", "skyclash", "Skyclash", "skyclash", "org.skyclash.Skyclash", 64};

}  // namespace sky
