#include "engine/core/Engine.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/DataCheck.hpp"
#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/UiSystem.hpp"

namespace sky {

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      random_(config_.seed),
      store_(config_.store),
      resources_(std::make_unique<Resources>(*this, config_.assetDir)),
      physics_(std::make_unique<Physics>()),
      ui_(std::make_unique<UiSystem>(*this)) {
  time_.unscaledDeltaTime = kFrameSeconds;
  registerEngineSubsystems();
}

// Who keeps which components, in the order they hear of one. Each list keeps the order in which
// its components were added, and the frame walks them in that order: that is what makes runs
// repeat. The order of the subsystems themselves:
//   1. scripts     first, and this is the order that matters: a script added outside a scene
//                  build wakes at once, and what its awake() asks for (delayed calls, routines,
//                  new objects) must find it in the script list already
//   2. animators   advanced in phase 7, before particles and flashes
//   3. particles   moved in phase 7
//   4. looks       their hit flashes fade in phase 7
//   5. physics     colliders (numbered as they come: the number breaks ties between contacts)
//                  and bodies, for phase 4
//   6. interface   buttons in scene order (automation names count in it) and the sticks, for
//                  phase 1
// After the scripts the order follows the frame's phases only to read well: a component kind
// belongs to one list, so no result hangs on it. Removal (forget) tells them in the same order.
void Engine::registerEngineSubsystems() {
  registerSubsystem<Script>(
      "scripts",
      [this](Script& s) {
        scripts_.push_back(&s);
        GameObject& object = s.gameObject();
        if (!building_ && object.activeInHierarchy() && !object.destroyed_) {
          s.awoken_ = true;
          s.awake();
        }
      },
      [this](Script& s) { std::erase(scripts_, &s); });
  registerSubsystem<Animator>(
      "animators", [this](Animator& a) { animators_.push_back(&a); },
      [this](Animator& a) { std::erase(animators_, &a); });
  registerSubsystem<ParticleSystem>(
      "particles", [this](ParticleSystem& p) { particles_.push_back(&p); },
      [this](ParticleSystem& p) { std::erase(particles_, &p); });
  registerSubsystem<Look>(
      "looks", [this](Look& l) { looks_.push_back(&l); },
      [this](Look& l) { std::erase(looks_, &l); });
  registerSubsystem<Collider>(
      "physics: colliders", [this](Collider& c) { physics_->add(c); },
      [this](Collider& c) { physics_->remove(c); });
  registerSubsystem<Body>(
      "physics: bodies", [this](Body& b) { physics_->add(b); },
      [this](Body& b) { physics_->remove(b); });
  registerSubsystem<Button>(
      "interface: buttons", [this](Button& b) { ui_->add(b); },
      [this](Button& b) { ui_->remove(b); });
  registerSubsystem<VirtualJoystick>(
      "interface: sticks", [this](VirtualJoystick& j) { ui_->add(j); },
      [this](VirtualJoystick& j) { ui_->remove(j); });
}

Engine::~Engine() {
  // Routines and invokes refer to objects; drop them first. Nothing counts as live while the
  // objects go, so a handle looked at from a destructor finds nothing.
  routines_.clear();
  invokes_.clear();
  liveObjects_.clear();
  liveComponents_.clear();
  objects_.clear();
  while (!states_.empty()) states_.pop_back();
}

// ---------------------------------------------------------------- scenes

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
  if (sceneIndex(name) >= 0) {
    log_.error("scene '" + name + "' registered twice");
    return;
  }
  sceneNames_.push_back(name);
  sceneBuilders_.push_back(std::move(builder));
}

int Engine::sceneIndex(const std::string& name) const {
  auto it = std::find(sceneNames_.begin(), sceneNames_.end(), name);
  return it == sceneNames_.end() ? -1 : static_cast<int>(it - sceneNames_.begin());
}

std::string Engine::sceneName(int index) const {
  if (index < 0 || index >= static_cast<int>(sceneNames_.size())) return {};
  return sceneNames_[index];
}

bool Engine::loadScene(const std::string& name) {
  const int index = sceneIndex(name);
  if (index < 0) {
    log_.error("no scene named '" + name + "'");
    return false;
  }
  return loadScene(index);
}

bool Engine::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(sceneNames_.size())) {
    log_.error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingLoad_ = buildIndex;
  pendingOp_.reset();
  return true;
}

