#pragma once
// The settings screen, for the main menu and the fight's pause panel, and the touch layout
// editor it opens from the menu.

namespace sky {

class GameObject;
class SettingsPanel;
class UiKit;

// Builds the screen hidden on a layer of its own at `sortOrder`; `cover` (if any) is hidden
// while it is up. From the menu (`fromMenu`) the controls page opens the touch layout editor
// and the first page exports and imports the whole progress; a fight's screen does neither.
SettingsPanel& buildSettingsScreen(UiKit& ui, int sortOrder, GameObject* cover, bool fromMenu);

}  // namespace sky
