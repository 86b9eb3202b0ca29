// Trigger contacts and data-driven animation state machines.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/DataCheck.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace sky {
namespace {

// Plays trigger contacts, moving bodies and animator controllers through a real Engine. Hurtbox is
// the listener: contacts add the other collider's tag to hits, and animation events, called by
// name through its method table, add to calls. World supplies the engine, AnimatorTest adds a
// fighter with a "Fist" child and loads kController, and AnimatorNames also empties the shared
// DataChecks list around each test. Controllers start as JSON text, are parsed by
// parseAnimatorController() and then checked against the object by setController(), so the
// object's script and children have to be in place before that call.
class Hurtbox : public Script {
  SKY_SCRIPT(Hurtbox)
 public:
  std::vector<std::string> hits;
  std::vector<std::string> calls;
  void onTriggerEnter(const Contact& c) override { hits.push_back(c.otherTag); }
  void Hit() { calls.push_back("Hit"); }
  // Takes the "int" value of the animation event that calls it; 2 becomes "Step2".
  void Step(int n) { calls.push_back("Step" + std::to_string(n)); }
  void Swap() { calls.push_back("Swap"); }
};

// The names that clip events may call on this script. The first call builds the table and also
// makes the class known by name, which checkControllerEvents() needs to resolve a file's "scripts"
// list.
const MethodTable& Hurtbox::methodTable() {
  static const MethodTable t = Methods<Hurtbox>("Hurtbox")
                                   .add("Hit", &Hurtbox::Hit)
                                   .add("Step", &Hurtbox::Step)
                                   .add("Swap", &Hurtbox::Swap)
                                   .build();
  return t;
}

struct World : ::testing::Test {
  // Comes before engine, which is given its address, so the store outlives the engine.
  MemoryStore store;
  Engine engine{{1, &store, SKY_ASSET_DIR}};
  void steps(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame();
  }
};

TEST_F(World, ContactBeginsOnceWhileOverlappingAndAgainAfterParting) {
  auto& target = engine.create("target");
  // The numbers are full width and height, so this box reaches 0.5 to each side of its centre.
  target.add<Collider>(Collider::box({1, 1}));
  auto& hurt = target.add<Hurtbox>();
  auto& blade = engine.create("blade");
  blade.tag = "Player_Attack";
  blade.add<Collider>(Collider::circle(0.3f));
  blade.transform.localPosition = {5, 0, 0};
  steps(3);
  EXPECT_TRUE(hurt.hits.empty());
  blade.transform.localPosition = {0.6f, 0, 0};  // circle reaches the box edge at 0.5
  // Ten frames hold about eight physics steps, all with the two overlapping, yet one hit is
  // expected: only the beginning of a contact is told.
  steps(10);
  EXPECT_EQ(hurt.hits, std::vector<std::string>{"Player_Attack"});
  blade.transform.localPosition = {5, 0, 0};
  // Parting has to be seen by a physics step before a new contact can begin. Three frames are 0.05
  // s, enough for at least two steps of 0.02 s.
  steps(3);
  blade.transform.localPosition = {0, 0, 0};
  steps(3);
  EXPECT_EQ(hurt.hits.size(), 2u);
}

TEST_F(World, ColliderSwitchedOnWhileOverlappingBeginsAContact) {
  auto& target = engine.create("target");
  target.add<Collider>(Collider::box({2, 2}));
  auto& hurt = target.add<Hurtbox>();
  auto& hitbox = engine.create("hitbox");
  hitbox.tag = "Boss_Skill_1";
  hitbox.add<Collider>(Collider::box({1, 1}));
  steps(3);
  // Both objects stand at the origin, so the overlap exists from the first step and counts as a
  // beginning.
  ASSERT_EQ(hurt.hits.size(), 1u);
  // Nothing moves from here on; the contact ends and begins again purely through switching. The
  // steps in between let the engine notice that it ended.
  hitbox.setActive(false);
  steps(3);
  hitbox.setActive(true);
  steps(3);
  EXPECT_EQ(hurt.hits.size(), 2u);
  // Switching off the collider alone, with its object still active, has to end the contact in the
  // same way.
  hitbox.get<Collider>()->setEnabled(false);
  steps(3);
  hitbox.get<Collider>()->setEnabled(true);
  steps(3);
  EXPECT_EQ(hurt.hits.size(), 3u);
}

// Layers: a hit-box meets only what its mask names, and a collider outside its mask is not
// even told of it; the pairs found do not depend on how the colliders crowd the arena (all in
// one band of y as side-on, all in one band of x, scattered).
TEST(Contacts, FollowLayersWhereverTheCollidersStand) {
  // Single bits, so that a mask can combine several layers; a collider has one layer and a mask of
  // those it meets.
  constexpr std::uint32_t kBossHurt = 2, kPlayerHurt = 4, kPlayerHit = 8;
  struct Layout {
    const char* name;
    Vec2 step;  // from one pair to the next
  };
  // Each step moves the next pair by at least 2.5 along one axis while the colliders are at most 1
  // wide, so neighbouring pairs never touch and each hit comes from within a pair.
  for (const Layout layout :
       {Layout{"row", {3, 0}}, Layout{"column", {0, 3}}, Layout{"diagonal", {2.5f, 1.7f}}}) {
    SCOPED_TRACE(layout.name);
    MemoryStore store;
    // A new engine for each layout, so no colliders or contacts carry over from the one before.
    // The Hurtbox pointers below are owned by it and are used only inside this pass.
    Engine engine{{1, &store, SKY_ASSET_DIR}};
    std::vector<Hurtbox*> bosses, players;
    for (int i = 0; i < 12; ++i) {
      const Vec3 at{layout.step.x * static_cast<float>(i), layout.step.y * static_cast<float>(i),
                    0};
      auto& boss = engine.create("boss");
      boss.tag = "Boss_Collider";
      boss.transform.localPosition = at;
      auto& bc = boss.add<Collider>(Collider::box({1, 1}));
      // The hurt-boxes set a layer and keep the default mask, which lets boss and player meet each
      // other.
      bc.layer = kBossHurt;
      bosses.push_back(&boss.add<Hurtbox>());
      auto& player = engine.create("player");
      player.tag = "Player_Collider";
      player.transform.localPosition = at;
      auto& pc = player.add<Collider>(Collider::box({1, 1}));
      pc.layer = kPlayerHurt;
      players.push_back(&player.add<Hurtbox>());
      auto& blade = engine.create("blade");
      blade.tag = "Player_Attack";
      blade.transform.localPosition = at;
      auto& hc = blade.add<Collider>(Collider::circle(0.4f));
      // The blade's mask alone settles its meeting with the player: the player's own mask is left
      // as it is, and still neither side is told.
      hc.layer = kPlayerHit;
      hc.mask = kBossHurt;  // the fighter's own hurt-box never sees its blade
    }
    for (int f = 0; f < 3; ++f) engine.frame();
    for (int i = 0; i < 12; ++i) {
      // Order counts here. The player is created before the blade, and its contact is expected
      // first in all three layouts.
      EXPECT_EQ(bosses[i]->hits, (std::vector<std::string>{"Player_Collider", "Player_Attack"}))
          << "pair " << i;
      EXPECT_EQ(players[i]->hits, std::vector<std::string>{"Boss_Collider"}) << "pair " << i;
    }
  }
}

TEST_F(World, BodiesMoveByVelocityOnPhysicsSteps) {
  auto& o = engine.create("ball");
  o.add<Body>().velocity = {10, -5};
  // Fifty steps of 0.02 s make 1 s, so the ball ends one second's velocity away, at (10, -5). The
  // y value also shows that nothing else pulls it down.
  steps(60);  // fifty 0.02 s steps
  EXPECT_NEAR(o.position().x, 10, 1e-3);
  EXPECT_NEAR(o.position().y, -5, 1e-3);
  engine.time().timeScale = 0;
  steps(60);
  EXPECT_NEAR(o.position().x, 10, 1e-3);
}

// A small state machine: Idle loops; trigger "Attack" (from any state) plays Attack, which
// fires its events, switches its hit-box on inside a window and returns to Idle at its end;
// int "Run" > 0 leads from Idle to Run.
constexpr const char* kController = R"({
  "parameters": [{"name":"Attack","type":"trigger"}, {"name":"Run","type":"int"},
                 {"name":"Guard","type":"bool"}],
  "entry": "Idle",
  "scripts": ["Hurtbox"],
  "states": [
    {"name":"Idle","length":0.5,"loop":true},
    {"name":"Run","length":0.4,"loop":true},
    {"name":"Guard","length":1},
    {"name":"Attack","length":0.3,
     "events":[{"time":0.25,"method":"Step","int":2},{"time":0.05,"method":"Hit"}],
     "hitboxes":[{"child":"Fist","from":0.1,"to":0.2}]}
  ],
  "transitions": [
    {"from":"Any","to":"Attack","conditions":[{"param":"Attack"}]},
    {"from":"Attack","to":"Idle","atEnd":true},
    {"from":"Idle","to":"Run","conditions":[{"param":"Run","op":"greater","value":0}]},
    {"from":"Run","to":"Idle","conditions":[{"param":"Run","op":"equals","value":0}]},
    {"from":"Any","to":"Guard","conditions":[{"param":"Guard","op":"true"}]}
  ]
})";