std::shared_ptr<LoadOperation> Engine::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<LoadOperation>();
  if (!loadScene(name)) {
    op->done_ = true;  // nothing to wait for
    return op;
  }
  pendingOp_ = op;
  return op;
}

bool Engine::switchSceneNow(const std::string& name) {
  const int index = sceneIndex(name);
  if (index < 0) {
    log_.error("no scene named '" + name + "'");
    return false;
  }
  buildScene(index);
  return true;
}

void Engine::applyPendingLoad() {
  if (pendingLoad_ < 0) return;
  const int index = std::exchange(pendingLoad_, -1);
  auto op = std::move(pendingOp_);
  buildScene(index);
  if (op) op->done_ = true;
}

void Engine::buildScene(int index) {
  // Everything of the old scene goes, except objects kept alive across loads.
  for (auto& o : objects_)
    if (!o->persistent_) destroy(*o);
  removeDestroyed();
  physicsAccumulator_ = 0;
  activeIndex_ = index;
  activeName_ = sceneNames_[index];
  ++scenesBuilt_;
  ++building_;
  sceneBuilders_[index](*this);
  --building_;
  // Awake in creation order once the whole scene stands, so scripts can find each other.
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent() && !o->persistent_) roots.push_back(o.get());
  for (auto* r : roots) awakeTree(*r);
}

// ---------------------------------------------------------------- objects

GameObject& Engine::create(const std::string& name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, nextId_++, name));
  GameObject& o = *objects_.back();
  liveObjects_[o.id_] = &o;
  if (parent) o.setParent(parent);
  return o;
}

GameObject* Engine::instantiate(const std::string& path, Vec3 position) {
  const auto* builder = resources_->templateBuilder(path);
  if (!builder) {
    log_.error("no template at '" + path + "'");
    return nullptr;
  }
  ++building_;
  GameObject& root = (*builder)(*this);
  --building_;
  root.transform.localPosition = position;
  root.transform.localEulerZ = 0;
  if (!building_) awakeTree(root);
  return &root;
}

void Engine::destroy(GameObject& object) {
  if (object.destroyed_) return;
  object.destroyed_ = true;
  object.active_ = false;
  anyDestroyed_ = true;
  for (auto* c : object.children_) destroy(*c);
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  object.persistent_ = true;
  for (auto* c : object.children_) dontDestroyOnLoad(*c);
}

GameObject* Engine::findWithTag(const std::string& tag) const {
  for (const auto& o : objects_)
    if (o->tag == tag && !o->destroyed_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag == tag && !o->destroyed_ && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

GameObject* Engine::find(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->name == name && !o->destroyed_ && o->activeInHierarchy()) return o.get();
  return nullptr;
}

bool Engine::sendMessage(GameObject& object, const std::string& method, const MethodArg& arg) {
  bool any = false;
  for (auto* s : object.getAll<Script>()) {
    if (const auto* e = s->methods().find(method)) {
      e->call(*s, arg);
      any = true;
    }
  }
  if (!any) log_.error("'" + object.name + "' has no script with an operation '" + method + "'");
  return any;
}

bool Engine::isLive(const GameObject* object, std::uint64_t id) const {
  auto it = liveObjects_.find(id);
  return object && it != liveObjects_.end() && it->second == object;
}

bool Engine::isLive(const Component* component, std::uint64_t id) const {
  auto it = liveComponents_.find(id);
  return component && it != liveComponents_.end() && it->second == component;
}

namespace detail {
bool isLiveIn(const Engine& engine, const GameObject* object, std::uint64_t id) {
  return engine.isLive(object, id);
}
bool isLiveIn(const Engine& engine, const Component* component, std::uint64_t id) {
  return engine.isLive(component, id);
}
}  // namespace detail

void Engine::onComponentAdded(GameObject&, Component& component) {
  component.id_ = nextComponentId_++;
  liveComponents_[component.id_] = &component;
  for (const auto& sub : subsystems_) sub.added(component);
}

void Engine::onActivated(GameObject& object) {
  if (!building_ && object.activeInHierarchy()) awakeTree(object);
}

void Engine::awakeTree(GameObject& root) {
  if (!root.activeInHierarchy() || root.destroyed_) return;
  for (auto* s : root.getAll<Script>()) {
    if (!s->awoken_) {
      s->awoken_ = true;
      s->awake();
    }
  }
  // Copy: awake() may create children.
  auto children = root.children_;
  for (auto* c : children) awakeTree(*c);
}

// ---------------------------------------------------------------- delayed calls and routines

void Engine::scheduleInvoke(Script& script, const std::string& method, float delay) {
  if (!script.methods().has(method)) {
    log_.error(std::string(script.className()) + " on '" + script.gameObject().name +
               "' has no operation '" + method + "' to call later");
    // Kept for check-data and tests; the line above already told the log.
    DataChecks::report(nullptr, {script.className(), method,
                                 "operation to call later that the "
                                 "class does not declare"});
    return;
  }
  invokes_.push_back(
      {&script.gameObject(), &script, method, time_.time + std::max(0.f, delay), nextSeq_++});
}

void Engine::cancelInvoke(Script& script, const std::string& method) {
  const auto matches = [&](const Invoke& i) {
    return i.script == &script && (method.empty() || i.method == method);
  };
  std::erase_if(invokes_, matches);
  // Calls already due in this frame's pass but not run yet are cancelled too.
  for (auto& i : dueInvokes_)
    if (matches(i)) i.cancelled = true;
}

bool Engine::isInvoking(const Script& script, const std::string& method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
    return i.script == &script && (method.empty() || i.method == method);
  });
}

