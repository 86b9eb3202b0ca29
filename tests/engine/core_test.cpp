// The engine semantics the game leans on: frame order, game time, delayed calls, routines,
// object life, scene switching and the random source.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/core/DataCheck.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace sky {
namespace {

// Drives a real Engine frame by frame and checks the order and timing the game relies on. Recorder
// scripts write their hooks and named calls through trace() into gTrace, which EngineTest points
// at its own log while a test runs; tests then search or compare that log, often clearing it first
// to drop the setup. A frame is 1/60 s and a physics step 0.02 s, and the frame counts in the
// tests are worked out from those two numbers. Random and DataChecks are tested at the end without
// an engine.
std::vector<std::string>* gTrace = nullptr;
void trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

// Records every hook and named call into the trace.
class Recorder : public Script {
  SKY_SCRIPT(Recorder)
 public:
  // Prefix of the trace entries. Scene builders set it right after add(), and entries such as
  // "b.awake" count on it being in place before awake() runs.
  std::string id = "r";
  void awake() override { trace(id + ".awake"); }
  void start() override { trace(id + ".start"); }
  void fixedUpdate() override { trace(id + ".fixed"); }
  void update() override { trace(id + ".update"); }
  void lateUpdate() override { trace(id + ".late"); }
  void onTriggerEnter(const Contact& c) override { trace(id + ".enter:" + c.otherTag); }
  void Ping() { trace(id + ".Ping"); }
  void Arg(int v) { trace(id + ".Arg" + std::to_string(v)); }
  // Lets one delayed call cancel another by name while the engine is working through the calls
  // that are due.
  void CancelPing() { cancelInvoke("Ping"); }
  // Reads id again after the wait, so it may be resumed only while its script exists. The
  // parameter s is copied into the coroutine's own frame and outlives the call.
  Routine waitSeconds(float s) {
    trace(id + ".routine-begin");
    co_await WaitSeconds{s};
    trace(id + ".routine-end");
  }
  Routine waitFrames(int n) {
    // Each pass gives up one frame. With n at 0 or below the loop is skipped and the routine ends
    // without waiting.
    for (int i = 0; i < n; ++i) co_await NextFrame{};
    trace(id + ".frames-done");
  }
  // Stops every routine of its script, itself included, after one frame.
  Routine stopAllAfterAFrame() {
    co_await NextFrame{};
    trace(id + ".stopping");
    // Called from inside one of the routines being stopped. This one runs on to the next co_await
    // and must not be resumed from there, so the last trace is never written.
    stopAllRoutines();
    co_await NextFrame{};
    trace(id + ".after-stop");
  }
};

// Lists the methods that can be called by name. invoke() and animation events find Ping, Arg and
// CancelPing here; a name that is not in the table is reported and not scheduled. The table is
// built once, on the first call.
const MethodTable& Recorder::methodTable() {
  static const MethodTable t = Methods<Recorder>("Recorder")
                                   .add("Ping", &Recorder::Ping)
                                   .add("Arg", &Recorder::Arg)
                                   .add("CancelPing", &Recorder::CancelPing)
                                   .build();
  return t;
}

struct EngineTest : ::testing::Test {
  // Declared before engine, which holds its address, so it is destroyed after the engine.
  MemoryStore store;
  Engine engine{{1, &store, SKY_ASSET_DIR}};
  std::vector<std::string> log;
  // Registration order gives the scene indexes: A is 0 and B is 1. A builds nothing, so tests
  // start with an empty object list, and switchSceneNow() makes it current without waiting for a
  // frame.
  void SetUp() override {
    gTrace = &log;
    engine.registerScene("A", [](Engine&) {});
    engine.registerScene("B", [](Engine& e) { e.create("inB").add<Recorder>().id = "b"; });
    engine.switchSceneNow("A");
  }
  // log is declared after engine and therefore destroyed before it. Clearing the pointer here
  // keeps a trace made while the engine shuts down from reaching a dead vector.
  void TearDown() override { gTrace = nullptr; }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }
  bool traced(const std::string& s) const {
    return std::find(log.begin(), log.end(), s) != log.end();
  }
  int count(const std::string& s) const {
    return static_cast<int>(std::count(log.begin(), log.end(), s));
  }
};

