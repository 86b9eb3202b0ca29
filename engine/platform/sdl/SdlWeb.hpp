#pragma once
// The browser's side of the SDL platform (Emscripten); every call does nothing elsewhere.

#include <functional>
#include <optional>
#include <string>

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

// Writes the data folder through to IndexedDB (after a save that reached the file system).
void keepFilesInBrowser();
// The browser downloads `bytes` as a file called `fileName`; false where there is no browser.
bool browserDownload(const std::string& fileName, const std::string& bytes);
// Opens the browser's file chooser; `chosen` hears the file's text (nothing when the player
// gave none) from deliverUploads(), between two frames. False where there is no browser.
bool browserUpload(std::function<void(std::optional<std::string>)> chosen);
// Hands a chosen file to whoever asked for it; called once a frame.
void deliverUploads();

}  // namespace sky
