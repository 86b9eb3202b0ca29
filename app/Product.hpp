#pragma once
// What the program is called wherever the player or the machine sees it. The engine names no
// game: the app hands these in (the window's title, the data folder, the first word of a
// recording, the store command's usage).

namespace sky {

struct ProductIdentity {
  const char* title;    // the window's title
  const char* command;  // the program as it is typed; recordings start "COMMAND-recording"
  // The player's data folder: the system's place for a user's data, then owner/folder/.
  const char* dataOwner;
  const char* dataFolder;
};

inline constexpr ProductIdentity kProduct{"Skyclash", "skyclash", "Skyclash", "skyclash"};

}  // namespace sky
