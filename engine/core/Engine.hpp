#pragma once
// The engine: scenes, objects, the fixed frame and everything that runs inside it.
//
// One frame, in order (the order matters: scripts rely on it):
//   1. input            interface presses and key shortcuts are handled
//   2. scene switch     a pending scene load finishes and replaces the scene
//   3. start            scripts that have not started yet start
//   4. physics steps    0.02 s of scaled time each: fixedUpdate, velocities, trigger contacts
//   5. update           every script
//   6. delayed calls and routines that are due
//   7. animators        advance and fire their events; particles move
//   8. late update      every script
//   9. removal          objects destroyed during the frame go
// Rendering happens outside, after the frame, and never changes game state.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Methods.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace sky {

class Script;
class Collider;
class Body;
class Animator;
class ParticleSystem;
class Look;
class Resources;
class Physics;
class UiSystem;

constexpr float kFrameSeconds = 1.f / 60.f;
constexpr float kPhysicsStepSeconds = 0.02f;

struct Time {
  float timeScale = 1;
  float deltaTime = 0;          // scaled length of the current frame
  float unscaledDeltaTime = 0;  // always kFrameSeconds
  double time = 0;              // scaled game time since start
  double unscaledTime = 0;
  std::uint64_t frameCount = 0;
};

// Things the engine asks of the world outside (the platform layer fills them in).
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void play(std::uint64_t sourceId, const std::string& clip, float volume, bool loop) = 0;
  virtual void stop(std::uint64_t sourceId) = 0;
  virtual void setVolume(std::uint64_t sourceId, float volume) = 0;
};

struct Services {
  AudioOut* audio = nullptr;  // none when headless
  // Opens an outside address in the system browser; returns false if it could not.
  std::function<bool(const std::string& url)> openUrl;
  std::function<bool(const std::string& path)> screenshot;
  // The configured outside addresses, by name ("store", "social", "privacy"); "" for one that is
  // not set.
  std::function<std::string(const std::string& name)> setting;
  // What the player must be told at start (a damaged save, a restored one, progress that will
  // not be saved): the first menu shows it on screen and clears it.
  std::vector<std::string> notices;
};

class LoadOperation {
 public:
  bool isDone() const { return done_; }

 private:
  friend class Engine;
  bool done_ = false;
};

using SceneBuilder = std::function<void(Engine&)>;

struct EngineConfig {
  std::uint64_t seed = 12345;
  KeyValueStore* store = nullptr;  // required
  std::string assetDir;            // where data files are read from
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- services
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Input& input() { return input_; }
  KeyValueStore& store() { return *store_; }
  Resources& resources() { return *resources_; }
  UiSystem& ui() { return *ui_; }
  const UiSystem& ui() const { return *ui_; }
  Physics& physics() { return *physics_; }
  Services& services() { return services_; }

  // --- what the game keeps for as long as this engine runs, across scenes: one object of each
  // type T, made (default-constructed) the first time it is asked for and gone with the engine.
  // Two engines in one process share none of it.
  template <class T>
  T& state() {
    for (auto& [type, held] : states_)
      if (type == std::type_index(typeid(T))) return *static_cast<T*>(held.get());
    auto held = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    T* made = static_cast<T*>(held.get());
    states_.emplace_back(std::type_index(typeid(T)), std::move(held));
    return *made;
  }

  // --- scenes
  void registerScene(const std::string& name, SceneBuilder builder);
  int sceneIndex(const std::string& name) const;  // -1 if unknown
  std::string sceneName(int index) const;
  const std::vector<std::string>& sceneNames() const { return sceneNames_; }
  // The switch happens in the next frame's scene phase, after the caller returns.
  bool loadScene(const std::string& name);
  bool loadScene(int buildIndex);
  std::shared_ptr<LoadOperation> loadSceneAsync(const std::string& name);
  const std::string& activeSceneName() const { return activeName_; }
  int activeSceneIndex() const { return activeIndex_; }
  // Builds a scene at once (used for the first scene).
  bool switchSceneNow(const std::string& name);
  // Scenes built so far, the same one again included: what tells whoever draws that a new
  // scene stands (the objects kept across loads stay first among the objects).
  std::uint64_t scenesBuilt() const { return scenesBuilt_; }

