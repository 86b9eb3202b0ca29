#include "game/scenes/UIButton.hpp"

#include "engine/core/Engine.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/OutsideLinks.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {

const MethodTable& UIButton::methodTable() {
  static const MethodTable table = Methods<UIButton>("UIButton")
                                       .add("PlayAgain", &UIButton::PlayAgain)
                                       .add("ReturnHome", &UIButton::ReturnHome)
                                       .add("Google", &UIButton::Google)
                                       .add("FaceBook", &UIButton::FaceBook)
                                       .add("Load_Level_Game", &UIButton::Load_Level_Game)
                                       .add("Load_Boss_Challenger", &UIButton::Load_Boss_Challenger)
                                       .add("Z_Menu_Planet_Exploy", &UIButton::Z_Menu_Planet_Exploy)
                                       .build();
  return table;
}

void UIButton::awake() {
  engine().time().timeScale = 1;
}

void UIButton::PlayAgain() {
  engine().loadScene(engine().activeSceneIndex());
}

void UIButton::ReturnHome() {
  engine().loadScene("Menu");
}

void UIButton::Google() {
  openLink(engine(), links::kStore);
}

void UIButton::FaceBook() {
  openLink(engine(), links::kSocial);
}

// The load only switches at the start of the next frame, so the new scene sees the mode set here.
void UIButton::Load_Level_Game() {
  engine().loadScene("Level");
  fight::setArena(engine(), fight::Arena::Ground);
}

void UIButton::Load_Boss_Challenger() {
  engine().loadScene("Level_Boss_Challenger");
  fight::setArena(engine(), fight::Arena::Fly);
}

void UIButton::Z_Menu_Planet_Exploy() {
  engine().loadScene("Z_Menu_Earn_Ball");
}

}  // namespace sky