TEST_F(EngineTest, OneFrameRunsItsPhasesInOrder) {
  auto& o = engine.create("o");
  auto& r = o.add<Recorder>();
  // An animation event at the clip's start shows where animators run.
  std::string error;
  // The event time of 0.02 s lies between the first frame's 0.0167 s and the second frame's 0.0333
  // s, so Arg(7) fires in the frame being traced and not in the setup frame.
  auto c = parseAnimatorController(
      R"({"states":[{"name":"S","length":10,"events":[{"time":0.02,"method":"Arg","int":7}]}]})",
      "test.json", error);
  ASSERT_TRUE(c) << error;
  ASSERT_TRUE(o.add<Animator>().setController(c));
  engine.frame();  // start; 1/60 s is not yet a physics step
  // A delay of 0 still waits for the delayed-call phase of the next frame. If it ran inside
  // invoke(), the clear below would wipe it and the comparison would fail.
  r.invoke("Ping", 0);
  r.startRoutine(r.waitFrames(1));
  log.clear();
  engine.frame();  // 2/60 s: one physics step
  // Read as phases: physics, update, delayed calls, routines, animators, late update. The whole
  // vector is compared, so an extra or repeated call fails as well.
  EXPECT_EQ(log, (std::vector<std::string>{"r.fixed", "r.update", "r.Ping", "r.frames-done",
                                           "r.Arg7", "r.late"}));
}

TEST_F(EngineTest, AwakeWhenBuiltStartBeforeFirstUpdateAndInactiveObjectsWait) {
  engine.registerScene("C", [](Engine& e) {
    e.create("one").add<Recorder>().id = "1";
    auto& hidden = e.create("two");
    hidden.add<Recorder>().id = "2";
    // Switched off before the builder returns, so awake() is held back although the script is
    // already added.
    hidden.setActive(false);
  });
  engine.switchSceneNow("C");
  EXPECT_EQ(log, (std::vector<std::string>{"1.awake"}));
  engine.frame();
  EXPECT_EQ(log[1], "1.start");
  for (const auto& o : engine.objects())
    if (o->name == "two") o->setActive(true);
  // Activation runs awake() inside setActive(), while start() waits for the next frame.
  EXPECT_TRUE(traced("2.awake"));
  EXPECT_FALSE(traced("2.start"));
  engine.frame();
  EXPECT_TRUE(traced("2.start"));
}

TEST_F(EngineTest, PhysicsStepsFollowScaledTime) {
  engine.create("o").add<Recorder>();
  frames(60);  // one second: fifty steps of 0.02 s
  EXPECT_EQ(count("r.fixed"), 50);
  log.clear();
  // The step keeps its length and the number of steps grows: 60 frames now cover 2 s of game time,
  // and 2 / 0.02 = 100.
  engine.time().timeScale = 2;
  frames(60);
  EXPECT_EQ(count("r.fixed"), 100);
  log.clear();
  engine.time().timeScale = 0;
  frames(60);
  EXPECT_EQ(count("r.fixed"), 0);
  // update() goes on once per frame with the clock stopped; it is the physics steps that cease.
  EXPECT_EQ(count("r.update"), 60);
}

TEST_F(EngineTest, DelayedCallsRunOnGameTimeAndHoldWhileTimeStands) {
  auto& r = engine.create("o").add<Recorder>();
  engine.frame();
  r.invoke("Ping", 1.0f);
  // 59/60 s falls short of the 1 s delay. The single frame after the clock restarts supplies the
  // rest, which works only if the 600 stopped frames count for nothing.
  frames(59);
  EXPECT_FALSE(traced("r.Ping"));
  engine.time().timeScale = 0;
  frames(600);
  EXPECT_FALSE(traced("r.Ping")) << "a stopped clock must hold delayed calls";
  EXPECT_TRUE(r.isInvoking("Ping"));
  engine.time().timeScale = 1;
  engine.frame();
  EXPECT_EQ(count("r.Ping"), 1);
  EXPECT_FALSE(r.isInvoking("Ping"));
}

