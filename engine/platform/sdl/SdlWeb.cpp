// The browser's side of the platform: the page's animation frames drive the game's turns, the
// data folder is written through to IndexedDB (web/pre.js mounts it before main runs), and a
// hidden page pauses and saves.
#include "engine/platform/sdl/SdlWeb.hpp"

#include <cstdint>
#include <cstdlib>
#include <functional>

#include "engine/platform/Platform.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>
#endif

namespace sky {

#ifdef __EMSCRIPTEN__

namespace {

struct Frames {
  std::function<bool()> turn;
  // The stack as it stood when the frames took over: the caller's state lives above it and
  // must never be written over by a frame's calls.
  std::uintptr_t stackAtStart = 0;
};
Frames& frames() {
  static Frames f;
  return f;
}

void onAnimationFrame() {
  Frames& f = frames();
  // A frame's calls start where the unwinding left the stack: at the caller's level, a few
  // bytes (runInBrowserFrames' own frame) above where it stood then. Far above it (the caller's
  // own frame, some kilobytes) the caller's state was given up.
  constexpr std::uintptr_t kOwnFrames = 256;
  if (emscripten_stack_get_current() > f.stackAtStart + kOwnFrames) {
    // The caller's state was given up: going on would run the game over freed memory.
    emscripten_cancel_main_loop();
    EM_ASM({ console.error("skyclash: the game's state was lost; reload the page"); });
    std::abort();
  }
  if (!f.turn()) {
    emscripten_cancel_main_loop();
    f.turn = nullptr;
  }
}

Platform* watched = nullptr;

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden && watched && watched->onBackground) watched->onBackground();
  return EM_FALSE;
}

}  // namespace

bool runInBrowserFrames(std::function<bool()> turn) {
  frames().turn = std::move(turn);
  frames().stackAtStart = emscripten_stack_get_current();
  // Every animation frame (0: the browser's pace); the call does not return, and the stack
  // below it stays as it is (the main() that called runApp holds nothing to unwind).
  emscripten_set_main_loop(onAnimationFrame, 0, 1);
  return true;
}

void keepFilesInBrowser() {
  EM_ASM({
    if (Module.skyclashKeepFiles) Module.skyclashKeepFiles();
  });
}

bool browserDownload(const std::string& fileName, const std::string& bytes) {
  return EM_ASM_INT(
             {
               try {
                 const data = HEAPU8.slice($2, $2 + $3);
                 const url = URL.createObjectURL(new Blob([data], {
                   type:
                     "application/json"
                 }));
                 const a = document.createElement("a");
                 a.href = url;
                 a.download = UTF8ToString($0, $1);
                 document.body.appendChild(a);
                 a.click();
                 a.remove();
                 setTimeout(
                     function() { URL.revokeObjectURL(url); }, 60000);
                 return 1;
               } catch (e) {
                 console.warn("skyclash: the download did not start (" + e + ")");
                 return 0;
               }
             },
             fileName.data(), fileName.size(), bytes.data(), bytes.size()) != 0;
}

namespace {
struct Upload {
  std::function<void(std::optional<std::string>)> chosen;
  bool arrived = false;
  std::optional<std::string> text;
};
Upload& upload() {
  static Upload u;
  return u;
}
}  // namespace

bool browserUpload(std::function<void(std::optional<std::string>)> chosen) {
  Upload& u = upload();
  u = Upload{std::move(chosen), false, std::nullopt};
  // The page (web/pre.js) opens the chooser and calls skyclash_uploaded with what it read.
  return EM_ASM_INT({ return Module.skyclashChooseFile ? (Module.skyclashChooseFile(), 1) : 0; }) !=
         0;
}

void deliverUploads() {
  Upload& u = upload();
  if (!u.arrived || !u.chosen) return;
  auto chosen = std::move(u.chosen);
  auto text = std::move(u.text);
  u = Upload{};
  chosen(std::move(text));
}

void watchThePage(Platform* platform) {
  watched = platform;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, platform ? onVisibility : nullptr);
}

bool pageSize(int& width, int& height) {
  width = EM_ASM_INT({ return window.innerWidth | 0; });
  height = EM_ASM_INT({ return window.innerHeight | 0; });
  return width > 0 && height > 0;
}

bool browserKeepsFiles() {
  return EM_ASM_INT({ return Module.skyclashKeepsFiles ? 1 : 0; }) != 0;
}

bool pageRunsScript() {
  return EM_ASM_INT({ return Module.skyclashScripted ? 1 : 0; }) != 0;
}

#else

void keepFilesInBrowser() {}
bool browserDownload(const std::string&, const std::string&) {
  return false;
}
bool browserUpload(std::function<void(std::optional<std::string>)>) {
  return false;
}
void deliverUploads() {}
bool runInBrowserFrames(std::function<bool()>) {
  return false;
}
void watchThePage(Platform*) {}
bool pageSize(int&, int&) {
  return false;
}
bool browserKeepsFiles() {
  return true;
}
bool pageRunsScript() {
  return false;
}

#endif

}  // namespace sky

#ifdef __EMSCRIPTEN__
// Called by the page with the text of the file the player chose (`text` null: none chosen, or
// it could not be read).
extern "C" EMSCRIPTEN_KEEPALIVE void skyclash_uploaded(const char* text, int length) {
  sky::Upload& u = sky::upload();
  if (!u.chosen) return;
  u.arrived = true;
  if (text && length >= 0) u.text = std::string(text, static_cast<std::size_t>(length));
}
#endif