void Engine::addRoutine(Script& script, Routine routine) {
  if (routine.done()) return;  // finished before its first wait
  RunningRoutine r{&script.gameObject(), &script, std::move(routine), 0, 0, nextRoutineId_++};
  scheduleRoutine(r);
  routines_.push_back(std::move(r));
}

void Engine::scheduleRoutine(RunningRoutine& r) {
  if (r.routine.promise().wait == Routine::promise_type::Wait::Seconds)
    r.due = time_.time + r.routine.promise().seconds, r.readyFrame = 0;
  else
    r.due = -1, r.readyFrame = inFrame_ ? time_.frameCount + 1 : time_.frameCount;
}

void Engine::stopRoutines(Script& script) {
  // Inside the routine pass the list must keep its shape (the pass walks it by position, and the
  // routine that asks may be one of those it stops): mark now, drop when the pass ends.
  if (inRoutinePass_) {
    for (auto& r : routines_)
      if (r.script == &script) r.stopped = true;
    return;
  }
  std::erase_if(routines_, [&](const RunningRoutine& r) { return r.script == &script; });
}

void Engine::runInvokesAndRoutines() {
  // Delayed calls due by now, earliest first, ties in the order they were asked for. They are
  // walked by position (a call may cancel a later one or ask for new ones, which go to invokes_).
  std::vector<Invoke>& due = dueInvokes_;
  due.clear();
  std::erase_if(invokes_, [&](const Invoke& i) {
    if (i.due > time_.time + 1e-9) return false;
    due.push_back(i);
    return true;
  });
  std::sort(due.begin(), due.end(), [](const Invoke& a, const Invoke& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (std::size_t k = 0; k < due.size(); ++k) {
    const Invoke& i = due[k];
    if (i.cancelled || i.object->destroyed_) continue;
    if (const auto* e = i.script->methods().find(i.method)) e->call(*i.script, {});
  }
  due.clear();

  // Routines: resume those whose wait is over. Routines started during this pass wait for the
  // next frame.
  inRoutinePass_ = true;
  const std::size_t count = routines_.size();
  for (std::size_t k = 0; k < count && k < routines_.size(); ++k) {
    RunningRoutine& r = routines_[k];
    if (r.stopped || r.object->destroyed_ || !r.object->activeInHierarchy() || r.routine.done())
      continue;
    const bool ready = r.due >= 0 ? r.due <= time_.time + 1e-9 : r.readyFrame <= time_.frameCount;
    if (!ready) continue;
    // Resuming may start new routines and reallocate the vector: take it out first, and find
    // its entry again by id afterwards.
    const std::uint64_t id = r.id;
    Routine running = std::move(r.routine);
    running.resume();
    auto again = k < routines_.size() && routines_[k].id == id
                     ? routines_.begin() + static_cast<std::ptrdiff_t>(k)
                     : std::find_if(routines_.begin(), routines_.end(),
                                    [id](const RunningRoutine& e) { return e.id == id; });
    // Stopped (or gone with its object) while it ran: it ends at the wait it reached.
    if (again == routines_.end() || again->stopped) continue;
    again->routine = std::move(running);
    if (!again->routine.done()) scheduleRoutine(*again);
  }
  inRoutinePass_ = false;
  std::erase_if(routines_, [](const RunningRoutine& r) {
    return r.stopped || r.routine.done() || r.object->destroyed_ || !r.object->activeInHierarchy();
  });
}

// ---------------------------------------------------------------- the frame

template <class Fn>
void Engine::forEachScript(Fn&& fn) {
  // Copy: scripts may create objects while they run. New scripts wait for the next frame.
  const std::vector<Script*> snapshot = scripts_;
  for (Script* s : snapshot) {
    GameObject& o = s->gameObject();
    if (o.destroyed_ || !s->enabled() || !s->started_ || !o.activeInHierarchy()) continue;
    fn(*s);
  }
}

void Engine::startPending() {
  const std::vector<Script*> snapshot = scripts_;
  for (Script* s : snapshot) {
    GameObject& o = s->gameObject();
    if (s->started_ || !s->awoken_ || o.destroyed_ || !s->enabled() || !o.activeInHierarchy())
      continue;
    s->started_ = true;
    s->start();
  }
}

void Engine::frame() {
  time_.deltaTime = kFrameSeconds * time_.timeScale;
  time_.unscaledDeltaTime = kFrameSeconds;
  inFrame_ = true;

  ui_->processInput();  // 1
  applyPendingLoad();   // 2
  startPending();       // 3

  physicsAccumulator_ += time_.deltaTime;  // 4
  while (physicsAccumulator_ >= kPhysicsStepSeconds - 1e-7) {
    physicsAccumulator_ -= kPhysicsStepSeconds;
    forEachScript([](Script& s) { s.fixedUpdate(); });
    physics_->step(kPhysicsStepSeconds);
  }

  forEachScript([](Script& s) { s.update(); });  // 5

  time_.time += time_.deltaTime;  // 6
  time_.unscaledTime += kFrameSeconds;
  runInvokesAndRoutines();

  {  // 7
    const auto animators = animators_;
    for (Animator* a : animators)
      if (!a->gameObject().destroyed_ && a->enabled() && a->gameObject().activeInHierarchy())
        a->advance(time_.deltaTime);
    for (ParticleSystem* p : particles_)
      if (!p->gameObject().destroyed_) p->simulate(time_.deltaTime);
    // Hit flashes fade on real time: a flash must end even while game time stands.
    for (Look* l : looks_)
      if (l->flash > 0) l->flash = std::max(0.f, l->flash - kFrameSeconds / Look::kFlashSeconds);
  }

  forEachScript([](Script& s) { s.lateUpdate(); });  // 8

  removeDestroyed();  // 9
  input_.endFrame();
  ++time_.frameCount;
  inFrame_ = false;
}

void Engine::forget(GameObject& object) {
  liveObjects_.erase(object.id_);
  for (const auto& c : object.components()) {
    liveComponents_.erase(c->id_);
    for (const auto& sub : subsystems_) sub.removed(*c);
  }
  std::erase_if(invokes_, [&](const Invoke& i) { return i.object == &object; });
  std::erase_if(routines_, [&](const RunningRoutine& r) { return r.object == &object; });
}

void Engine::removeDestroyed() {
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  for (auto& o : objects_) {
    if (!o->destroyed_) continue;
    forget(*o);
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& sib = o->parent_->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), o.get()), sib.end());
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

// ---------------------------------------------------------------- Script

namespace {
const MethodTable& emptyTable() {
  static const MethodTable table("Script");
  return table;
}
}  // namespace

const MethodTable& Script::methods() const {
  return emptyTable();
}
void Script::inspect(nlohmann::json&) const {}

bool Script::call(const std::string& method, const MethodArg& arg) {
  if (const auto* e = methods().find(method)) {
    e->call(*this, arg);
    return true;
  }
  engine().log().error(std::string(className()) + " has no operation '" + method + "'");
  return false;
}

void Script::invoke(const std::string& method, float delaySeconds) {
  engine().scheduleInvoke(*this, method, delaySeconds);
}
void Script::cancelInvoke(const std::string& method) {
  engine().cancelInvoke(*this, method);
}
bool Script::isInvoking(const std::string& method) const {
  return engine().isInvoking(*this, method);
}
void Script::startRoutine(Routine routine) {
  engine().addRoutine(*this, std::move(routine));
}
void Script::stopAllRoutines() {
  engine().stopRoutines(*this);
}

}  // namespace sky
