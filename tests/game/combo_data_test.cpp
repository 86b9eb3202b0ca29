// The special combo's animation data: every fighter set carries the combo's clips with their
// hand-over events in the order the combo needs, and the boss's and the cinematic's sets carry
// theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/resources/Resources.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "support/SceneHarness.hpp"

namespace sky {
namespace {

// Returns a pointer into the controller's own state list, so it is good only while that controller
// lives and its list is left alone. An unknown name gives null, which callers must test before
// use.
const AnimState* stateOf(const AnimatorController& c, const std::string& name) {
  const int i = c.stateIndex(name);
  return i >= 0 ? &c.states[static_cast<std::size_t>(i)] : nullptr;
}

// The time of the first event calling `method`, or -1.
float when(const AnimState& s, const std::string& method) {
  // The scan follows the stored order of the events, so with duplicates the first one listed wins,
  // even if another has an earlier time.
  for (const auto& e : s.events)
    if (e.method == method) return e.time;
  return -1;
}

// Each named event is in the clip, inside it, and after the one before.
void expectInOrder(const AnimatorController& c, const std::string& clip,
                   const std::vector<std::string>& methods) {
  const AnimState* s = stateOf(c, clip);
  // A failed assertion here leaves only this helper: the calling test carries on with its next
  // clip, so one run can report several missing clips.
  ASSERT_NE(s, nullptr) << c.path << ": no clip " << clip;
  // Starting below zero lets an event at time 0 pass the order check.
  float last = -1;
  for (const auto& m : methods) {
    const float t = when(*s, m);
    EXPECT_GE(t, 0) << c.path << " " << clip << ": no " << m;
    // Equal times pass, so two events may share a moment. A missing event (-1) after one at 0.4
    // fails here too, then resets `last` to -1, so the next event is not blamed for the gap.
    EXPECT_GE(t, last) << c.path << " " << clip << ": " << m << " out of order";
    EXPECT_LE(t, s->length) << c.path << " " << clip << ": " << m << " past the clip's end";
    last = t;
  }
}

// Only the trigger and the target state are matched. The state a transition leaves from and its
// other conditions are not looked at, so this proves that a way in exists, not that it is open at
// a given moment.
void expectReachedBy(const AnimatorController& c, const std::string& trigger,
                     const std::string& state) {
  bool found = false;
  for (const auto& t : c.transitions)
    for (const auto& cond : t.conditions)
      if (cond.param == trigger && c.states[static_cast<std::size_t>(t.to)].name == state)
        found = true;
  EXPECT_TRUE(found) << c.path << ": trigger " << trigger << " does not lead to " << state;
}

// Every fighter set the fight can load: each fighter's base form and every form it offers.
std::vector<std::string> fighterSets() {
  std::vector<std::string> out;
  // Fighters are numbered from 1, and so are their forms; the base form is not part of the form
  // count and is added by itself.
  for (int f = 1; f <= keys::kFighterCount; ++f) {
    out.push_back(fighterBaseAnimation(f));
    // The first form number without an entry ends the list, so forms must be numbered without
    // gaps: a form 3 with no form 2 would go unchecked.
    for (int form = 1; kivarForm(f, form); ++form) out.push_back(kivarFormAnimation(f, form));
  }
  return out;
}

TEST(ComboData, EveryFighterSetCarriesTheCombosClipsInOrder) {
  test::SceneHarness h;
  Resources& res = h.engine().resources();
  const std::vector<std::string> sets = fighterSets();
  // This loop checks the opposite direction to the one below: a set on disk under the fighters'
  // folder that no fighter or form names is reported as a leftover.
  for (const auto& path : res.controllerPaths()) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (path.rfind("Player_Animation/", 0) != 0) continue;
    EXPECT_NE(std::find(sets.begin(), sets.end(), path), sets.end())
        << path << ": a fighter set that no fighter uses";
  }
  for (const auto& path : sets) {
    auto c = res.controller(path);
    ASSERT_TRUE(c) << path;
    expectInOrder(*c, "Combo_1", {"Add_Combo_1_Animation"});
    expectInOrder(*c, "Combo_2", {"Add_next_Step_Combo"});
    expectInOrder(*c, "Combo_3", {"Add_next_Step_Combo"});
    expectInOrder(*c, "Combo_4", {"Combo_1_4_TranSlate", "Add_next_Step_Combo", "EndCombo"});
    // The blows are checked one at a time between the move and the end, because their order among
    // themselves is left free. A single list would fix that order as well.
    for (const char* blow :
         {"Add_Punch_Effect", "Add_Exploy_Effect", "Add_Effect", "Add_Sword_Poldar_Effect_Combo_1"})
      expectInOrder(*c, "Combo_4", {"Combo_1_4_TranSlate", blow, "EndCombo"});
    expectInOrder(*c, "Combo_2_1", {"Add_Combo_2_Animation"});
    expectInOrder(*c, "Combo_2_2",
                  {"Combo_2_Add_Player_poss", "Combo_2_Boss_Hit", "Combo_2_End_State_1"});
    expectInOrder(*c, "Combo_2_3", {"Combo_2_End_State_2", "Combo_2_End_State_3"});
    for (const char* ending : {"Combo_3_2_Moon", "Combo_3_2_Tivra", "Combo_3_2_Break_E"})
      expectInOrder(*c, ending,
                    {"End_Combo_3_Stage_1", "End_Combo_3_Stage_2", "End_Combo_3_Stage_3"});
    // In these sets a trigger and the clip it starts share one name, hence the same string passed
    // twice.
    for (const char* clip :
         {"Combo_1", "Combo_2", "Combo_3", "Combo_4", "Combo_2_1", "Combo_2_2", "Combo_2_3",
          "Combo_3_2_Moon", "Combo_3_2_Tivra", "Combo_3_2_Break_E", "End_Combo"})
      expectReachedBy(*c, clip, clip);
    // The jump to the boss: the clip the button starts calls the teleport.
    bool teleports = false;
    // The starting clip's name is not fixed here: it is found by following the button's trigger to
    // its target state, so a set may call that clip what it likes.
    for (const auto& t : c->transitions)
      for (const auto& cond : t.conditions)
        if (cond.param == "Begin_Spect_Combo")
          teleports =
              when(c->states[static_cast<std::size_t>(t.to)], "Check_Spect_Combo_Player_Boss") >= 0;
    EXPECT_TRUE(teleports) << path;
  }
}

TEST(ComboData, TheBossAndTheCinematicCarryTheirClips) {
  test::SceneHarness h;
  Resources& res = h.engine().resources();
  auto boss = res.controller("Boss_Animation/Boss_Base_Controller");
  ASSERT_TRUE(boss);
  for (const char* s : {"Hurt_Combo", "Hit_Dame_Fly_Line", "Hit_Dame_Fall_Cheo_Tren",
                        "Hit_Dame_Fall_Down", "Fall_Down_Fly_Hit_Dame", "Hit_Combo_2",
                        "Break_Combo_2", "Wait_Combo_3", "Combo_3", "Wake_Up_To_Idle"})
    expectReachedBy(*boss, s, s);
  // With a single event in the list, the check comes down to the event being present and lying
  // between 0 and the clip's length.
  expectInOrder(*boss, "Fall_Down_Fly_Hit_Dame", {"End_Combo_Hurt"});
  expectInOrder(*boss, "Hit_Combo_2", {"Add_Combo_2_Step_1"});
  expectInOrder(*boss, "Break_Combo_2", {"Add_Combo_2_Step_3"});

  auto cb = res.controller("Combo_Animation/Combo_Scenes_Controller");
  ASSERT_TRUE(cb);
  expectInOrder(*cb, "CB_Begin", {"Add_Combo_Scenes_Animation"});
  expectInOrder(*cb, "CB_Moon",
                {"Add_Moon_Partical", "Set_Position_Player_Boss", "End_Combo_Scene"});
  for (const char* s : {"CB_Tivra", "CB_Boom", "CB_Earth_Break"})
    expectInOrder(*cb, s, {"Set_Position_Player_Boss", "End_Combo_Scene"});
  expectInOrder(*cb, "CB_Ulma_Boom", {"Set_Position_End_Ulma_Boom", "End_Combo_Scene"});
  // Each trigger of the cinematic leads to its namesake clip.
  for (const auto& p : cb->parameters) expectReachedBy(*cb, p.name, p.name);

  auto aura = res.controller("Combo_Animation/Combo_Aura");
  ASSERT_TRUE(aura);
  expectReachedBy(*aura, "Idle", "Idle");
  expectReachedBy(*aura, "Level_2", "Level_2");
}

}  // namespace
}  // namespace sky