// Gives each test a fighter already playing kController. The pointers belong to engine and are
// valid as long as the fighter is not destroyed.
struct AnimatorTest : World {
  GameObject* fighter = nullptr;
  GameObject* fist = nullptr;
  Hurtbox* script = nullptr;
  Animator* anim = nullptr;
  void SetUp() override {
    fighter = &engine.create("fighter");
    script = &fighter->add<Hurtbox>();
    // Made before the controller is set, because hit-box windows find their child by name and a
    // missing one is reported.
    fist = &engine.create("Fist", fighter);
    anim = &fighter->add<Animator>();
    std::string error;
    auto c = parseAnimatorController(kController, "fighter.json", error);
    // A fatal failure in SetUp() keeps the test body from running, so no test goes on with a
    // missing controller.
    ASSERT_TRUE(c) << error;
    ASSERT_TRUE(anim->setController(c));
  }
};

TEST_F(AnimatorTest, TriggerPlaysClipEventsInTimeOrderAndReturnsAtClipEnd) {
  steps(2);
  EXPECT_EQ(anim->stateName(), "Idle");
  EXPECT_FALSE(fist->activeSelf()) << "hit-boxes are off outside their window";
  anim->setTrigger("Attack");
  // One frame is enough: the trigger is read and the transition taken in the same frame.
  engine.frame();
  EXPECT_EQ(anim->stateName(), "Attack");
  bool fistSeenOn = false;
  // Attack lasts 0.3 s, about 18 frames; the limit of 30 ends the loop if the state never returns
  // to Idle.
  for (int i = 0; i < 30 && anim->stateName() != "Idle"; ++i) {
    engine.frame();
    // The window from 0.1 to 0.2 s is about six frames wide, so looking once per frame cannot miss
    // it.
    if (anim->stateName() == "Attack" && fist->activeSelf()) fistSeenOn = true;
  }
  EXPECT_TRUE(fistSeenOn);
  EXPECT_EQ(anim->stateName(), "Idle");
  // The controller lists Step at 0.25 s ahead of Hit at 0.05 s, so this order shows that events go
  // by time and not by their place in the file. Each one fires once.
  EXPECT_EQ(script->calls, (std::vector<std::string>{"Hit", "Step2"}));
  EXPECT_FALSE(anim->triggerSet("Attack")) << "a transition consumes its trigger";
  EXPECT_FALSE(fist->activeSelf());
}

