/*
 * Runs the special combo's cinematics as a chain of steps that the object's own animation clips
 * call by name. Start_Combo_Scenes must have found the camera, the fighter and the boss
 * beforehand, since the later steps use those stored references and skip whatever is null.
 * Begin_Combo_Scenes_Animation then stores a number, Add_Combo_Scenes_Animation turns it into a
 * clip, a Set_Position step deals the last hit and restores the arena, and End_Combo_Scene returns
 * control to the fighter. Sounds, particles and camera shakes are side steps that leave this
 * sequence untouched.
 */
#include "game/fight/combo/Combo_Scenes_Controll.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "game/core/GameSounds.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
using fight::kParking;
// Where the fighters stand again after a cinematic: the sky arena's marks, and the ground's.
constexpr float kSkyMarkY = fight::kFlyComboMarkY;
constexpr float kGroundMarkY = fight::kGroundY;
// Distance of each mark from the centre: the fighter returns to x = -4 and the boss to x = 4.
constexpr float kMarkX = 4;
constexpr Vec3 kSkyCamera = fight::kFlyComboCamera;
constexpr Vec3 kGroundCamera{0, -0.5f, -15};

// The cinematic clip of each cinematic number 1..5.
constexpr const char* kCinematics[] = {"CB_Moon", "CB_Tivra", "CB_Boom", "CB_Earth_Break",
                                       "CB_Ulma_Boom"};
}  // namespace

const MethodTable& Combo_Scenes_Controll::methodTable() {
  using C = Combo_Scenes_Controll;
  // Built once, on the first call. The strings are the names the methods are called by, so
  // renaming a method here must not change its string.
  static const MethodTable table =
      Methods<C>("Combo_Scenes_Controll")
          .add("Begin_Combo_Scenes_Animation", &C::Begin_Combo_Scenes_Animation)
          .add("Add_Combo_Scenes_Animation", &C::Add_Combo_Scenes_Animation)
          .add("Add_Moon_Partical", &C::Add_Moon_Partical)
          .add("Set_Position_Player_Boss", &C::Set_Position_Player_Boss)
          .add("Set_Position_End_Ulma_Boom", &C::Set_Position_End_Ulma_Boom)
          .add("End_Combo_Scene", &C::End_Combo_Scene)
          .add("Add_Sound_No_Lon", &C::Add_Sound_No_Lon)
          .add("Add_Sound_Ulmar_Boom", &C::Add_Sound_Ulmar_Boom)
          .add("Add_Sound_Tivra", &C::Add_Sound_Tivra)
          .add("Add_Camera_Shaker_Small", &C::Add_Camera_Shaker_Small)
          .add("Add_Camera_Shaker_Laght", &C::Add_Camera_Shaker_Laght)
          .add("Add_KV_Shaker_Laght", &C::Add_KV_Shaker_Laght)
          .add("Add_Endless_Shaker_Small", &C::Add_Endless_Shaker_Small)
          .add("End_Camera_Shaker_Laght", &C::End_Camera_Shaker_Laght)
          .build();
  return table;
}

void Combo_Scenes_Controll::awake() {
  cb_Ani = gameObject().get<Animator>();
  cb_Scene_Audi = gameObject().get<AudioSource>();
}

void Combo_Scenes_Controll::start() {
  if (cb_Scene_Audi) cb_Scene_Audi->setVolume(storedVolume(engine()));
}

// Call again for each new boss, or the last hit goes to the previous one. A null boss clears all
// three boss references, and putBack then restores only the camera, this object and the fighter.
void Combo_Scenes_Controll::Start_Combo_Scenes(GameObject* boss) {
  Engine& e = engine();
  cb_Ani = gameObject().get<Animator>();
  cb_Scene_Audi = gameObject().get<AudioSource>();
  main_Camera = e.findWithTag("MainCamera");
  cam_Shaker = main_Camera ? main_Camera->get<CameraShaker>() : nullptr;
  player_Obj = e.findWithTag("Player");
  player_Ani = player_Obj ? player_Obj->get<Animator>() : nullptr;
  player_Con = player_Obj ? player_Obj->get<PlayerController>() : nullptr;
  boss_Obj = boss;
  boss_Control = boss ? boss->get<Boss_Controller>() : nullptr;
  boss_Ani = boss ? boss->get<Animator>() : nullptr;
}

// Copies the camera's x and y once and keeps z at 0, so the cinematic is centred on the view but
// does not follow later camera moves.
void Combo_Scenes_Controll::toCamera() {
  if (!main_Camera) return;
  const Vec3 c = main_Camera->position();
  gameObject().setPosition({c.x, c.y, 0});
}

void Combo_Scenes_Controll::Begin_Combo_Scenes_Animation(int n) {
  toCamera();
  if (cb_Ani) cb_Ani->setTrigger("CB_Begin");
  score_Combo = n;
}

