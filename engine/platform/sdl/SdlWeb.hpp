#pragma once
// The browser's side of the SDL platform (Emscripten); every call does nothing elsewhere.

namespace sky {

class Platform;

// Tells `platform` (nullptr: nobody) when the page is hidden (a phone's home button, another
// tab, the tab closing): its onBackground pauses and saves, while the page can still write.
void watchThePage(Platform* platform);
// The page's size in CSS pixels, for the first window; false where there is no page.
bool pageSize(int& width, int& height);
// The browser let the page keep files (IndexedDB): false in a private window that refuses it.
// True where there is no browser.
bool browserKeepsFiles();

}  // namespace sky
