// Every animation set the fighter can be given loads on the real fighter, names the states and
// parameters its scripts use, and every event resolves.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "fighter_world.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky {
namespace {

TEST(FighterData, EveryBaseAndFormSetLoadsOnTheFighterWithEveryNameItUses) {
  test::FightWorld w;
  PlayerController& p = test::readyFighter(w);
  // Every set the fighter can be given: each fighter's base set, then its forms in order.
  std::vector<std::string> paths;
  // Forms are numbered from 1 without gaps, because the inner loop stops at the first number that
  // has no row. Base sets and forms go into one list, so both pass the same checks.
  for (const FighterFightRow& row : kFighterFight) {
    paths.push_back(fighterBaseAnimation(row.fighter));
    for (int form = 1; kivarForm(row.fighter, form); ++form)
      paths.push_back(kivarFormAnimation(row.fighter, form));
  }
  // The count exposes form rows the walk cannot reach, such as one behind a gap in the numbering
  // or one whose fighter has no row of its own.
  EXPECT_EQ(paths.size(), std::size(kFighterFight) + std::size(kKivarForms))
      << "every form row is reached from its fighter";
  const char* events[] = {"Check_Combo_2",
                          "Check_Combo_3",
                          "Check_Combo_4",
                          "End_Attack_4",
                          "End_Dash",
                          "EndSkill",
                          "Check_Idle_Animation",
                          "Check_Kivar_Level_Up",
                          "Add_Idle_New_Kivar",
                          "Player_End_Hurt_Combo",
                          "Check_Health_Player",
                          "Add_velocity_Zero_Death",
                          "Add_Ball_Skill",
                          "Check_Spect_Combo_Player_Boss"};
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    auto c = w.engine().resources().controller(path);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(checkControllerEvents(*c).empty());
    // The set is put on a live fighter as well as being read, so its own scripts have to accept
    // it.
    EXPECT_TRUE(p.ani->setController(c)) << "accepted by the fighter's own scripts";
    for (const char* name : kFighterTriggers) {
      const AnimParam* param = c->param(name);
      // Stops the test before the type check below would dereference a missing parameter.
      ASSERT_NE(param, nullptr) << name;
      EXPECT_EQ(param->type, AnimParamType::Trigger) << name;
    }
    ASSERT_NE(c->param(kFighterRunParameter), nullptr);
    EXPECT_EQ(c->param(kFighterRunParameter)->type, AnimParamType::Int);
    ASSERT_NE(c->param(kFighterDeadParameter), nullptr);
    EXPECT_EQ(c->param(kFighterDeadParameter)->type, AnimParamType::Bool);
    // Event methods are gathered over all the states of a set, so each required name has to appear
    // somewhere but not in a particular clip.
    std::set<std::string> called;
    for (const auto& st : c->states)
      for (const auto& e : st.events) called.insert(e.method);
    for (const char* name : events) EXPECT_TRUE(called.count(name)) << name;
  }
  // Checked after the loop, so an error that was only logged while any of the sets loaded still
  // fails the test.
  EXPECT_EQ(w.engine().log().errorCount(), 0);
}

// The generator writes exactly the sets of the tables: none missing, none left over.
TEST(FighterData, TheAnimationFolderHoldsExactlyTheSetsOfTheTables) {
  // Comparing two sets ignores the order in which the folder is read, and one comparison reports
  // missing and surplus files alike.
  std::set<std::string> wanted;
  for (const FighterFightRow& row : kFighterFight) {
    wanted.insert(fighterBaseAnimation(row.fighter));
    for (int form = 1; kivarForm(row.fighter, form); ++form)
      wanted.insert(kivarFormAnimation(row.fighter, form));
  }
  namespace fs = std::filesystem;
  const fs::path anim = fs::path(SKY_TEST_DIR) / ".." / "assets" / "anim";
  std::set<std::string> found;
  // Found files are reduced to the form the tables use: relative to the anim folder, without the
  // extension and with forward slashes on every platform. Unreduced paths would never match.
  for (const auto& entry : fs::recursive_directory_iterator(anim / "Player_Animation"))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      found.insert(fs::relative(entry.path(), anim).replace_extension().generic_string());
  EXPECT_EQ(found, wanted);
}

}  // namespace
}  // namespace sky