TEST_F(EngineTest, DelayedCallsCancelAndDieWithTheirObject) {
  auto& o = engine.create("o");
  auto& r = o.add<Recorder>();
  r.invoke("Ping", 0.1f);
  r.invoke("Ping", 0.2f);
  // Cancels by name, so both pending calls go, not just the earlier one.
  r.cancelInvoke("Ping");
  auto& o2 = engine.create("o2");
  auto& r2 = o2.add<Recorder>();
  r2.id = "r2";
  r2.invoke("Ping", 0.1f);
  engine.destroy(o2);
  // Half a second, well past the longest delay of 0.2 s.
  frames(30);
  EXPECT_FALSE(traced("r.Ping"));
  EXPECT_FALSE(traced("r2.Ping"));
  // The calls have to leave the queue; being skipped when due would not be enough.
  EXPECT_EQ(engine.pendingInvokeCount(), 0);
}

TEST_F(EngineTest, ADelayedCallCancelledByOneDueInTheSameFrameDoesNotRun) {
  auto& r = engine.create("o").add<Recorder>();
  r.invoke("CancelPing", 0.1f);
  // Due at the same moment as CancelPing but scheduled after it. The engine therefore has to
  // notice the cancellation between two calls of one pass.
  r.invoke("Ping", 0.1f);
  r.invoke("Arg", 0.1f);  // not cancelled: still runs
  frames(10);
  EXPECT_FALSE(traced("r.Ping"));
  // invoke() takes no argument for the method, and an int parameter then receives 0.
  EXPECT_TRUE(traced("r.Arg0"));
}

TEST_F(EngineTest, UnknownDelayedCallIsReportedNotScheduled) {
  auto& r = engine.create("o").add<Recorder>();
  // The problem list is static and shared by the tests in this program, so it is emptied before
  // the count and again afterwards.
  DataChecks::clear();
  r.invoke("NoSuchThing", 0.5f);
  EXPECT_EQ(engine.pendingInvokeCount(), 0);
  EXPECT_TRUE(engine.log().contains("NoSuchThing"));
  EXPECT_TRUE(engine.log().contains("Recorder"));
  ASSERT_EQ(DataChecks::problems().size(), 1u);
  // For a script the class name stands where a data problem has its file.
  EXPECT_EQ(DataChecks::problems()[0].file, "Recorder");
  EXPECT_EQ(DataChecks::problems()[0].name, "NoSuchThing");
  DataChecks::clear();
}

TEST_F(EngineTest, RoutinesWaitGameSecondsAndFrames) {
  auto& r = engine.create("o").add<Recorder>();
  engine.frame();
  r.startRoutine(r.waitSeconds(0.5f));
  EXPECT_TRUE(traced("r.routine-begin")) << "a routine runs to its first wait at once";
  // 29 frames are 0.483 s, one short of the 0.5 s wait. The hundred stopped frames add nothing,
  // and the last frame of the test completes it.
  frames(29);
  EXPECT_FALSE(traced("r.routine-end"));
  engine.time().timeScale = 0;
  frames(100);
  EXPECT_FALSE(traced("r.routine-end"));
  // Frame waits count frames, not time, so the loading poll keeps going whatever the clock.
  r.startRoutine(r.waitFrames(3));
  frames(3);
  EXPECT_TRUE(traced("r.frames-done"));
  engine.time().timeScale = 1;
  engine.frame();
  EXPECT_TRUE(traced("r.routine-end"));
}

TEST_F(EngineTest, RoutinesStopWithTheirObject) {
  auto& o = engine.create("o");
  auto& r = o.add<Recorder>();
  r.startRoutine(r.waitFrames(5));
  engine.frame();
  // Four of the five waits are still to come. Deactivation has to end the routine for good, since
  // the frames after reactivation would be enough to finish a paused one.
  o.setActive(false);
  frames(10);
  o.setActive(true);
  frames(10);
  EXPECT_FALSE(traced("r.frames-done"));
}

TEST_F(EngineTest, ARoutineStoppingItsScriptsRoutinesLeavesOtherScriptsRoutinesAlone) {
  // The stopping routine sits before the others in the routine list, so stopping shifts them
  // while the routine pass is on them.
  auto& a = engine.create("a").add<Recorder>();
  a.id = "a";
  auto& b = engine.create("b").add<Recorder>();
  b.id = "b";
  // Stops in the first frame, when a's second routine and b's routine are both partway through
  // their waits.
  a.startRoutine(a.stopAllAfterAFrame());
  a.startRoutine(a.waitFrames(4));
  b.startRoutine(b.waitFrames(3));
  frames(8);
  EXPECT_TRUE(traced("a.stopping"));
  EXPECT_FALSE(traced("a.after-stop")) << "a stopped routine does not go on";
  EXPECT_FALSE(traced("a.frames-done"));
  EXPECT_EQ(count("b.frames-done"), 1) << "another script's routine runs to its end";
  // Starting again after the stop works as usual.
  a.startRoutine(a.waitFrames(1));
  frames(2);
  EXPECT_TRUE(traced("a.frames-done"));
}

