// What dump-objects shows of the fighter and its shots in a running fight: every field the fight
// rules name, with the values the fight holds.
#include <gtest/gtest.h>

#include "fighter_world.hpp"
#include "game/fight/shots/Ball_2_Skill.hpp"

namespace sky {
namespace {

using test::FightWorld;
using test::readyFighter;

// The fields of the first script of class `cls` in a dump, or null.
nlohmann::json fieldsOf(const nlohmann::json& dump, const std::string& cls) {
  for (const auto& o : dump["objects"])
    if (o.contains("scripts"))
      for (const auto& s : o["scripts"])
        if (s["class"] == cls) return s["fields"];
  return nullptr;
}

TEST(FighterDump, ShowsEveryFieldTheFightRulesNameForTheFighter) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.Skill_1();  // something under way, so the flags are not all at rest
  w.frames(3);
  const nlohmann::json f = fieldsOf(w.objects(), "PlayerController");
  ASSERT_TRUE(f.is_object());
  const char* names[] = {
      // set-up and stats
      "character_Selected", "character_Level", "current_Health_Level", "current_Mana_Level",
      "current_Dame_Level", "current_Skill_1_Level", "current_Skill_2_Level",
      "current_Skill_3_Level", "current_Combo_Level", "current_Kiva_Level", "score_Level_Kivar",
      "start_Health", "current_Player_Health", "start_Dame_Player", "current_Dame_Player",
      "p_Max_Power_Enegi", "p_Current_Power_Enegi", "incre_Power_Enegi", "combat_power_Value",
      "moveSpeed", "combo_Position", "ball_Skill_Peafabs", "nvik_Boom_Peafabs", "score_Ball",
      "number_Ball_Skill", "kivar_Unlock_Image", "clip_Audi", "pos_Effect_Combo_1",
      "pos_Effect_Combo_2",
      // cool-downs
      "time_Skill_1", "time_Skill_2", "time_Skill_3", "time_Dash", "Time_Spect_Combo",
      "isTime_Skill_1", "isTime_Skill_2", "isTime_Skill_3", "isTime_Dash", "isTime_Spect_Combo",
      "time_Skill_for_Active", "int_Time_Skill_For_Active",
      // control
      "horizontal_Value", "vertical_Value", "player_Pos_horizontal_A", "player_Pos_horizontal_B",
      "sosanh_Pos_Boss_Vs_Player_Pos_X", "angle", "raw_P_Current_Power_enegi", "p_Hurt_Vector_X",
      "p_Hurt_Vector_Y", "p_Fly_Vector",
      // fight flags
      "isSkill", "is_Player_Hurt", "is_Player_Death", "is_Player_Begin", "isAttack_Combo",
      "isAttack_NextCombo", "isAttack_LastCombo", "score_Attack", "player_Combo", "is_Combo_Active",
      "isDash_Active", "is_Player_Angle_Lock", "is_Player_Hurt_Nomar_Attack", "is_Player_Defe",
      "is_Player_Fly_Hurt", "p_Hurt_Ani_Score", "is_Player_Kivar_Power",
      // special combo
      "this_Player_Current_Pos", "is_Combo_3_Tivra"};
  for (const char* name : names) EXPECT_TRUE(f.contains(name)) << name;
  ASSERT_FALSE(HasFailure()) << "the values below need their fields";

  // The values are the fight's own: skill 1 is cooling down with its five seconds running.
  EXPECT_EQ(f.value("isTime_Skill_1", false), true);
  EXPECT_EQ(f.value("isTime_Skill_2", true), false);
  EXPECT_EQ(f.value("is_Player_Angle_Lock", false), true);
  ASSERT_EQ(f["time_Skill_for_Active"].size(), 5u);
  EXPECT_FLOAT_EQ(f["time_Skill_for_Active"][0].get<float>(), p.time_Skill_for_Active[0]);
  EXPECT_LT(p.time_Skill_for_Active[0], p.time_Skill_1) << "three frames of it have run";
  EXPECT_EQ(f["int_Time_Skill_For_Active"][0], p.int_Time_Skill_For_Active[0]);
  EXPECT_EQ(f["combo_Position"], (nlohmann::json{6.0, 0.0, 0.0}));
  EXPECT_EQ(f["ball_Skill_Peafabs"], "Ball");
  EXPECT_EQ(f["clip_Audi"].size(), 9u);
}

TEST(FighterDump, AChainUnderWayShowsItsBufferedPresses) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.Attack_Combo_Player();
  p.Attack_Combo_Player();  // buffered for the second hit
  const nlohmann::json f = fieldsOf(w.objects(), "PlayerController");
  EXPECT_EQ(f.value("isAttack_Combo", false), true);
  EXPECT_EQ(f.value("score_Attack", -1), 1);
  EXPECT_EQ(f.value("isAttack_NextCombo", true), false);
}

TEST(FighterDump, AStraightBallShowsItsSpeed) {
  FightWorld w;
  readyFighter(w);
  GameObject& o = w.engine().create("Straight_Ball");
  o.add<Ball_2_Skill>().speed = -12;
  const nlohmann::json f = fieldsOf(w.objects(), "Ball_2_Skill");
  ASSERT_TRUE(f.is_object());
  EXPECT_EQ(f.value("speed", 0), -12);
}

}  // namespace
}  // namespace sky