TEST_F(AnimatorTest, ConditionsOnIntAndBoolAndTimeStandingStill) {
  anim->setInteger("Run", 1);
  steps(1);
  EXPECT_EQ(anim->stateName(), "Run");
  // Back to 0 meets the "equals" condition of the transition from Run to Idle.
  anim->setInteger("Run", 0);
  steps(1);
  EXPECT_EQ(anim->stateName(), "Idle");
  // This transition starts from "Any", which could include Guard itself. With the bool still true,
  // the state must not be entered again, or its time would keep falling back to the start.
  anim->setBool("Guard", true);
  steps(1);
  EXPECT_EQ(anim->stateName(), "Guard");
  const float t = anim->stateTime();
  steps(5);
  EXPECT_GT(anim->stateTime(), t) << "a held bool does not restart its state every frame";
  engine.time().timeScale = 0;
  const float held = anim->stateTime();
  // With the clock running this would lead to Attack at once. While time stands, the animator
  // neither advances the clip nor takes a transition.
  anim->setTrigger("Attack");
  steps(10);
  EXPECT_EQ(anim->stateTime(), held);
  EXPECT_EQ(anim->stateName(), "Guard");
}

TEST_F(AnimatorTest, ReplacingTheSetKeepsParameterValues) {
  // No frame runs before the set is replaced, so the old controller never acts on the value.
  anim->setInteger("Run", 3);
  anim->setBool("Guard", false);
  std::string error;
  // Names no "entry", so it begins in its first state, Stand. Its condition can be met only by the
  // 3 set under the old controller, since nothing sets Run afterwards.
  auto other = parseAnimatorController(
      R"({"parameters":[{"name":"Run","type":"int"}],
          "states":[{"name":"Stand","length":1,"loop":true},{"name":"Sprint","length":1,"loop":true}],
          "transitions":[{"from":"Stand","to":"Sprint","conditions":[{"param":"Run","op":"greater","value":2}]}]})",
      "other.json", error);
  ASSERT_TRUE(other) << error;
  ASSERT_TRUE(anim->setController(other));
  EXPECT_EQ(anim->stateName(), "Stand");
  EXPECT_EQ(anim->getInteger("Run"), 3);
  // 3 is greater than 2, so the carried value moves Stand to Sprint in the first frame.
  steps(1);
  EXPECT_EQ(anim->stateName(), "Sprint");
}

