#include "app/App.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/StdinScript.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Automation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/resources/Json.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/store/StoreTool.hpp"
#include "game/core/Controls.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/scenes/Scenes.hpp"

namespace sky {

namespace {

constexpr double kMaxFrameRealSeconds = 0.25;  // never race to catch up after a stall
constexpr const char* kStoreFileName = "progress.db";

bool parseNumber(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string defaultStorePath(std::ostream& err) {
  const std::string folder = defaultDataFolder();
  if (folder.empty()) {
    err << "skyclash: no data folder is available; progress will not be saved\n";
    return {};
  }
  return folder + kStoreFileName;
}

// Pauses the scene when the window loses focus, if the scene has a pause operation.
void pauseScene(Engine& engine) {
  for (const auto& o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (Script* s : o->getAll<Script>()) {
      if (s->methods().has("PauseGame")) {
        s->call("PauseGame");
        return;
      }
    }
  }
}

}  // namespace

std::string defaultAssetDir() {
  if (const char* env = std::getenv("SKYCLASH_ASSETS"); env && *env) return env;
  return SKY_ASSET_DIR;
}

// The three outside addresses live in one configuration file. Only https addresses are opened.
std::map<std::string, std::string> loadLinks(Resources& resources, Log& log) {
  std::map<std::string, std::string> links;
  auto text = resources.readAsset("config/links.json");
  nlohmann::json j;
  std::string error;
  if (!text || !parseJsonLimited(*text, j, error) || !j.is_object()) {
    log.error("config/links.json: " + (text ? error : std::string("missing")));
    return links;
  }
  for (auto& [name, value] : j.items()) {
    if (!value.is_string()) continue;
    const std::string url = value.get<std::string>();
    if (url.rfind("https://", 0) == 0)
      links[name] = url;
    else
      log.error("config/links.json: '" + name + "' is not an https address");
  }
  return links;
}

std::string appUsage() {
  return R"(usage: skyclash [options]
       skyclash store export|import FILE|get KEY|set KEY VALUE [--force] [--store PATH]
       skyclash check-data [--assets DIR]

options:
  --headless          no window and no sound (screenshots still work)
  --fullscreen        start in a desktop-sized window without borders (F11 toggles)
  --windowed          start in a window (the default)
  --mute              no sound
  --store PATH        the progress file (default: progress.db in the player's data folder)
  --seed N            seed of the game's random source (default 12345)
  --scene NAME        start in scene NAME (default Menu)
  --frames N          quit after N logic frames (after the script, if any)
  --script FILE       run an automation script (see README); '-' reads it from standard
                      input as it arrives and answers each command at once
  --log-saves         a line on standard error after every save (for durability tests)
  --dump-store        print the whole store as JSON when the run ends
  --screenshot PATH   write a PNG of the last frame when the run ends
  --help, --version
)";
}

bool parseAppOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--fullscreen")
      o.fullscreen = true;
    else if (a == "--windowed")
      o.fullscreen = false;
    else if (a == "--mute")
      o.mute = true;
    else if (a == "--dump-store")
      o.dumpStore = true;
    else if (a == "--log-saves")
      o.logSaves = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--store") {
      if (!value(o.storePath)) return false;
      // An empty name must not quietly mean the player's real save.
      if (o.storePath.empty()) {
        error = "--store needs a file name, not ''";
        return false;
      }
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--script") {
      if (!value(o.scriptPath)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotPath)) return false;
    } else if (a == "--seed" || a == "--frames") {
      if (!value(v)) return false;
      long long n = 0;
      if (!parseNumber(v, n) || n < 0 || (a == "--frames" && n > 100000000)) {
        error = "bad number for " + a + ": '" + v + "'";
        return false;
      }
      if (a == "--seed")
        o.seed = static_cast<std::uint64_t>(n);
      else
        o.frames = static_cast<int>(n);
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // The store tool.
  if (!args.empty() && args[0] == "store") {
    std::vector<std::string> rest;
    std::string storePath;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--store" && i + 1 < args.size()) {
        storePath = args[++i];
        if (storePath.empty()) {
          err << "skyclash: --store needs a file name, not ''\n";
          return 2;
        }
      } else {
        rest.push_back(args[i]);
      }
    }
    if (storePath.empty()) storePath = defaultStorePath(err);
    if (storePath.empty()) return 1;
    const auto known = keys::allKeys();
    return runStoreCommand(rest, storePath, {known.begin(), known.end()}, out, err);
  }

  if (!args.empty() && args[0] == "check-data")
    return runCheckData({args.begin() + 1, args.end()}, out, err);

  AppOptions opt;
  std::string error;
  if (!parseAppOptions(args, opt, error)) {
    err << "skyclash: " << error << "\n" << appUsage();
    return 2;
  }
  if (opt.help) {
    out << appUsage();
    return 0;
  }
  if (opt.version) {
    out << "skyclash " << SKY_VERSION << "\n";
    return 0;
  }

  // The script is read and checked before anything starts, so a bad line costs nothing.
  std::vector<ScriptCommand> commands;
  const bool stdinScript = opt.scriptPath == "-";
  if (!opt.scriptPath.empty() && !stdinScript) {
    auto text = readPlainFile(opt.scriptPath);
    if (!text) {
      err << "skyclash: cannot read script '" << opt.scriptPath << "'\n";
      return 2;
    }
    if (!parseAutomationScript(*text, opt.scriptPath, commands, error)) {
      err << "skyclash: " << error << "\n";
      return 2;
    }
  }

  // Everything the command line names is checked before the first file is made or changed.
  const std::string first = opt.scene.empty() ? kFirstScene : opt.scene;
  const auto& sceneNames = gameSceneNames();
  if (std::find(sceneNames.begin(), sceneNames.end(), first) == sceneNames.end()) {
    err << "skyclash: no scene named '" << first << "'; scenes:";
    for (const auto& n : sceneNames) err << " " << n;
    err << "\n";
    return 2;
  }

  // The store. A damaged file is kept aside and the player told; with no file at all the game
  // still runs, without saving.
  // Whatever is said about the store here also reaches the player on screen.
  std::vector<std::string> notices;
  std::unique_ptr<KeyValueStore> store;
  SqliteStore* sqlite = nullptr;
  const std::string storePath = opt.storePath.empty() ? defaultStorePath(err) : opt.storePath;
  if (!storePath.empty()) {
    std::string notice;
    auto s = SqliteStore::open(storePath, notice);
    if (!notice.empty()) {
      err << "skyclash: " << notice << "\n";
      notices.push_back(notice);
    }
    sqlite = s.get();
    if (sqlite && opt.logSaves)
      sqlite->setOnSaved([&err](std::int64_t sum) { err << "skyclash: saved " << sum << "\n"; });
    store = std::move(s);
  }
  if (!store) {
    err << "skyclash: progress will not be saved in this session\n";
    if (storePath.empty()) notices.push_back("No data folder is available on this device.");
    notices.push_back("Your progress will not be saved in this session.");
    store = std::make_unique<MemoryStore>();
  }

  Engine engine({opt.seed, store.get(), defaultAssetDir()});
  engine.services().notices = std::move(notices);
  engine.log().setSink([&err](Log::Level level, const std::string& line) {
    err << (level == Log::Level::Error ? "error: " : "") << line << "\n";
  });
  const auto links = loadLinks(engine.resources(), engine.log());

  registerGameScenes(engine);

  // The platform: a window, or nothing at all when headless until a picture is asked for.
  std::unique_ptr<Platform> platform;
  auto ensurePlatform = [&]() -> Platform* {
    if (platform) return platform.get();
    PlatformOptions po;
    po.headless = opt.headless;
    po.fullscreen = opt.fullscreen;
    po.mute = opt.mute || opt.headless;
    std::string perr;
    platform = createSdlPlatform(po, gameSounds(), perr);
    if (!platform) err << "skyclash: " << perr << "\n";
    if (platform) platform->setPadBindings(padScheme());
    return platform.get();
  };
  if (!opt.headless && !ensurePlatform()) return 1;

  Services& services = engine.services();
  services.setting = [links](const std::string& name) {
    auto it = links.find(name);
    return it == links.end() ? std::string() : it->second;
  };
  services.openUrl = [&](const std::string& url) {
    if (url.rfind("https://", 0) != 0) return false;
    if (opt.headless) {
      engine.log().info("would open " + url);
      return true;
    }
    return platform && platform->openUrl(url);
  };
  services.screenshot = [&](const std::string& path) {
    Platform* p = ensurePlatform();
    return p && p->screenshot(engine, path);
  };
  if (platform) {
    // With a platform, data files come through its file layer, as they will on Android.
    engine.resources().setFileReader(readFileWithSdl);
    services.audio = platform->audio();
    platform->onFocusChanged = [&](bool focused) {
      if (!focused) pauseScene(engine);
    };
    platform->onBackground = [&]() {
      pauseScene(engine);
      engine.store().flush();
    };
  }

  engine.switchSceneNow(first);
  // The game started cleanly on this file: it is the new last good copy.
  if (sqlite && sqlite->flush()) sqlite->keepGoodCopy();

  bool quit = false;
  // One logic frame; with a window, the frame is also drawn.
  auto step = [&]() {
    if (platform && platform->hasWindow() && !platform->pollEvents(engine)) quit = true;
    engine.frame();
    if (platform && platform->hasWindow()) platform->render(engine);
  };

  int status = 0;
  if (!commands.empty()) {
    AutomationRunner runner(engine, out, err, step);
    for (const auto& c : commands) {
      if (quit) break;
      const RunStatus s = runner.runOne(c, opt.scriptPath);
      if (s != RunStatus::Ok) {
        status = static_cast<int>(s);
        break;
      }
      quit = runner.quitRequested();
    }
  } else if (stdinScript) {
    // Each line runs as soon as it arrives and its answer is flushed before the next is read,
    // so an outside program can drive the game a step at a time. A window keeps drawing (but
    // runs no logic frames) while it waits.
    AutomationRunner runner(engine, out, err, step);
    StdinScript input(STDIN_FILENO);
    std::function<bool()> idle;
    if (platform && platform->hasWindow())
      idle = [&]() {
        if (!platform->pollEvents(engine)) return false;
        platform->render(engine);
        return true;
      };
    std::string line;
    for (int lineNo = 1; !quit; ++lineNo) {
      if (!input.nextLine(line, idle)) {
        // The end of the input goes on as the end of a script file does; a window closed while
        // waiting ends the run.
        quit = !input.ended();
        break;
      }
      std::vector<ScriptCommand> now;
      if (!parseAutomationLine(line, lineNo, "stdin", now, error)) {
        err << "skyclash: " << error << "\n";
        status = 2;
        break;
      }
      for (const auto& c : now) {
        const RunStatus s = runner.runOne(c, "stdin");
        if (s != RunStatus::Ok) status = static_cast<int>(s);
      }
      if (status != 0) break;
      quit = runner.quitRequested();
    }
  }

  if (status == 0 && !quit) {
    if (opt.frames) {
      for (int i = 0; i < *opt.frames && !quit; ++i) step();
    } else if (opt.headless) {
      if (commands.empty()) step();
    } else {
      // The real game: fixed logic frames, drawn as fast as the display allows.
      double last = platform->now();
      double acc = 0;
      while (!quit) {
        if (!platform->pollEvents(engine)) break;
        const double now = platform->now();
        acc += std::min(now - last, kMaxFrameRealSeconds);
        last = now;
        int steps = 0;
        while (acc >= kFrameSeconds && steps < 8) {
          engine.frame();
          acc -= kFrameSeconds;
          ++steps;
        }
        platform->render(engine);
      }
    }
  }

  if (status == 0 && !opt.screenshotPath.empty() && !services.screenshot(opt.screenshotPath)) {
    err << "skyclash: could not write the screenshot '" << opt.screenshotPath << "'\n";
    status = 1;
  }
  if (opt.dumpStore) out << dumpStoreJson(engine.store());
  if (!engine.store().flush()) err << "skyclash: your progress could not be written to disk\n";
  return status;
}

}  // namespace sky
