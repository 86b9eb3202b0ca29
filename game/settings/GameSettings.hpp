#pragma once
// The settings in force, class-wide like the other values that outlive a scene: every scene
// reads them, the settings screen changes them, and each change is saved at once to the
// settings file beside the progress file and told to whoever listens (the program hands the
// volumes to the mixer, the window and the pad scheme to the platform).
//
// Without a file (tests, a machine with no data folder) the settings live in memory only.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/settings/Settings.hpp"

namespace sky {

class GameSettings {
 public:
  using Listener = std::function<void(const Settings&)>;

  static const Settings& get() { return current_; }
  // Counts changes, so a script that applies settings can tell when to apply them again.
  static int revision() { return revision_; }

  // Edits the settings, then saves them and tells every listener (nothing when nothing changed).
  static void change(const std::function<void(Settings&)>& edit);
  static void replace(const Settings& s);

  // Reads the settings file at `path` and keeps saving there. A missing file gives the stock
  // settings; an unreadable one is kept aside as `<path>.damaged-<time>` (each damage under a
  // name of its own) and the stock settings are used; a newer game's file is read and never
  // written over; a half-written `<path>.new` is cleared away. Returns what the player should
  // be told ("" when all is well), also when changes cannot be saved there.
  static std::string open(const std::string& path);
  static const std::string& path() { return path_; }
  // Writes the settings now (atomically: a new file renamed over the old). False if it failed.
  static bool save();
  // Called after every save that wrote the file (set by the program, which tells the platform;
  // cleared by reset). Not called when the save failed, nor when there is no file to write.
  static inline std::function<void()> onSaved;
  // Back to the stock settings in memory, with no file and no listeners (tests).
  static void reset();

  // Listens until the returned handle goes.
  class Subscription {
   public:
    Subscription() = default;
    explicit Subscription(int id) : id_(id) {}
    Subscription(Subscription&& o) noexcept : id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept;
    ~Subscription();

   private:
    int id_ = 0;
  };
  [[nodiscard]] static Subscription listen(Listener listener);

  // Hands the platform a pad scheme (set by the program; none in tests). The settings screen
  // uses it to hear raw pad buttons while it waits for one.
  static inline std::function<void(const std::vector<PadBinding>&)> usePadScheme;

  // The settings file beside a progress file: "settings.json" beside "progress.db", else the
  // progress file's name with ".settings.json" for its extension.
  static std::string pathBeside(const std::string& storePath);

  // Reads and writes a settings file without making it the one in force (the store tool).
  // `version`, when given, receives the file's own version number.
  static bool readFile(const std::string& path, Settings& out, std::string& error,
                       long long* version = nullptr);
  static bool writeFile(const std::string& path, const Settings& s, std::string& error);

 private:
  static void changed();

  static inline Settings current_{};
  static inline int revision_ = 0;
  static inline std::string path_;
  static inline bool keepFile_ = false;  // a newer game's file: read, never written over
  static inline int nextListener_ = 1;
  // Fights built on other threads (the simulator's) listen and leave side by side.
  static inline std::mutex listenersMutex_;
  static inline std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace sky