void Combo_Scenes_Controll::Add_Combo_Scenes_Animation() {
  // Numbers start at 1 and the array at 0, so 5 picks index 4, "CB_Ulma_Boom". Any other number
  // sets no trigger, though the fighter is still parked below.
  if (cb_Ani && score_Combo >= 1 && score_Combo <= 5)
    cb_Ani->setTrigger(kCinematics[score_Combo - 1]);
  // Takes the fighter out of the arena until putBack returns it; the boss is parked separately by
  // the fighter's own combo steps.
  if (player_Obj) player_Obj->setPosition(kParking);
  toCamera();
}

void Combo_Scenes_Controll::Add_Moon_Partical() {
  if (!partical_Moon_Ani) return;
  // Stopping first makes a repeated call restart the effect.
  partical_Moon_Ani->stop();
  partical_Moon_Ani->play();
}

void Combo_Scenes_Controll::putBack(int kind, Vec3 cameraAt, Vec3 selfAt, float groundY) {
  // The hit comes first because it can kill the boss, and the boss_is_Death test below must see
  // the result.
  if (boss_Control) boss_Control->Add_Dame_Player_Hit_Boss(kind);
  if (main_Camera) main_Camera->setPosition(cameraAt);
  gameObject().setPosition(selfAt);
  if (player_Obj) {
    player_Obj->setPosition({-kMarkX, groundY, 0});
    // A negative x scale faces right, so the fighter on the left mark looks at the boss, whose
    // scale of 1 faces left.
    player_Obj->transform.localScale = {-1, 1, 1};
    // Undoes the 90 degree turn the fighter gets before the earth break.
    player_Obj->setEulerZ(0);
  }
  if (player_Ani) {
    player_Ani->setTrigger("End_Combo");
    player_Ani->setInteger("Run", 1);
  }
  if (!boss_Obj) return;
  if (boss_Control && boss_Control->boss_is_Death) {
    // A dead boss is hidden and gets no "Idle" trigger, but still moves to its mark so it does not
    // stay at the parking spot.
    boss_Obj->setActive(false);
    boss_Obj->setPosition({kMarkX, groundY, 0});
    return;
  }
  boss_Obj->setPosition({kMarkX, groundY, 0});
  boss_Obj->transform.localScale = {1, 1, 1};
  boss_Obj->setEulerZ(0);
  if (boss_Ani) boss_Ani->setTrigger("Idle");
}

void Combo_Scenes_Controll::Set_Position_Player_Boss() {
  // The sky ending passes hit kind 9, the ground ending 8. This object takes the camera's x and y
  // but stays at z = 0, in the plane of the fighters.
  putBack(9, kSkyCamera, {kSkyCamera.x, kSkyCamera.y, 0}, kSkyMarkY);
}

void Combo_Scenes_Controll::Set_Position_End_Ulma_Boom() {
  putBack(8, kGroundCamera, {kGroundCamera.x, kGroundCamera.y, 0}, kGroundMarkY);
}

void Combo_Scenes_Controll::End_Combo_Scene() {
  if (cb_Ani) cb_Ani->setTrigger("CB_Idle");
  // Serves both arenas despite its name. It must come after putBack, because it checks whether the
  // boss died to choose between resuming the fight and announcing the win.
  if (player_Con) player_Con->End_Combo_3_Stage_4();
}

void Combo_Scenes_Controll::playClip(std::size_t index) {
  // An unwired slot holds an empty name and is skipped, leaving any sound already playing alone.
  if (!cb_Scene_Audi || index >= clip.size() || clip[index].empty()) return;
  cb_Scene_Audi->clip = clip[index];
  cb_Scene_Audi->stop();
  cb_Scene_Audi->play();
}

void Combo_Scenes_Controll::Add_Sound_No_Lon() {
  playClip(0);
}
void Combo_Scenes_Controll::Add_Sound_Ulmar_Boom() {
  playClip(1);
}
void Combo_Scenes_Controll::Add_Sound_Tivra() {
  playClip(2);
}

void Combo_Scenes_Controll::shake(float power, float duration, float slowDown) {
  if (cam_Shaker) cam_Shaker->Begin_Camera_Shaker(power, duration, slowDown);
}

void Combo_Scenes_Controll::Add_Camera_Shaker_Small() {
  shake(0.1f, 0.1f, 3);
}
void Combo_Scenes_Controll::Add_Camera_Shaker_Laght() {
  shake(0.2f, 0.15f, 3);
}
void Combo_Scenes_Controll::Add_KV_Shaker_Laght() {
  // Duration 5 with slow-down 0.1, against 0.15 and 3 for the short shake of equal power, so a
  // clip can hold it until End_Camera_Shaker_Laght.
  shake(0.2f, 5, 0.1f);
}
void Combo_Scenes_Controll::Add_Endless_Shaker_Small() {
  shake(0.1f, 5, 0.1f);
}
void Combo_Scenes_Controll::End_Camera_Shaker_Laght() {
  if (cam_Shaker) cam_Shaker->End_Camera_Shaker();
}

void Combo_Scenes_Controll::inspect(nlohmann::json& f) const {
  f["score_Combo"] = score_Combo;
  f["state"] = cb_Ani ? cb_Ani->stateName() : "";
  f["boss"] = boss_Obj ? boss_Obj->name : "";
}

}  // namespace sky
