#include "game/fight/match/GameController.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/camera/Camera_Controller.hpp"
#include "game/fight/match/ExpCurve.hpp"
#include "game/fight/match/LevelTable.hpp"
#include "game/fight/match/SelectedFighter.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/quests/QuestProgress.hpp"

namespace sky {

namespace {
constexpr float kFightAspect = 1.6666666f;
using fight::kParking;
// The result panel stays up this long (game time) before the win or loss screen.
constexpr float kResultPanelSeconds = 2;
// Quest numbers reported by a won fight.
constexpr int kQuestChallengeWin = 0;
constexpr int kQuestStoryWin = 8;

void show(GameObject* o, bool on) {
  if (o) o->setActive(on);
}
void say(Text* t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

const MethodTable& GameController::methodTable() {
  static const MethodTable table =
      Methods<GameController>("GameController")
          .add("Win_Lose_Game_Panel_Fun", &GameController::Win_Lose_Game_Panel_Fun)
          .add("End_Ads", &GameController::End_Ads)
          .add("CheckWin", &GameController::CheckWin)
          .add("CheckLost", &GameController::CheckLost)
          .add("PauseGame", &GameController::PauseGame)
          .add("ResumeGame", &GameController::ResumeGame)
          .add("Add_Ball_Coin", &GameController::Add_Ball_Coin)
          .add("Next_Level", &GameController::Next_Level)
          .add("Open_Advised_Shop", &GameController::Open_Advised_Shop)
          .build();
  return table;
}

void GameController::start() {
  Engine& e = engine();
  GameObject* cam = e.findWithTag("MainCamera");
  if (cam)
    if (auto* c = cam->get<Camera>()) c->aspect = kFightAspect;
  // Pause and the result screens leave the time scale at 0, and Next_Level() loads a scene without
  // restoring it, so each fight sets it back here.
  e.time().timeScale = 1;

  audi = gameObject().get<AudioSource>();
  if (audi) audi->setVolume(storedVolume(e));
  player_Object = e.findWithTag("Player");
  player_Con = player_Object ? player_Object->get<PlayerController>() : nullptr;
  cam_Controll = cam ? cam->get<Camera_Controller>() : nullptr;

  // These resets and posSpawnBoss must come before AddBoss_Level(), which fills the rewards and
  // spawns at that position. The boss must in turn exist before Load_Boss_Tag() is handed it.
  bouns_Ball = this_Level_Game = 0;
  isLost_Win = false;
  resultScreenDue_ = false;
  wonStoryLevel_ = 0;
  earn_Point = total_Point = earn_Ball = total_Ball = 0;
  posSpawnBoss = {4, fight::kGroundY, 0};

  AddBoss_Level();
  if (player_Con) player_Con->Load_Boss_Tag(boss_Object.get());
  Load_lvl_Player();
}

// --------------------------------------------------------------------------- the boss and rewards

void GameController::bossFromTemplate(const std::string& path) {
  // An unregistered path clears boss_Parfabs, boss_Object and boss_Con together, so no earlier
  // boss stays referenced, and the failure is logged.
  boss_Parfabs = engine().resources().templateBuilder(path) ? path : std::string();
  boss_Object = boss_Parfabs.empty() ? nullptr : engine().instantiate(boss_Parfabs, posSpawnBoss);
  boss_Con = boss_Object ? boss_Object->get<Boss_Controller>() : nullptr;
  if (!boss_Object) engine().log().error("fight: no boss template at '" + path + "'");
}

void GameController::AddBoss_Level() {
  Random& random = engine().random();
  if (fight::inGroundArena(engine())) {
    engine().log().info("Che do thuong");
    currentLevel = crossScene(engine()).this_Level;
    const LevelRow& row = levelRow(currentLevel);
    const auto entry = static_cast<std::size_t>(row.bossEntry);
    bossFromTemplate(entry < boss_Resource_Names.size() ? boss_Resource_Names[entry] : "");
    if (boss_Con)
      boss_Con->Add_Ability_Boss(row.health, row.damage, slider_Boss_Health, B_power_Text,
                                 boss_Combat_Power_Text);
    bouns_Ball = row.bonusBalls;
    earn_Ball = random.rangeInt(row.ballMin, row.ballMax);
    earn_Point = row.points;
    earn_Dp = random.rangeInt(row.dpMin, row.dpMax);
    drawBackground();
    if (cam_Controll) cam_Controll->Add_Boss_Object(boss_Object.get());
    earn_Exp_Boss = earn_Point * 5 + currentLevel * 2;
  } else if (fight::inFlyArena(engine())) {
    score_Spawn_Boss_Challenger = 1;
    currentLevel = crossScene(engine()).challenge.level_Boss_Chanllenger_Static;
    Add_Boss_Chanllenger_GameMore();
    bouns_Ball = crossScene(engine()).challenge.ball_Reward_Value_Static;
    earn_Point = crossScene(engine()).challenge.point_Reward_Value_Static;
    earn_Dp = crossScene(engine()).challenge.skill_Reward_Value_Static;
    drawBackground();
    earn_Exp_Boss = earn_Point * 10 + 50;
  }
  showLineUp();
}

void GameController::showLineUp() {
  const int n = crossScene(engine()).challenge.number_Boss_Spawn_Static;
  const bool lineUp = fight::inFlyArena(engine()) && n > 1;
  show(line_Up_Badge, lineUp);
  if (lineUp)
    say(line_Up_Text, std::to_string(score_Spawn_Boss_Challenger) + " / " + std::to_string(n));
}

void GameController::drawBackground() {
  if (backGround.empty() || !thisBackGround) return;
  const int pick = engine().random().rangeInt(0, static_cast<int>(backGround.size()) - 1);
  thisBackGround->kind = "picture";
  thisBackGround->picture = backGround[static_cast<std::size_t>(pick)];
}

void GameController::Add_Boss_Chanllenger_GameMore() {
  const int p = score_Spawn_Boss_Challenger;
  if (p >= 1 && p <= 4) {
    const auto& names = crossScene(engine()).challenge.name_Boss_Static;
    const auto i = static_cast<std::size_t>(p - 1);
    // A line-up without a path for this place gets no boss (and keeps no stale one).
    bossFromTemplate(i < names.size() ? names[i] : "");
  }
  boss_Con = boss_Object ? boss_Object->get<Boss_Controller>() : nullptr;
  if (boss_Con)
    boss_Con->Add_Ability_Boss(crossScene(engine()).challenge.health_Boss_Chanllenger_Static,
                               crossScene(engine()).challenge.dame_Boss_Chanllenger_Static,
                               slider_Boss_Health, B_power_Text, boss_Combat_Power_Text);
  if (cam_Controll) cam_Controll->Add_Boss_Object(boss_Object.get());
}

// --------------------------------------------------------------------------- level and EXP

void GameController::Load_lvl_Player() {
  const KeyValueStore& store = engine().store();
  // Level and EXP are keyed by the stored value: one off the roster reads and writes neither.
  player_Character_Selected = fight::selectedFighter(store).stored;
  // The EXP key below is dereferenced unchecked: it relies on a fighter that has a LEVEL key
  // having an EXP key too.
  if (const auto levelKey = keys::fighter(player_Character_Selected, keys::FighterKey::LEVEL)) {
    lvl_Player = store.getInt(*levelKey);
    current_Exp_Player =
        store.getInt(*keys::fighter(player_Character_Selected, keys::FighterKey::EXP));
  }
  Set_Exp_Player_Lvl_Up();
}

void GameController::Set_Exp_Player_Lvl_Up() {
  // Both bounds are running totals, not amounts per level, since a level-up does not reset
  // current_Exp_Player. A negative level leaves them unchanged.
  if (lvl_Player >= 0 && lvl_Player <= kTopCurveLevel) {
    need_Exp_To_Lvl_Up = expNeed(lvl_Player);
    min_Exp = expStart(lvl_Player);
  } else if (lvl_Player > kTopCurveLevel) {
    // Past the top of the curve there is nothing more to reach.
    need_Exp_To_Lvl_Up = std::numeric_limits<int>::max();
    min_Exp = expNeed(kTopCurveLevel);
  }
}

void GameController::Check_Exp_To_Lvl_Up() {
  current_Exp_Player = fight::clampedInt(1LL * current_Exp_Player + earn_Exp_Boss);
  // One level per win at most, whatever the surplus: the rest counts at the next win.
  if (current_Exp_Player >= need_Exp_To_Lvl_Up) {
    lvl_Player = fight::clampedInt(1LL * lvl_Player + 1);
    show(icon_Up_Level, true);
  }
  Set_Exp_Player_Lvl_Up();
  say(lvl_Player_Text, countText(lvl_Player));
  if (exp_Player_Slider) {
    exp_Player_Slider->maxValue = static_cast<float>(need_Exp_To_Lvl_Up);
    exp_Player_Slider->minValue = static_cast<float>(min_Exp);
    exp_Player_Slider->value = static_cast<float>(current_Exp_Player);
  }
  KeyValueStore& store = engine().store();
  if (const auto levelKey = keys::fighter(player_Character_Selected, keys::FighterKey::LEVEL)) {
    store.setInt(*levelKey, lvl_Player);
    store.setInt(*keys::fighter(player_Character_Selected, keys::FighterKey::EXP),
                 current_Exp_Player);
  }
}

// --------------------------------------------------------------------------- the end of a fight

void GameController::Win_Lose_Game_Panel_Fun(bool win_Lose_Boolean) {
  // The round is over (or the next boss of a line-up steps in): a toggled guard or charge ends.
  if (PlayerController* p = player_Con.get()) p->letGoToggled();
  if (fight::inGroundArena(engine())) {
    show(win_Lose_Panel, true);
    is_Win_or_Lose_Game = win_Lose_Boolean;
  } else if (fight::inFlyArena(engine())) {
    is_Win_or_Lose_Game = win_Lose_Boolean;
    if (!win_Lose_Boolean) {
      show(win_Lose_Panel, true);
    } else {
      const int n = crossScene(engine()).challenge.number_Boss_Spawn_Static;
      const int p = score_Spawn_Boss_Challenger;
      if (n == 1 || p == n) {
        show(win_Lose_Panel, true);
      } else if (p < n) {
        advanceLineUp();  // the next boss steps in; nothing is shown or paid yet
        return;
      } else {
        return;
      }
    }
  } else {
    return;
  }
  // A fallen fighter keeps reporting on every frame, even after the result screen has stopped
  // game time: one screen is scheduled, once, and the first report decides when it comes.
  if (resultScreenDue_) return;
  resultScreenDue_ = true;
  invoke("End_Ads", kResultPanelSeconds);
}

// Swaps the beaten boss for the next one within a single call and leaves the rewards untouched, so
// a line-up is paid once, after its last boss. The old handle must be saved before the spawn
// overwrites boss_Object, or there would be nothing left to destroy.
void GameController::advanceLineUp() {
  if (player_Con) player_Con->is_Player_Begin = false;
  boss_Object_Dead = boss_Object;
  if (boss_Object_Dead) boss_Object_Dead->setPosition(kParking);
  score_Spawn_Boss_Challenger += 1;
  Add_Boss_Chanllenger_GameMore();
  if (player_Con) player_Con->Load_Boss_Tag(boss_Object.get());
  isLost_Win = false;
  showLineUp();
  GameObject* beaten = boss_Object_Dead.get();
  // If no new boss was spawned because the place lies outside 1 to 4, both handles name the same
  // object, which is still referenced and must stay.
  if (beaten && boss_Object_Dead != boss_Object) engine().destroy(*beaten);
  boss_Object_Dead.reset();
}

void GameController::End_Ads() {
  if (is_Win_or_Lose_Game)
    CheckWin();
  else
    CheckLost();
}

void GameController::CheckWin() {
  Engine& e = engine();
  KeyValueStore& store = e.store();
  show(uiCanvas, false);
  show(win_Lose_Panel, false);  // the K.O. band goes; the screen takes over
  show(levelCompoleteCanvas, true);
  e.time().timeScale = 0;

  if (fight::inGroundArena(engine())) {
    wonStoryLevel_ = currentLevel;
    this_Level_Game = store.getInt(keys::LEVELS);
    if (currentLevel >= this_Level_Game) {  // the frontier level was won
      earn_Exp_Boss *= 2;
      bouns_Ball *= 2;
      currentLevel += 1;
      store.setInt(keys::LEVELS, currentLevel);
    }
  } else if (fight::inFlyArena(engine())) {
    if (const auto key =
            keys::bossChallenger(crossScene(engine()).challenge.number_Boss_Spawn_Static)) {
      this_Level_Game = store.getInt(*key);
      if (currentLevel >= this_Level_Game) {
        earn_Exp_Boss *= 2;
        earn_Ball = bouns_Ball;  // the balls paid double
        currentLevel += 1;
        store.setInt(*key, currentLevel);
      }
    }
  }

  // The sums stop at the largest stored number; a negative balance (a damaged store) shows as
  // none.
  total_Dp = fight::clampedInt(1LL * store.getInt(keys::TOTAL_DP) + earn_Dp);
  store.setInt(keys::TOTAL_DP, total_Dp);
  say(earn_Dp_Text, std::to_string(earn_Dp));
  say(total_Dp_Text[1], countText(total_Dp));

  total_Point = fight::clampedInt(1LL * store.getInt(keys::TOTAL_POINT) + earn_Point);
  store.setInt(keys::TOTAL_POINT, total_Point);
  say(earn_Point_Dame_Text, std::to_string(earn_Point));
  say(total_Point_Dame_Text[1], countText(total_Point));

  total_Ball = fight::clampedInt(1LL * store.getInt(keys::TOTAL_BALL) + bouns_Ball + earn_Ball);
  store.setInt(keys::TOTAL_BALL, total_Ball);
  say(earn_Ball_Text, "+" + std::to_string(earn_Ball));
  say(total_Ball_Text[1], countText(total_Ball));
  say(bouns_Ball_Text, std::to_string(bouns_Ball));

  Check_Exp_To_Lvl_Up();
  showWinHeadline();
  // The reward and the win's quest step are one transaction: a kill keeps both or neither.
  const std::string& scene = e.activeSceneName();
  if (scene == "Play_PvB_Fly")
    QuestProgress::reportUnflushed(e, kQuestChallengeWin);
  else if (scene == "Play")
    QuestProgress::reportUnflushed(e, kQuestStoryWin);
  store.flush();
  playClip(1);
}

void GameController::CheckLost() {
  Engine& e = engine();
  const KeyValueStore& store = e.store();
  show(uiCanvas, false);
  show(win_Lose_Panel, false);
  show(gameoverCanvas, true);
  e.time().timeScale = 0;
  showLossAdvice();
  total_Ball = store.getInt(keys::TOTAL_BALL);
  total_Point = store.getInt(keys::TOTAL_POINT);
  total_Dp = store.getInt(keys::TOTAL_DP);
  say(total_Ball_Text[0], countText(total_Ball));
  say(total_Point_Dame_Text[0], countText(total_Point));
  say(total_Dp_Text[0], countText(total_Dp));
}

void GameController::showWinHeadline() {
  if (wonStoryLevel_ > 0)
    say(level_Cleared_Text, "Level " + std::to_string(wonStoryLevel_) + " cleared");
  else
    say(level_Cleared_Text, "Challenge cleared");
  say(earn_Exp_Text, "+" + std::to_string(earn_Exp_Boss) + " EXP");
  show(next_Level_Button, nextStoryLevel() > 0);
}

// Returns 0 when there is no next level: after a challenge or after level kLevelCount. It counts
// from wonStoryLevel_ because a frontier win has already raised currentLevel; winning level 5
// gives 6 here.
int GameController::nextStoryLevel() const {
  return wonStoryLevel_ > 0 && wonStoryLevel_ < kLevelCount ? wonStoryLevel_ + 1 : 0;
}

void GameController::Next_Level() {
  const int next = nextStoryLevel();
  if (next == 0) return;
  crossScene(engine()).this_Level = next;
  engine().loadScene("Play");
}

int bossHealthLeftPercent(long long left, long long full) {
  if (full <= 0 || left <= 0) return 0;
  if (left >= full) return 100;
  const long long nearest = (left * 200 + full) / (2 * full);  // half up, in whole numbers
  return static_cast<int>(std::clamp(nearest, 1LL, 99LL));
}

void GameController::showLossAdvice() {
  lossAdvice_ = LossAdvice{};
  LossFacts facts;
  facts.fighter = player_Character_Selected;
  facts.hitDamage = crossScene(engine()).current_Dame_Player;
  facts.level = currentLevel;
  facts.story = fight::inGroundArena(engine());
  if (boss_Con) {
    const long long left = std::max(0, boss_Con->current_Heath_Boss);
    const long long full = boss_Con->start_heath_Boss;
    facts.bossHealth = full, facts.bossHealthLeft = std::min(left, std::max(full, 0LL));
    say(boss_Health_Left_Text,
        "Boss health left: " + std::to_string(bossHealthLeftPercent(left, full)) + "%");
    say(boss_Health_Numbers_Text, std::to_string(left) + " / " + std::to_string(full));
    if (boss_Health_Left_Slider) {
      boss_Health_Left_Slider->minValue = 0;
      boss_Health_Left_Slider->maxValue = static_cast<float>(std::max(1LL, full));
      boss_Health_Left_Slider->value = static_cast<float>(facts.bossHealthLeft);
    }
  } else {
    say(boss_Health_Left_Text, "");
    say(boss_Health_Numbers_Text, "");
    if (boss_Health_Left_Slider) boss_Health_Left_Slider->value = 0;
  }
  if (lossAdvisor) {
    lossAdvice_ = lossAdvisor(engine().store(), facts);
  } else if (facts.story && currentLevel > 1) {
    // Levels below the frontier pay EXP again; the shop turns balls and points into strength.
    const std::string earlier =
        currentLevel == 2 ? "level 1" : "levels 1 - " + std::to_string(currentLevel - 1);
    lossAdvice_.lines = {"Replay " + earlier + " for EXP and balls,",
                         "then upgrade your fighter in the shop.", ""};
  } else {
    lossAdvice_.lines = {"Upgrade your fighter in the shop,",
                         "and guard against the boss's heavy blows.", ""};
  }
  Text* const tips[] = {lost_Tip_Text, lost_Tip_Text_2, lost_Tip_Text_3};
  for (std::size_t i = 0; i < 3; ++i) {
    if (!tips[i]) continue;
    if (lossAdvice_.formats[i].empty())
      tips[i]->text = lossAdvice_.lines[i];
    else
      tips[i]->compose(lossAdvice_.formats[i], lossAdvice_.values[i]);
  }
  show(lost_Shop_Button, lossAdvice_.shopPage > 0);
}

void GameController::Open_Advised_Shop() {
  if (lossAdvice_.shopPage <= 0) return;
  crossScene(engine()).shop_Page_To_Open = lossAdvice_.shopPage;
  engine().loadScene("Menu");
}

// --------------------------------------------------------------------------- pause and sounds

void GameController::PauseGame() {
  if (isLost_Win) return;
  // A guard or a charge the toggle keeps going stops with the fight: the player comes back to
  // a fighter standing ready, not one still locked in the stance.
  if (PlayerController* p = player_Con.get()) p->letGoToggled();
  show(uiCanvas, false);
  show(pauseConvas, true);
  engine().time().timeScale = 0;
}

void GameController::ResumeGame() {
  show(uiCanvas, true);
  show(pauseConvas, false);
  engine().time().timeScale = 1;
}

void GameController::Add_Ball_Coin() {
  playClip(0);
}

void GameController::playClip(std::size_t index) {
  // Without a source or a clip at this index the sound is simply skipped. Both sounds share one
  // source, so a new one cuts off the last.
  if (!audi || index >= audioClips.size()) return;
  audi->clip = audioClips[index];
  audi->stop();
  audi->play();
}

void GameController::inspect(nlohmann::json& f) const {
  f["currentLevel"] = currentLevel;
  f["this_Level_Game"] = this_Level_Game;
  f["is_Win_or_Lose_Game"] = is_Win_or_Lose_Game;
  f["isLost_Win"] = isLost_Win;
  f["bouns_Ball"] = bouns_Ball;
  f["earn_Ball"] = earn_Ball;
  f["earn_Point"] = earn_Point;
  f["earn_Dp"] = earn_Dp;
  f["earn_Exp_Boss"] = earn_Exp_Boss;
  f["lvl_Player"] = lvl_Player;
  f["current_Exp_Player"] = current_Exp_Player;
  f["need_Exp_To_Lvl_Up"] = need_Exp_To_Lvl_Up;
  f["min_Exp"] = min_Exp;
  f["score_Spawn_Boss_Challenger"] = score_Spawn_Boss_Challenger;
  f["boss_Parfabs"] = boss_Parfabs;
  f["boss"] = boss_Object ? boss_Object->name : "";
  f["wonStoryLevel"] = wonStoryLevel_;
  f["lossAdvicePage"] = lossAdvice_.shopPage;
}

}  // namespace sky