TEST_F(AnimatorTest, ResettingTriggersLeavesBoolsAndIntegersAndExclusiveKeepsOne) {
  std::string error;
  auto c = parseAnimatorController(
      R"({"parameters":[{"name":"Jab","type":"trigger"},{"name":"Kick","type":"trigger"},
                        {"name":"Guard","type":"bool"},{"name":"Run","type":"int"}],
          "states":[{"name":"Stand","length":1,"loop":true}]})",
      "triggers.json", error);
  ASSERT_TRUE(c) << error;
  ASSERT_TRUE(anim->setController(c));
  // No frame runs in this test and the set has no transitions, so nothing but the calls below can
  // clear a trigger.
  anim->setTrigger("Jab");
  anim->setTrigger("Kick");
  anim->setBool("Guard", true);
  anim->setInteger("Run", 3);
  // Sets Kick and clears the other triggers, Jab among them; the bool and the integer are left
  // alone.
  anim->setTriggerExclusive("Kick");
  EXPECT_FALSE(anim->triggerSet("Jab"));
  EXPECT_TRUE(anim->triggerSet("Kick"));
  anim->resetTriggers();
  EXPECT_FALSE(anim->triggerSet("Kick"));
  EXPECT_TRUE(anim->getBool("Guard"));
  EXPECT_EQ(anim->getInteger("Run"), 3);
}