  // --- objects
  GameObject& create(const std::string& name, GameObject* parent = nullptr);
  // Builds a template registered under `path` at a world position, no rotation. nullptr (and a
  // log line) if the path names no template.
  GameObject* instantiate(const std::string& path, Vec3 position);
  void destroy(GameObject& object);
  void dontDestroyOnLoad(GameObject& object);
  GameObject* findWithTag(const std::string& tag) const;
  std::vector<GameObject*> findAllWithTag(const std::string& tag) const;
  GameObject* find(const std::string& name) const;  // active objects only
  // Every live object in creation order (parents before their children).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Calls a named operation on every script of `object` that declares it.
  bool sendMessage(GameObject& object, const std::string& method, const MethodArg& arg = {});
  // Whether an object or component is still in the engine: `id` must be live and still belong
  // to that address, so a later object built where a freed one lay does not pass for it.
  // Objects and components stay live until the end of the frame they are destroyed in.
  bool isLive(const GameObject* object, std::uint64_t id) const;
  bool isLive(const Component* component, std::uint64_t id) const;

  // --- the frame
  void frame();

  // --- subsystems: keepers of their own lists of one kind of component
  // `added` hears of every component of type T as it joins an object, `removed` as it goes (at
  // the end of the frame its object is destroyed in). They are told in the order they were
  // registered; the engine's own come first (see the constructor).
  template <class T>
  void registerSubsystem(const char* name, std::function<void(T&)> added,
                         std::function<void(T&)> removed) {
    subsystems_.push_back({name,
                           [added = std::move(added)](Component& c) {
                             if (auto* t = dynamic_cast<T*>(&c)) added(*t);
                           },
                           [removed = std::move(removed)](Component& c) {
                             if (auto* t = dynamic_cast<T*>(&c)) removed(*t);
                           }});
  }

  // --- used by scripts and components (not by game code directly)
  void scheduleInvoke(Script& script, const std::string& method, float delay);
  void cancelInvoke(Script& script, const std::string& method);
  bool isInvoking(const Script& script, const std::string& method) const;
  void addRoutine(Script& script, Routine routine);
  void stopRoutines(Script& script);
  int pendingInvokeCount() const { return static_cast<int>(invokes_.size()); }
  void onComponentAdded(GameObject& object, Component& component);
  void onActivated(GameObject& object);
  const std::vector<Animator*>& animators() const { return animators_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

 private:
  struct Invoke {
    GameObject* object;
    Script* script;
    std::string method;
    double due;
    std::uint64_t seq;
    bool cancelled = false;  // cancelled after it fell due, by a call that ran before it
  };
  struct RunningRoutine {
    GameObject* object;
    Script* script;
    Routine routine;
    double due;                // for Seconds waits, on game time
    std::uint64_t readyFrame;  // for Frame waits
    std::uint64_t id;          // finds the entry again after its routine ran
    bool stopped = false;      // stopped while the routine pass runs; goes when the pass ends
  };

  struct Subsystem {
    const char* name;
    std::function<void(Component&)> added, removed;
  };

  void registerEngineSubsystems();
  void applyPendingLoad();
  void buildScene(int index);
  void awakeTree(GameObject& root);
  void startPending();
  void runInvokesAndRoutines();
  void scheduleRoutine(RunningRoutine& r);
  void removeDestroyed();
  void forget(GameObject& object);
  template <class Fn>
  void forEachScript(Fn&& fn);

  EngineConfig config_;
  Time time_;
  Random random_;
  Log log_;
  Input input_;
  KeyValueStore* store_;
  Services services_;
  // Kept in the order they were first asked for and let go in the reverse order.
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> states_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<UiSystem> ui_;

  std::vector<std::string> sceneNames_;
  std::vector<SceneBuilder> sceneBuilders_;
  std::string activeName_;
  int activeIndex_ = -1;
  int pendingLoad_ = -1;
  std::shared_ptr<LoadOperation> pendingOp_;

  std::uint64_t nextId_ = 1;
  std::uint64_t nextComponentId_ = 1;
  std::uint64_t nextSeq_ = 1;
  std::uint64_t nextRoutineId_ = 1;
  int building_ = 0;
  std::uint64_t scenesBuilt_ = 0;
  bool inRoutinePass_ = false;
  bool anyDestroyed_ = false;
  bool inFrame_ = false;
  double physicsAccumulator_ = 0;
  std::vector<std::unique_ptr<GameObject>> objects_;
  // What is live, by id (looked up only, never walked: no order comes from these).
  std::unordered_map<std::uint64_t, const GameObject*> liveObjects_;
  std::unordered_map<std::uint64_t, const Component*> liveComponents_;
  std::vector<Script*> scripts_;
  std::vector<Animator*> animators_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Look*> looks_;
  std::vector<Subsystem> subsystems_;
  std::vector<Invoke> invokes_;
  std::vector<Invoke> dueInvokes_;  // those running in this frame's pass, in order
  std::vector<RunningRoutine> routines_;
};

}  // namespace sky
