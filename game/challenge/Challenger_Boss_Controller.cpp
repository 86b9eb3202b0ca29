#include "game/challenge/Challenger_Boss_Controller.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "game/challenge/Set_Chanllenger_Boss_Spawn.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {

namespace {
// Both helpers accept null, so a card with a label or object left unset still updates the rest.
void say(Text* t, const std::string& s) {
  if (t) t->text = s;
}
void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

const MethodTable& Challenger_Boss_Controller::methodTable() {
  // Built on the first call and shared by later ones.
  static const MethodTable table =
      Methods<Challenger_Boss_Controller>("Challenger_Boss_Controller")
          .add("OnClickButton", &Challenger_Boss_Controller::OnClickButton)
          .add("Set_1_Boss_Challenger", &Challenger_Boss_Controller::Set_1_Boss_Challenger)
          .add("Set_2_Boss_Challenger", &Challenger_Boss_Controller::Set_2_Boss_Challenger)
          .add("Set_3_Boss_Challenger", &Challenger_Boss_Controller::Set_3_Boss_Challenger)
          .add("Set_4_Boss_Challenger", &Challenger_Boss_Controller::Set_4_Boss_Challenger)
          .build();
  return table;
}

void Challenger_Boss_Controller::selectChallenge(Engine& engine, int ladderLevel, int health,
                                                 int damage, int balls, int points, int dp,
                                                 std::vector<std::string> bossPaths) {
  FightOrder& o = crossScene(engine).challenge;
  o.level_Boss_Chanllenger_Static = ladderLevel;
  o.health_Boss_Chanllenger_Static = health;
  o.dame_Boss_Chanllenger_Static = damage;
  o.ball_Reward_Value_Static = balls;
  o.point_Reward_Value_Static = points;
  o.skill_Reward_Value_Static = dp;
  o.number_Boss_Spawn_Static = static_cast<int>(bossPaths.size());
  o.name_Boss_Static = std::move(bossPaths);
}

// Progress is copied here once; a later change in the store reaches the card only through another
// call. With a null screen the card still works, but boss paths come out empty and portraits are
// left alone.
void Challenger_Boss_Controller::Load_Level_Boss(GameObject* screen) {
  main_Cam = screen;
  set_Chanllenger_Boss_Scprit = screen ? screen->get<Set_Chanllenger_Boss_Spawn>() : nullptr;
  const KeyValueStore& store = engine().store();
  level_Game = store.getInt(keys::LEVELS);
  boss_1_Level = store.getInt(*keys::bossChallenger(1));
  boss_2_Level = store.getInt(*keys::bossChallenger(2));
  boss_3_Level = store.getInt(*keys::bossChallenger(3));
  boss_4_Level = store.getInt(*keys::bossChallenger(4));
}

// An unknown ladder gets 0, which leaves its levels unplayable, since levels start at 1.
int Challenger_Boss_Controller::ladderFrontier(int ladder) const {
  switch (ladder) {
    case 1:
      return boss_1_Level;
    case 2:
      return boss_2_Level;
    case 3:
      return boss_3_Level;
    case 4:
      return boss_4_Level;
    default:
      return 0;
  }
}

// Returns a reference so that showLevel can store the requirement and read it back, even for a
// slot past the ladder's end. Any ladder other than 2 to 4 shares ladder 1's field.
int& Challenger_Boss_Controller::neededFor(int ladder) {
  switch (ladder) {
    case 2:
      return boss_2_Need_Level_To_Unlock;
    case 3:
      return boss_3_Need_Level_To_Unlock;
    case 4:
      return boss_4_Need_Level_To_Unlock;
    default:
      return boss_1_Need_Level_To_Unlock;
  }
}

// Slot 3 on page 2 is level 3 + (2 - 1) * 10 = 13. On ladder 1 that gives health 29000, damage
// 430, 260 balls, 7 points and 39 DP, and needs story level 40.
void Challenger_Boss_Controller::showLevel(int ladder, int page) {
  current_Level_Boss_Chanllenger =
      this_Level_Boss_Chanllenger + (page - 1) * kChallengeLevelsPerPage;
  const ChallengeLevel c = challengeLevel(ladder, current_Level_Boss_Chanllenger);
  // A slot past the ladder's end keeps the numbers it showed before.
  if (c.exists) {
    neededFor(ladder) = c.storyLevelNeeded;
    boss_Chanllenger_Start_HP = c.health;
    boss_Chanllenger_Start_Dame = c.damage;
    ball_Reward_Value = c.balls;
    point_Reward_Value = c.points;
    skill_Reward_Value = c.dp;
    // Without the clear, turning pages would pile up bosses from earlier levels.
    this_Name_Boss.clear();
    const auto* screen = set_Chanllenger_Boss_Scprit;
    // Adds one entry per boss even without a screen, so the list's length still matches the
    // line-up.
    for (int i = 0; i < c.bossCount; ++i)
      this_Name_Boss.push_back(screen ? screen->bossPath(c.bosses[static_cast<std::size_t>(i)])
                                      : std::string());
  }
  number_Boss = ladder;
  const int needed = neededFor(ladder);
  // Reaching exactly the needed story level unlocks the card.
  locked_ = level_Game < needed;
  say(level_Text, "LEVEL " + std::to_string(current_Level_Boss_Chanllenger));
  if (Button* b = play_Button ? play_Button->get<Button>() : nullptr)
    b->automationBase = "OnClickButton#" + std::to_string(current_Level_Boss_Chanllenger);

  const int frontier = ladderFrontier(ladder);
  if (locked_) {
    say(ball_Reward_Text, " ?????? ");
    say(point_Reward_Text, " ??????");
    say(skill_Reward_Text, " ??????");
    for (Image* icon : boss_Icon)
      if (icon && set_Chanllenger_Boss_Scprit)
        icon->sprite = set_Chanllenger_Boss_Scprit->portrait(0);
    show(lock_Boss_Level, true);
    say(lock_Text_Notice, "Pass lvl " + std::to_string(needed) + "\n to unlock");
    show(play_Button, false);
    show(frontier_Hint, false);
    show(cleared_Mark, false);
  } else {
    say(ball_Reward_Text, "+ " + std::to_string(ball_Reward_Value));
    say(point_Reward_Text, "+ " + std::to_string(point_Reward_Value));
    say(skill_Reward_Text, "+ " + std::to_string(skill_Reward_Value));
    // Uses the fresh row, not the kept numbers: places past the line-up hold 0 and show portrait
    // 0. The size check covers cards with more than four icons.
    for (std::size_t i = 0; i < boss_Icon.size(); ++i)
      if (boss_Icon[i] && set_Chanllenger_Boss_Scprit && i < c.bosses.size())
        boss_Icon[i]->sprite = set_Chanllenger_Boss_Scprit->portrait(c.bosses[i]);
    show(lock_Boss_Level, false);
    // For level 13, a stored 12 shows the hint "Win level 12 first", 13 shows the play button, and
    // 14 shows both the play button and the cleared mark.
    const bool playable = frontier >= current_Level_Boss_Chanllenger;
    show(play_Button, playable);
    show(frontier_Hint, !playable);
    say(frontier_Hint_Text,
        "Win level " + std::to_string(current_Level_Boss_Chanllenger - 1) + "\nfirst");
    show(cleared_Mark, frontier > current_Level_Boss_Chanllenger);
  }
}

void Challenger_Boss_Controller::OnClickButton() {
  selectChallenge(engine(), current_Level_Boss_Chanllenger, boss_Chanllenger_Start_HP,
                  boss_Chanllenger_Start_Dame, ball_Reward_Value, point_Reward_Value,
                  skill_Reward_Value, this_Name_Boss);
  // The challenge is fought in the fly arena, however this screen was reached.
  fight::setArena(engine(), fight::Arena::Fly);
  startRoutine(LevelLoad());
}

Routine Challenger_Boss_Controller::LevelLoad() {
  return loadInBackground(*this, levelLoadScene, "Play_PvB_Fly");
}

// Reports the real numbers even while a locked card shows question marks.
void Challenger_Boss_Controller::inspect(nlohmann::json& f) const {
  f["slot"] = this_Level_Boss_Chanllenger;
  f["level"] = current_Level_Boss_Chanllenger;
  f["ladder"] = number_Boss;
  f["locked"] = locked_;
  f["health"] = boss_Chanllenger_Start_HP;
  f["damage"] = boss_Chanllenger_Start_Dame;
  f["balls"] = ball_Reward_Value;
  f["points"] = point_Reward_Value;
  f["dp"] = skill_Reward_Value;
  f["bosses"] = this_Name_Boss;
}

}  // namespace sky
