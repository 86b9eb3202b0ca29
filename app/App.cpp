#include "app/App.hpp"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/PageCommands.hpp"
#include "app/Product.hpp"
#include "app/Sim.hpp"
#include "app/SimReplay.hpp"
#include "app/SimWatch.hpp"
#include "app/StdinScript.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Automation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SafeText.hpp"
#include "engine/core/Script.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/resources/Json.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/store/SqliteStore_Files.hpp"
#include "engine/store/StoreTool.hpp"
#include "game/art/GameIcon.hpp"
#include "game/core/Controls.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/match/FightTape.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/ProgressFiles.hpp"
#include "game/settings/VolumeMixer.hpp"

namespace sky {

namespace {

// The folder of big pictures kept for later starts, beside the progress file: "pictures" next
// to progress.db, "NAME.pictures" next to any other. Only a window uses it.
std::string picturesBeside(const std::string& storePath) {
  if (storePath.empty()) return "";
  const std::filesystem::path p(storePath);
  if (p.filename() == "progress.db") return (p.parent_path() / "pictures").string();
  std::filesystem::path out = p;
  out.replace_extension(".pictures");
  return out.string();
}

// Where a window keeps its big pictures for the player's own progress file: the user's cache
// folder ($XDG_CACHE_HOME, else ~/.cache), apart from the saves, which a cache must never crowd.
// A run on a progress file of its own (--store PATH) keeps them beside it, as before. The
// folder the pictures were once kept in beside the saves is cleared away.
std::string pictureFolderFor(bool ownStore, const std::string& storePath) {
  if (ownStore || storePath.empty()) return picturesBeside(storePath);
  std::filesystem::path cache;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    cache = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home == '/')
    cache = std::filesystem::path(home) / ".cache";
  else
    return picturesBeside(storePath);
  std::error_code ec;
  std::filesystem::remove_all(picturesBeside(storePath), ec);
  return (cache / kProduct.dataFolder / "pictures").string();
}

constexpr double kMaxFrameRealSeconds = 0.25;  // never race to catch up after a stall
constexpr const char* kStoreFileName = "progress.db";

bool parseNumber(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

std::string defaultStorePath(std::ostream& err) {
  const std::string folder = defaultDataFolder(kProduct.dataOwner, kProduct.dataFolder);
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

PlatformOptions productWindow() {
  PlatformOptions po;
  po.title = kProduct.title;
  po.windowClass = kProduct.desktopId;
  Picture icon = iconPicture(kProduct.windowIconSize);
  po.icon = {icon.width, icon.height, std::move(icon.pixels)};
  return po;
}

std::string defaultAssetDir() {
  if (const char* env = std::getenv("SKYCLASH_ASSETS"); env && *env) return env;
  // An installed game finds its data beside it, wherever the prefix is.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = (exe.parent_path() / SKY_INSTALLED_ASSETS).lexically_normal();
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  return SKY_ASSET_DIR;
}

int runSettingsCommand(const std::vector<std::string>& args, const std::string& storePath,
                       std::ostream& out, std::ostream& err) {
  const std::string path = GameSettings::pathBeside(storePath);
  std::string error;
  if (args.size() == 1 && args[0] == "export") {
    Settings s;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !GameSettings::readFile(path, s, error)) {
      err << "skyclash: " << error << "\n";
      return 1;
    }
    out << settingsToJson(s).dump(2) << "\n";
    return 0;
  }
  if (args.size() == 2 && args[0] == "import") {
    Settings s;
    if (!GameSettings::readFile(args[1], s, error)) {
      err << "skyclash: nothing imported: " << error << "\n";
      return 2;
    }
    if (!GameSettings::writeFile(path, s, error)) {
      err << "skyclash: " << error << "\n";
      return 1;
    }
    return 0;
  }
  err << "usage: skyclash store export --settings | import FILE --settings [--store PATH]\n";
  return 2;
}

// The three outside addresses live in one configuration file. Only https addresses are opened;
// an empty one is not set (its button does not show).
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
    if (url.empty()) continue;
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
       skyclash store export|import FILE --settings [--store PATH]
       skyclash check-data [--assets DIR]
       skyclash sim [--levels LIST] [--campaign] [options]   (skyclash sim --help)

options:
  --headless          no window and no sound (screenshots still work)
  --fullscreen        start in a desktop-sized window without borders (F11 toggles)
  --windowed          start in a window (the default unless the settings say fullscreen)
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
  --record FILE       write a recording of the run: inputs and a state checksum every frame
  --replay FILE       play a recording back headless and check every frame (exit 4: differs)
  --ads on|off        adverts (the game's own banner and reward videos); off for this run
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
    else if (a == "--windowed") {
      o.fullscreen = false;
      o.windowed = true;
    } else if (a == "--mute")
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
    } else if (a == "--record" || a == "--replay") {
      if (!value(a == "--record" ? o.recordPath : o.replayPath)) return false;
    } else if (a == "--ads") {
      if (!value(v)) return false;
      if (v != "on" && v != "off") {
        error = "--ads takes 'on' or 'off', not '" + v + "'";
        return false;
      }
      o.adsOff = v == "off";
    } else if (a == "--seed") {
      // Every seed the game prints (the simulator's are full 64-bit numbers) is taken back.
      if (!value(v)) return false;
      const auto r = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
        error = "bad number for " + a + ": '" + v + "'";
        return false;
      }
    } else if (a == "--frames") {
      if (!value(v)) return false;
      long long n = 0;
      if (!parseNumber(v, n) || n < 0 || n > 100000000) {
        error = "bad number for " + a + ": '" + v + "'";
        return false;
      }
      o.frames = static_cast<int>(n);
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

int runApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& rawErr) {
  // Messages quote paths, file contents and script words, whatever bytes they hold: they reach
  // the terminal as valid UTF-8 with no raw control characters.
  PrintableStream err(rawErr);
  // The store tool.
  if (!args.empty() && args[0] == "store") {
    std::vector<std::string> rest;
    std::string storePath;
    bool settings = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--settings") {
        settings = true;
      } else if (args[i] == "--store" && i + 1 < args.size()) {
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
    if (settings) return runSettingsCommand(rest, storePath, out, err);
    const auto known = keys::allKeys();
    return runStoreCommand(kProduct.command, rest, storePath, {known.begin(), known.end()},
                           {keys::PP}, out, err);
  }

  if (!args.empty() && args[0] == "check-data")
    return runCheckData({args.begin() + 1, args.end()}, out, err);

  if (!args.empty() && args[0] == "sim") return runSim({args.begin() + 1, args.end()}, out, err);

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
  if (!opt.replayPath.empty()) {
    // A replay is the recorded run and nothing else.
    if (!opt.recordPath.empty() || !opt.scriptPath.empty() || !opt.scene.empty() || opt.frames) {
      err << "skyclash: --replay plays the recording as it was: it takes no --record, --script, "
             "--scene or --frames\n";
      return 2;
    }
    return runReplay(opt.replayPath, out, err);
  }

  // The script is read and checked before anything starts, so a bad line costs nothing.
  std::vector<ScriptCommand> commands;
  const bool stdinScript = opt.scriptPath == "-";
  if (!opt.scriptPath.empty() && !stdinScript) {
    // Any readable file will do: a plain file, a pipe (a shell's `<(...)`), /dev/null.
    constexpr std::size_t kMaxScriptBytes = 256u << 20;
    std::string script, why;
    if (!readWholeFile(opt.scriptPath, kMaxScriptBytes, script, why)) {
      err << "skyclash: cannot read script '" << opt.scriptPath << "' (" << why << ")\n";
      return 2;
    }
    if (!parseAutomationScript(script, opt.scriptPath, commands, error)) {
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
    store = std::move(s);
  }
  if (!store) {
    err << "skyclash: progress will not be saved in this session\n";
    if (storePath.empty()) notices.push_back("No data folder is available on this device.");
    notices.push_back("Your progress will not be saved in this session.");
    store = std::make_unique<MemoryStore>();
  }

  // An automatic language follows the system's preferred ones.
  setSystemLanguages(preferredLanguages());
  // The settings beside the progress file; without a file they last for this session only.
  if (const std::string said = GameSettings::open(GameSettings::pathBeside(storePath));
      !said.empty()) {
    err << "skyclash: " << said << "\n";
    notices.push_back(said);
  }
  // However the run ends, the next one in this process starts from a clean slate.
  struct SettingsClosed {
    ~SettingsClosed() {
      GameSettings::usePadScheme = nullptr;
      GameSettings::reset();
    }
  } settingsClosed;

  Engine engine({opt.seed, store.get(), defaultAssetDir()});
  for (auto& n : notices) n = printableText(n);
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
    PlatformOptions po = productWindow();
    po.headless = opt.headless;
    po.fullscreen = opt.fullscreen || (!opt.windowed && GameSettings::get().fullscreen);
    po.mute = opt.mute || opt.headless;
    po.pictureFolder = pictureFolderFor(!opt.storePath.empty(), storePath);
    std::string perr;
    platform = createSdlPlatform(po, gameSounds(), perr, {clips::kMusicMenu, clips::kClick});
    if (!platform) err << "skyclash: " << perr << "\n";
    if (platform) platform->setPadBindings(padScheme(GameSettings::get()));
    return platform.get();
  };
  if (!opt.headless && !ensurePlatform()) return 1;

  // Every write of the player's files that reached the disk is told to the platform, which may
  // keep them elsewhere too (a browser's storage); its download and file chooser serve the
  // settings screen's export and import.
  auto persisted = [&]() {
    if (platform) platform->persistFiles();
  };
  if (sqlite)
    sqlite->setOnSaved([&, logSaves = opt.logSaves](std::int64_t sum) {
      if (logSaves) err << "skyclash: saved " << sum << "\n";
      persisted();
    });
  GameSettings::onSaved = persisted;
  struct SavesHeard {
    SqliteStore* sqlite;
    ~SavesHeard() {
      if (sqlite) sqlite->setOnSaved(nullptr);
      GameSettings::onSaved = nullptr;
    }
  } savesHeard{sqlite};
  progressFiles(engine) = {storePath.empty() ? "" : store_files::parentDir(storePath),
                           [&](const std::string& name, const std::string& bytes) {
                             return platform && platform->offerDownload(name, bytes);
                           },
                           [&](std::function<void(std::optional<std::string>)> chosen) {
                             return platform && platform->askForUpload(std::move(chosen));
                           }};

  Services& services = engine.services();
  services.setting = [links, adsOff = opt.adsOff](const std::string& name) {
    if (name == "ads") return std::string(adsOff ? "off" : "on");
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
  // Every sound goes through the player's volumes on its way to the device.
  std::set<std::string> tunes;
  for (const auto& [name, music] : gameSounds().musics()) tunes.insert(name);
  VolumeMixer mixer(platform ? platform->audio() : nullptr, tunes);
  mixer.setLevels(GameSettings::get().musicVolume, GameSettings::get().soundVolume);
  const auto applySettings = GameSettings::listen([&](const Settings& s) {
    mixer.setLevels(s.musicVolume, s.soundVolume);
    if (platform && platform->hasWindow()) platform->setFullscreen(s.fullscreen);
    if (platform) platform->setPadBindings(padScheme(s));
  });
  struct MixerGone {
    Services& services;
    ~MixerGone() { services.audio = nullptr; }
  } mixerGone{services};
  GameSettings::usePadScheme = [&](const std::vector<PadBinding>& scheme) {
    if (platform) platform->setPadBindings(scheme);
  };
  // F11 and Alt+Enter flip the window in the platform itself: the setting follows such a flip.
  // How the window started (--fullscreen, --windowed) is this run's own and is not kept.
  bool windowFull = platform && platform->fullscreen();
  auto followWindow = [&]() {
    if (!platform || !platform->hasWindow()) return;
    const bool full = platform->fullscreen();
    if (full == windowFull) return;
    windowFull = full;
    if (full != GameSettings::get().fullscreen)
      GameSettings::change([full](Settings& s) { s.fullscreen = full; });
  };
  if (platform) {
    // With a platform, data files come through its file layer, as they will on Android.
    engine.resources().setFileReader(readFileWithSdl);
    if (platform->audio()) services.audio = &mixer;
    platform->onFocusChanged = [&](bool focused) {
      if (!focused) pauseScene(engine);
    };
    platform->onBackground = [&]() {
      pauseScene(engine);
      engine.store().flush();
    };
  }

  bool quit = false;
  std::unique_ptr<RecordSession> recording;
  if (!opt.recordPath.empty()) {
    recording = startRecording(engine, opt.recordPath, opt.seed, first, error);
    if (!recording) {
      err << "skyclash: " << error << "\n";
      return 2;
    }
  }
  // One logic frame of the game, written down when recording; the fight's tape hears its inputs
  // for "watch replay".
  TapeFeeder tapeFeeder;
  auto logicFrame = [&]() {
    if (recording) recording->recorder->beforeFrame();
    tapeFeeder.beforeFrame(engine);
    engine.frame();
    if (recording) recording->recorder->afterFrame();
  };
  // A fight's "watch replay" was pressed: the game's own loop plays it in the window. A scripted
  // or headless run has no viewer to end it, so there it is only noted.
  auto watchIfAsked = [&](bool viewer) {
    FightTape::Deck& tapes = FightTape::deck(engine);
    if (!tapes.watchRequested) return;
    tapes.watchRequested = false;
    if (viewer && platform && platform->hasWindow())
      quit = quit || !watchFightReplay(*platform, engine);
    else
      engine.log().info("watch replay: nobody is watching this run");
  };

  engine.switchSceneNow(first);

  // The game started cleanly on this file: it is the new last good copy. Made once the first
  // frame is drawn (the copy waits for the disk), or at the end of a run that drew none.
  bool goodCopyKept = false;
  auto keepGoodCopy = [&]() {
    if (goodCopyKept) return;
    goodCopyKept = true;
    if (sqlite && sqlite->flush() && sqlite->keepGoodCopy()) persisted();
  };

  // One logic frame; with a window, the frame is also drawn.
  auto step = [&]() {
    if (platform && platform->hasWindow() && !platform->pollEvents(engine)) quit = true;
    followWindow();
    logicFrame();
    if (platform && platform->hasWindow()) platform->render(engine);
    watchIfAsked(false);
    keepGoodCopy();
  };

  // The page's automation commands in a browser, answered as `--script -` answers them; the
  // first one hands the logic frames to the commands.
  // A page that asks for it (an automation address) is scripted from its very first frame, as
  // a script file is, so the same commands give the same frames as on the desktop.
  bool pageScripted = pageRunsScript();
#ifdef __EMSCRIPTEN__
  std::ostringstream pageOut, pageErr;
  AutomationRunner pageRunner(engine, pageOut, pageErr, step);
  int pageLine = 0;
  setPageCommands([&](const std::string& line) {
    PageAnswer a;
    std::vector<ScriptCommand> now;
    std::string why;
    if (!parseAutomationLine(line, ++pageLine, "page", now, why)) {
      a.err = "skyclash: " + why + "\n";
      a.status = 2;
      return a;
    }
    for (const auto& c : now) {
      // Looking (the dumps, a screenshot) leaves the game running in real time; the first
      // command that plays takes the logic frames over.
      static const std::set<std::string> looks = {"dump-store", "dump-objects", "list-buttons",
                                                  "expect-scene", "screenshot"};
      if (!looks.count(c.op)) pageScripted = true;
      const RunStatus s = pageRunner.runOne(c, "page");
      if (s != RunStatus::Ok) a.status = static_cast<int>(s);
    }
    quit = quit || pageRunner.quitRequested();
    a.out = pageOut.str();
    a.err = pageErr.str();
    pageOut.str("");
    pageErr.str("");
    return a;
  });
  struct PageGone {
    ~PageGone() { setPageCommands(nullptr); }
  } pageGone;
#endif

  int status = 0;
  if (!commands.empty()) {
    AutomationRunner runner(engine, out, err, step);
    for (const auto& c : commands) {
      if (quit) break;
      if (recording && (c.op == "click" || c.op == "hold" || c.op == "release"))
        recording->recorder->button(c.op, c.args[0]);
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
      // The real game: fixed logic frames, drawn at most once per display refresh. Where vsync
      // blocks, presenting already waits for the display; where it does not (software drivers,
      // some desktops) the loop sleeps out the rest of the period instead of spinning. In a
      // browser its animation frames call the same turn instead of the loop.
      double last = platform->now();
      double acc = 0;
      double nextFrame = last;
      auto turn = [&]() {
        if (!platform->pollEvents(engine)) return false;
        followWindow();
        if (pageScripted) {
          // The page's commands run the logic frames: in between it only shows them.
          platform->render(engine);
          return !quit;
        }
        const double now = platform->now();
        const double period = platform->displayPeriod();
        // Behind by more than a frame (a stall, a slow frame): start the beat again from now.
        nextFrame = now - nextFrame > period ? now + period : nextFrame + period;
        acc += std::min(now - last, kMaxFrameRealSeconds);
        last = now;
        int steps = 0;
        while (acc >= kFrameSeconds && steps < 8) {
          logicFrame();
          acc -= kFrameSeconds;
          ++steps;
        }
        platform->render(engine);
        watchIfAsked(true);
        keepGoodCopy();
        return !quit;
      };
      runInBrowserFrames([&]() {
        if (turn()) return true;
        // The player left: what the end of the run does below, as the page stays.
        keepGoodCopy();
        engine.store().flush();
        return false;
      });
      while (turn()) platform->sleepUntil(nextFrame);
    }
  }

  keepGoodCopy();
  if (status == 0 && !opt.screenshotPath.empty() && !services.screenshot(opt.screenshotPath)) {
    err << "skyclash: could not write the screenshot '" << opt.screenshotPath << "'\n";
    status = 1;
  }
  if (recording) recording->recorder->finish();
  if (opt.dumpStore) out << dumpStoreJson(engine.store());
  if (!engine.store().flush()) err << "skyclash: your progress could not be written to disk\n";
  return status;
}

}  // namespace sky