TEST_F(AnimatorTest, EventNamingNoOperationOfTheObjectIsReportedAndRefused) {
  std::string error;
  auto bad = parseAnimatorController(
      R"({"states":[{"name":"Attack 4","length":1,"events":[{"time":0.5,"method":"End_Attack_4"}]}]})",
      "Player_Animation/Test.json", error);
  // Parsing succeeds because the file lists no script classes. Whether the method exists is
  // settled when the set meets an object.
  ASSERT_TRUE(bad) << error;
  // No script on the fighter has End_Attack_4, so the whole set is refused and the current one
  // keeps playing.
  EXPECT_FALSE(anim->setController(bad));
  EXPECT_TRUE(engine.log().contains("Player_Animation/Test.json"));
  EXPECT_TRUE(engine.log().contains("'Attack 4'"));
  EXPECT_TRUE(engine.log().contains("End_Attack_4"));
  EXPECT_EQ(anim->controller()->path, "fighter.json") << "the old set stays";
  // The same check by class name, before any object exists.
  // Checked by class name too, before any object exists: naming no class resolves nothing.
  auto problems = checkControllerEvents(*bad);
  // The file names no class to look the method up in, and the event is reported as unresolved
  // rather than passed over.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("End_Attack_4"), std::string::npos);
}

// Names that code and data call each other by are reported with file and name; none of these
// refuses the set or changes how it plays.
struct AnimatorNames : AnimatorTest {
  void SetUp() override {
    // Comes before the base SetUp(), so that a problem found while loading kController would
    // remain in the list and show up in the test.
    DataChecks::clear();
    AnimatorTest::SetUp();
  }
  void TearDown() override { DataChecks::clear(); }
  // Turns the list into "file: what 'name'" lines, so a test can compare all of it in one go and
  // notice an unexpected entry too.
  std::vector<std::string> problems() const {
    std::vector<std::string> out;
    for (const auto& p : DataChecks::problems()) out.push_back(p.text());
    return out;
  }
};

TEST_F(AnimatorNames, ANameTheSetLacksIsReportedOnceAndItsValueKept) {
  anim->setInteger("Runn", 2);
  // The same undeclared name through another kind of parameter: there is no second report, and
  // setting the trigger replaces the 2 with 1, which is what getInteger() returns below.
  anim->setTrigger("Runn");
  anim->setBool("Guard", true);  // declared: nothing to say
  EXPECT_EQ(problems(), (std::vector<std::string>{
                            "fighter.json: animator parameter the set does not declare 'Runn'"}));
  EXPECT_TRUE(engine.log().contains("fighter.json"));
  EXPECT_EQ(anim->getInteger("Runn"), 1) << "kept for a set that declares it";
  std::string error;
  auto other = parseAnimatorController(
      R"({"parameters":[{"name":"Runn","type":"int"}],"states":[{"name":"S","length":1}]})",
      "other.json", error);
  ASSERT_TRUE(other) << error;
  // This set declares Runn, so the kept value becomes an ordinary parameter and no new problem is
  // added.
  ASSERT_TRUE(anim->setController(other));
  EXPECT_EQ(anim->getInteger("Runn"), 1);
  EXPECT_EQ(DataChecks::problems().size(), 1u);
}

TEST_F(AnimatorNames, AHitBoxWindowNamingAMissingChildIsReportedAndTheSetStillPlays) {
  std::string error;
  auto c = parseAnimatorController(
      R"({"states":[{"name":"Kick","length":0.3,"hitboxes":[{"child":"Fist","from":0,"to":0.3},
                                                            {"child":"Foot","from":0,"to":0.3}]}]})",
      "kick.json", error);
  ASSERT_TRUE(c) << error;
  // A missing child does not refuse the set, unlike an event whose method is missing.
  EXPECT_TRUE(anim->setController(c));
  EXPECT_EQ(problems(),
            (std::vector<std::string>{"kick.json: hit-box child its object lacks 'Foot'"}));
  // Two frames are 0.033 s, inside the window that spans the whole 0.3 s clip.
  steps(2);
  EXPECT_TRUE(fist->activeSelf()) << "the child that is there still switches on";
}