TEST_F(EngineTest, DestroyedObjectsGoAtTheEndOfTheFrameWithTheirChildren) {
  auto& parent = engine.create("parent");
  auto& child = engine.create("child", &parent);
  child.add<Recorder>();
  engine.frame();
  engine.destroy(parent);
  // destroy() marks the children and hides them from find() at once; the objects themselves are
  // removed when the frame ends.
  EXPECT_TRUE(child.destroyed());
  EXPECT_EQ(engine.find("child"), nullptr);
  // Drops what the script traced before it was destroyed, so an update found below can only come
  // from the next frame.
  log.clear();
  engine.frame();
  EXPECT_FALSE(traced("r.update"));
  EXPECT_EQ(engine.objects().size(), 0u);
}

TEST_F(EngineTest, ObjectsAndComponentsAreLiveByIdAndAddressUntilTheyGo) {
  // (Recorder's own `id` is its trace name; the component id is Component::id.)
  auto& o = engine.create("o");
  auto& r = o.add<Recorder>();
  auto& other = engine.create("other");
  auto& r2 = other.add<Recorder>();
  EXPECT_NE(o.id(), other.id());
  EXPECT_NE(r.Component::id(), r2.Component::id());
  EXPECT_TRUE(engine.isLive(&o, o.id()));
  EXPECT_TRUE(engine.isLive(&r, r.Component::id()));
  EXPECT_FALSE(engine.isLive(&r, r2.Component::id())) << "an id belongs to one address";
  // The cast says that a component is meant; isLive() is asked about game objects as well, and a
  // bare nullptr would not tell which.
  EXPECT_FALSE(engine.isLive(static_cast<Component*>(nullptr), r.Component::id()));
  // Ids and addresses are copied out while the objects exist. After the next frame o and r must
  // not be used, and the old pointers serve only as values to look up.
  const std::uint64_t objectId = o.id(), scriptId = r.Component::id();
  const GameObject* objectAt = &o;
  const Component* scriptAt = &r;
  engine.destroy(o);
  EXPECT_TRUE(engine.isLive(scriptAt, scriptId)) << "live until the end of the frame";
  engine.frame();
  EXPECT_FALSE(engine.isLive(objectAt, objectId));
  EXPECT_FALSE(engine.isLive(scriptAt, scriptId));
  // Ids are never given again, whatever address the next one gets.
  auto& next = engine.create("next").add<Recorder>();
  EXPECT_GT(next.Component::id(), r2.Component::id());
  EXPECT_TRUE(engine.isLive(&r2, r2.Component::id()));
}

TEST_F(EngineTest, WeakRefsGiveTheirTargetUntilItGoes) {
  auto& partner = engine.create("partner");
  auto& script = partner.add<Recorder>();
  WeakRef<GameObject> object = &partner;
  WeakRef<Recorder> typed = &script;
  WeakRef<Script> base;
  // empty() tells whether a target was ever set, get() whether it can be reached now. Once the
  // target is gone get() gives null while empty() stays false until reset().
  EXPECT_TRUE(base.empty());
  EXPECT_EQ(base.get(), nullptr);
  // Takes a Recorder pointer into a reference to its base class; the target is still found by
  // identity, as the comparison below shows.
  base = &script;
  EXPECT_EQ(object.get(), &partner);
  EXPECT_EQ(typed.get(), &script);
  EXPECT_EQ(typed->id, "r") << "reaches the target's members";
  EXPECT_EQ(base.get(), &script);
  EXPECT_TRUE(base == WeakRef<Script>(&script));
  engine.destroy(partner);
  EXPECT_EQ(typed.get(), &script) << "still there for the rest of the frame";
  engine.frame();
  EXPECT_EQ(object.get(), nullptr);
  EXPECT_EQ(typed.get(), nullptr);
  EXPECT_FALSE(base);
  EXPECT_FALSE(base.empty()) << "it had a target; it has gone";
  base.reset();
  EXPECT_TRUE(base.empty());
  // A component not yet on an object has no id to hold.
  Recorder loose;
  EXPECT_TRUE(WeakRef<Recorder>(&loose).empty());
}

