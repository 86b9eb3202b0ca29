#include "game/scenes/Scenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/ads/AdBanner.hpp"
#include "game/ads/AdShowcase.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/ButtonRewardVideo.hpp"
#include "game/ads/HideBannerAds.hpp"
#include "game/ads/ShowBanner.hpp"
#include "game/ads/VideoOffer.hpp"
#include "game/ads/Z_X2_Ball.hpp"
#include "game/art/GameArt.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/challenge/Set_Chanllenger_Boss_Spawn.hpp"
#include "game/core/Buy_Ball_Text.hpp"
#include "game/core/First_Log_Game.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/Next_Back_Level_Canvas.hpp"
#include "game/core/Z_Loadding.hpp"
#include "game/core/policypannel.hpp"
#include "game/fight/boss/Boss_Collider_Check.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/camera/Camera_Controller.hpp"
#include "game/fight/camera/Fight_Framing.hpp"
#include "game/fight/combo/Combo_Scene_Art.hpp"        // special combo
#include "game/fight/combo/Combo_Scenes_Controll.hpp"  // special combo
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/effects/FightSettings.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/match/Fight_Opening.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/FightButtons.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/Player_Collider_Controller.hpp"
#include "game/fight/shots/Ball_2_Skill.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/quests/Quests.hpp"
#include "game/scenes/PlayScene.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/settings/Camera_Music.hpp"
#include "game/settings/LayoutEditor.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/shop/Upgrades_Shop.hpp"
#include "game/strike/Clond_Controller.hpp"
#include "game/strike/StrikeArt.hpp"
#include "game/strike/StrikeFlash.hpp"
#include "game/strike/ZZ_Boss.hpp"
#include "game/strike/ZZ_Player_Boss.hpp"
#include "game/strike/Z_End_Effect.hpp"
#include "game/strike/Z_Loop_BackGround.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"
#include "game/strike/Z_Planet_Camera.hpp"
#include "game/strike/Z_Planets.hpp"
#include "game/strike/Z_PlayerController.hpp"
#include "game/strike/Z_Set_Audio_Boss.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

// Returns a reference to one list that is built on the first call and lives until the program
// exits, so callers may keep the reference but cannot change the list through it.
const std::vector<std::string>& gameSceneNames() {
  // These strings are the keys the engine receives, and the scene callback compares them exactly,
  // including case and underscores. A name missing here is never registered by registerGameScenes,
  // even if the callback has a branch for it.
  static const std::vector<std::string> names = {"Menu",          "Level",
                                                 "Play",          "Level_Boss_Challenger",
                                                 "Play_PvB_Fly",  "Z_Menu_Earn_Ball",
                                                 "Z_Play_Planet", "Z_Play_Boss"};
  return names;
}

// The work lies in evaluating the methodTable() calls, not in the loop. Building the braced list
// calls them from left to right, and all of them finish before the first pass of the loop, whose
// body only discards the pointer. A new script class that data files name has to be added here,
// either in the list or as a separate call like the one for the shop.
void registerGameScriptTables() {
  // Data files name these classes; their operations must be known before any file loads, so
  // that every event name is checked when its file is read.
  for (const MethodTable* t :
       {&Ball_Skill_Controller::methodTable(), &Ball_2_Skill::methodTable(),
        &BalanceLabels::methodTable(), &Boss_Collider_Check::methodTable(),
        &Boss_Controller::methodTable(), &Buy_Ball_Text::methodTable(),
        &CameraShaker::methodTable(), &Camera_Controller::methodTable(),
        &Camera_Music::methodTable(), &Challenger_Boss_Controller::methodTable(),
        &EffectSlot::methodTable(), &Effect_Controller::methodTable(), &FightButtons::methodTable(),
        &Fight_Framing::methodTable(), &Fight_Opening::methodTable(),
        &First_Log_Game::methodTable(), &GameController::methodTable(),
        &LevelController::methodTable(), &Next_Back_Level_Canvas::methodTable(),
        &PanelSwitch::methodTable(), &PlayerController::methodTable(),
        &Player_Collider_Controller::methodTable(), &QuestProgress::methodTable(),
        &Quests::methodTable(), &UIButton::methodTable(), &UiSound::methodTable(),
        &Z_Loadding::methodTable(), &policypannel::methodTable(),
        // ==== special combo ====
        &Combo_Scenes_Controll::methodTable(), &Combo_Scene_Art::methodTable(),
        &Combo_Aura::methodTable(), &AdsManager::methodTable(),
        // ==== adverts ====
        &AdBanner::methodTable(), &AdShowcase::methodTable(), &ButtonRewardVideo::methodTable(),
        &VideoOffer::methodTable(), &HideBannerAds::methodTable(), &ShowBanner::methodTable(),
        &Z_X2_Ball::methodTable(),
        // ==== boss challenge ====
        &Set_Chanllenger_Boss_Spawn::methodTable(),
        // ==== planet strike ====
        &Z_Menu_Chanllenge::methodTable(), &Z_Planets::methodTable(), &ZZ_Boss::methodTable(),
        &Z_PlayerController::methodTable(), &ZZ_Player_Boss::methodTable(),
        &Z_Planet_Camera::methodTable(), &Z_Camera::methodTable(), &Z_Set_Audio_Boss::methodTable(),
        &Z_End_Effect::methodTable(), &Z_Loop_BackGround::methodTable(),
        &Clond_Controller::methodTable(), &StrikeFlash::methodTable(),
        // ==== settings ====
        &SettingsPanel::methodTable(), &LayoutEditor::methodTable(), &FightSettings::methodTable()})
    (void)t;
  (void)Upgrades_Shop::methodTable();  // the shop
}

// Needs to run before the engine is asked for any of these scenes by name. The shared tables, art
// and templates are set up once per call, outside the callbacks, so building a scene does not
// repeat them.
void registerGameScenes(Engine& engine) {
  // Comes first so that the script operations are known before the art, template and scene steps
  // that follow. Moving it below them would break the rule that tables exist before a data file is
  // read.
  registerGameScriptTables();
  registerGameArt();
  strikeart::registerStrikeArt();
  registerFightTemplates(engine);
  for (const auto& name : gameSceneNames()) {
    // The name is captured by value, so each callback owns its copy and does not depend on the
    // loop variable or the list. The engine is not captured: the callback builds into the one
    // passed to it as e.
    engine.registerScene(name, [name](Engine& e) {
      // Every scene starts by bringing the store up to date, before anything reads it.
      e.create("First_Log_Game").add<First_Log_Game>();
      // Matches whole strings, so "Play" does not catch "Play_PvB_Fly" and the order of the
      // branches does not affect the result. For example, "Z_Play_Boss" fails seven comparisons
      // and then reaches buildStrikeBossScene. A name that is listed but has no branch falls
      // through to the placeholder, which receives the name, so a misspelt branch shows up as a
      // placeholder screen and not as an error.
      if (name == "Menu")
        buildMenuScene(e);
      else if (name == "Level")
        buildLevelScene(e);
      else if (name == "Level_Boss_Challenger")
        buildChallengeScene(e);
      else if (name == "Play")
        buildPlayScene(e);
      else if (name == "Play_PvB_Fly")
        buildFlyScene(e);
      else if (name == "Z_Menu_Earn_Ball")
        buildStrikeMenuScene(e);
      else if (name == "Z_Play_Planet")
        buildStrikePlanetScene(e);
      else if (name == "Z_Play_Boss")
        buildStrikeBossScene(e);
      else
        buildPlaceholderScene(e, name);
    });
  }
}

}  // namespace sky