TEST_F(AnimatorNames, AConditionOnAnUndeclaredParameterIsReportedAndTheFileRefused) {
  std::string error;
  // Here the fault lies within the file itself, so no controller is returned. The problem also
  // goes to the shared list, although this call is given no log.
  EXPECT_FALSE(parseAnimatorController(
      R"({"states":[{"name":"A","length":1}],
          "transitions":[{"from":"Any","to":"A","conditions":[{"param":"Atack"}]}]})",
      "typo.json", error));
  EXPECT_EQ(problems(), std::vector<std::string>{"typo.json: unknown animator parameter 'Atack'"});
}

TEST_F(World, AStateEnteredAtAClipsEndRunsItsStartEvenIfLeftAtOnce) {
  auto& o = engine.create("fighter");
  auto& script = o.add<Hurtbox>();
  auto& anim = o.add<Animator>();
  std::string error;
  // Hit ends after 0.05 s, three frames in. Idle is then entered with the condition to leave for
  // Run already met, so Idle has no frame of its own in which to play.
  auto c = parseAnimatorController(
      R"({"parameters":[{"name":"Run","type":"int"}], "entry":"Hit", "scripts":["Hurtbox"],
          "states":[{"name":"Hit","length":0.05},
                    {"name":"Idle","length":1,"loop":true,"events":[{"time":0,"method":"Swap"}]},
                    {"name":"Run","length":1,"loop":true}],
          "transitions":[{"from":"Hit","to":"Idle","atEnd":true},
                         {"from":"Idle","to":"Run","conditions":[{"param":"Run","op":"greater","value":0}]}]})",
      "start.json", error);
  ASSERT_TRUE(c) << error;
  ASSERT_TRUE(anim.setController(c));
  // Has no effect during Hit, whose only way out is the end of its clip.
  anim.setInteger("Run", 1);  // the stick is already held when the hit ends
  steps(10);
  EXPECT_EQ(anim.stateName(), "Run");
  // Swap sits at time 0 of Idle and has to run exactly once, on entry, even though Run follows at
  // once.
  EXPECT_EQ(script.calls, std::vector<std::string>{"Swap"});
}

TEST(AnimatorData, BadFilesAreRejectedWithFileAndPlace) {
  struct Case {
    const char* text;
    // Text the error has to contain. Null marks a file that parses and whose fault is found only
    // by checking its events against the named class.
    const char* mustMention;
  } cases[] = {
      {"not json", "not valid JSON"},
      {R"({"states":[]})", "no states"},
      {R"({"states":[{"name":"A","length":0}]})", "state 'A'"},
      {R"({"states":[{"name":"A","length":1,"events":[{"time":2,"method":"X"}]}]})", "outside"},
      {R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"A","to":"B","atEnd":true}]})",
       "no state 'B'"},
      {R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"A","to":"A"}]})",
       "needs conditions"},
      {R"({"states":[{"name":"A","length":1}],"transitions":[{"from":"Any","to":"A","conditions":[{"param":"P"}]}]})",
       "no parameter 'P'"},
      {R"({"scripts":["Hurtbox"],"states":[{"name":"A","length":1,"events":[{"time":0,"method":"Nope"}]}]})",
       nullptr},
  };
  // Each case gets its own error string, so a message from one cannot satisfy the next.
  for (const auto& c : cases) {
    std::string error;
    auto parsed = parseAnimatorController(c.text, "bad.json", error);
    if (c.mustMention) {
      EXPECT_FALSE(parsed) << c.text;
      // File name and place are both required, since the message is what leads the reader to the
      // mistake in the data.
      EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
      EXPECT_NE(error.find(c.mustMention), std::string::npos) << error;
    } else {
      ASSERT_TRUE(parsed) << error;
      Hurtbox::methodTable();  // make sure the class is registered
      // The file lists Hurtbox under "scripts", so its methods are looked up by class name, with
      // no engine or object present.
      auto problems = checkControllerEvents(*parsed);
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_NE(problems[0].find("state 'A'"), std::string::npos);
      EXPECT_NE(problems[0].find("'Nope'"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace sky