TEST_F(EngineTest, WeakRefsLetGoOfTheOldSceneAndKeepPersistentObjects) {
  auto& keeper = engine.create("keeper");
  engine.dontDestroyOnLoad(keeper);
  WeakRef<Recorder> kept = &keeper.add<Recorder>();
  WeakRef<Recorder> gone = &engine.create("goner").add<Recorder>();
  // Only queues the switch. The frame after it replaces the scene and removes the objects not
  // marked as persistent.
  engine.loadScene("B");
  engine.frame();
  EXPECT_NE(kept.get(), nullptr);
  EXPECT_EQ(gone.get(), nullptr);
}

TEST_F(EngineTest, SceneLoadsSwitchNextFrameAndKeepPersistentObjects) {
  auto& keeper = engine.create("keeper");
  engine.dontDestroyOnLoad(keeper);
  engine.create("goner");
  auto op = engine.loadSceneAsync("B");
  EXPECT_EQ(engine.activeSceneName(), "A") << "the switch waits for the next frame";
  EXPECT_FALSE(op->isDone());
  engine.frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine.activeSceneName(), "B");
  // B was registered second in SetUp, which makes its index 1.
  EXPECT_EQ(engine.activeSceneIndex(), 1);
  EXPECT_NE(engine.find("keeper"), nullptr);
  EXPECT_EQ(engine.find("goner"), nullptr);
  EXPECT_TRUE(traced("b.awake"));
  EXPECT_TRUE(traced("b.start")) << "the new scene starts in the frame it arrives";
  EXPECT_FALSE(engine.loadScene("Nowhere"));
  // Two scenes are registered, so 7 is out of range and the load is refused with false, as an
  // unknown name is.
  EXPECT_FALSE(engine.loadScene(7));
}

// Every scene built is counted, the same one again too, however many objects are kept across
// loads (they stay first among the objects, so the first object does not tell a new scene).
TEST_F(EngineTest, EverySceneBuiltIsCountedWithObjectsKeptAcrossLoads) {
  auto& keeper = engine.create("keeper");
  engine.dontDestroyOnLoad(keeper);
  const std::uint64_t before = engine.scenesBuilt();
  std::uint64_t built = before;
  for (const char* next : {"B", "B", "A"}) {
    ASSERT_TRUE(engine.loadScene(next));
    EXPECT_EQ(engine.scenesBuilt(), built) << "counted when built, in the next frame";
    engine.frame();
    EXPECT_EQ(engine.scenesBuilt(), ++built) << next;
    EXPECT_EQ(engine.objects().front()->id(), keeper.id());
  }
  EXPECT_EQ(engine.scenesBuilt(), before + 3);
  ASSERT_TRUE(engine.switchSceneNow("B"));
  EXPECT_EQ(engine.scenesBuilt(), before + 4);
}

TEST_F(EngineTest, ASubsystemHearsOfItsKindOfComponentComingAndGoing) {
  std::vector<std::string> heard;
  // The first callback hears a Look being added, the second one going. The template argument picks
  // the kind, and both calls get the component while its object can still be named.
  engine.registerSubsystem<Look>(
      "test looks", [&](Look& l) { heard.push_back("+" + l.gameObject().name); },
      [&](Look& l) { heard.push_back("-" + l.gameObject().name); });
  auto& a = engine.create("a");
  a.add<Look>();
  a.add<Recorder>();  // another kind: not heard
  engine.create("b").add<Look>();
  engine.destroy(a);
  engine.frame();
  // b is still in the scene, so there is no "-b" yet.
  EXPECT_EQ(heard, (std::vector<std::string>{"+a", "+b", "-a"}));
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
  auto& p = engine.create("p");
  p.transform.localPosition = {10, 0, 0};
  p.transform.localScale = {2, 2, 1};
  p.transform.localEulerZ = 90;
  auto& c = engine.create("c", &p);
  c.transform.localPosition = {1, 0, 0};
  // Scale, then rotation, then offset: (1, 0) doubled is (2, 0), turned by 90 degrees is (0, 2),
  // and moved by 10 along x is (10, 2).
  const Vec3 w = c.position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // Takes a world position, so the parent's transform has to be undone: the local position becomes
  // about (0, 5, 0), which maps back to the origin.
  c.setPosition({0, 0, 0});
  EXPECT_NEAR(c.position().x, 0, 1e-4);
  EXPECT_NEAR(c.position().y, 0, 1e-4);
  EXPECT_EQ(p.child(0), &c);
  // An index past the last child gives null.
  EXPECT_EQ(p.child(1), nullptr);
}

TEST_F(EngineTest, HitFlashesFadeOnRealTimeEvenWhileTimeStands) {
  auto& look = engine.create("fighter").add<Look>();
  look.flash = 1;
  engine.time().timeScale = 0;
  // Three frames are 0.05 s of real time, a third of the 0.15 s fade, so the value is strictly
  // between 0 and 1.
  frames(3);
  EXPECT_GT(look.flash, 0.f);
  EXPECT_LT(look.flash, 1.f);
  frames(10);  // 13 frames > 0.15 s
  // Compared exactly: the fade has to stop at 0 and not run below it.
  EXPECT_EQ(look.flash, 0.f);
}

TEST(RandomTest, InclusiveRangesAndRepeatableSequences) {
  // The same seed keeps the two in step only while every draw from a is matched by the same draw
  // from b, in the same order.
  Random a(42), b(42);
  bool low = false, high = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.rangeInt(1, 3);
    ASSERT_EQ(v, b.rangeInt(1, 3));
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    low |= v == 1;
    high |= v == 3;
    const float f = a.rangeFloat(-2, 2);
    ASSERT_EQ(f, b.rangeFloat(-2, 2));
    ASSERT_GE(f, -2);
    ASSERT_LE(f, 2);
    const Vec3 p = a.insideUnitSphere();
    ASSERT_EQ(p, b.insideUnitSphere());
    // A point on the surface may come out slightly longer than 1 through float rounding.
    ASSERT_LE(p.length(), 1.0001f);
  }
  // With three possible values and 2000 draws, an end that never appears means the range leaves it
  // out.
  EXPECT_TRUE(low && high);
  EXPECT_EQ(Random(7).rangeInt(5, 5), 5);
  EXPECT_NE(Random(1).next(), Random(2).next());
}

TEST(DataChecksTest, NamesFileAndNameOnceAndLogsIt) {
  DataChecks::clear();
  Log log;
  DataChecks::report(&log, {"anim/Boss.json", "isAtack", "unknown animator parameter"});
  // The same file and name again: neither listed nor logged a second time, hence one error in the
  // log.
  DataChecks::report(&log, {"anim/Boss.json", "isAtack", "unknown animator parameter"});
  // Another file makes it a new problem even though the name is the same. With no log given it is
  // still recorded.
  DataChecks::report(nullptr, {"anim/Player.json", "isAtack", "unknown animator parameter"});
  ASSERT_EQ(DataChecks::problems().size(), 2u);
  EXPECT_EQ(log.errorCount(), 1);
  EXPECT_TRUE(log.contains("anim/Boss.json: unknown animator parameter 'isAtack'"));
  DataChecks::clear();
  EXPECT_TRUE(DataChecks::problems().empty());
}

// What the game keeps across scenes belongs to one engine: made once on first use, kept through
// scene switches, not seen by another engine, and let go with its engine last made first.
TEST_F(EngineTest, GameStateIsOnePerEngineKeptAcrossScenesAndLetGoInReverse) {
  static std::vector<std::string> gone;
  struct Choice {
    int level = 0;
  };
  struct Tracked {
    std::string name = "first";
    ~Tracked() { gone.push_back(name); }
  };
  struct Later {
    ~Later() { gone.push_back("later"); }
  };
  gone.clear();
  engine.state<Choice>().level = 7;
  engine.registerScene("A", [](Engine&) {});
  engine.switchSceneNow("A");
  EXPECT_EQ(engine.state<Choice>().level, 7);
  EXPECT_EQ(&engine.state<Choice>(), &engine.state<Choice>());

  MemoryStore otherStore;
  {
    Engine other{{2, &otherStore, SKY_ASSET_DIR}};
    EXPECT_EQ(other.state<Choice>().level, 0);
    other.state<Tracked>();
    other.state<Later>();
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"later", "first"}));
  EXPECT_EQ(engine.state<Choice>().level, 7);
}

}  // namespace
}  // namespace sky
