#pragma once
// The special combo's full-screen cinematics, one scene object in each fight scene. The
// fighter's last combo clip starts one (Begin_Combo_Scenes_Animation); the cinematic's own clips
// then play it, put both fighters back in the arena at its finishing blow and hand the fight
// back to the fighter (End_Combo_3_Stage_4).
//
// Cinematics: 1 the moon, 2 the beam, 3 the blast, 4 the earth break, 5 the energy-sphere blast.

#include <array>
#include <string>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Animator;
class AudioSource;
class ParticleSystem;
class CameraShaker;
class PlayerController;
class Boss_Controller;

class Combo_Scenes_Controll : public Script {
  SKY_SCRIPT(Combo_Scenes_Controll)

 public:
  // --- wired by the scene
  // 0 the big boom, 1 the energy-sphere blast, 2 the beam.
  std::array<std::string, 3> clip{};
  ParticleSystem* partical_Moon_Ani = nullptr;  // on a child of this object: goes with it

  // --- found when a boss comes in (Start_Combo_Scenes)
  // The camera and the two fighters are other objects of the scene: held weakly.
  WeakRef<GameObject> main_Camera;
  WeakRef<CameraShaker> cam_Shaker;
  // This object's own components.
  AudioSource* cb_Scene_Audi = nullptr;
  Animator* cb_Ani = nullptr;
  WeakRef<GameObject> player_Obj;
  WeakRef<PlayerController> player_Con;
  WeakRef<Animator> player_Ani;
  WeakRef<GameObject> boss_Obj;
  WeakRef<Boss_Controller> boss_Control;
  WeakRef<Animator> boss_Ani;

  int score_Combo = 0;

  void awake() override;
  void start() override;
  void inspect(nlohmann::json& fields) const override;

  // Points the cinematics at a new boss (every boss of a line-up).
  void Start_Combo_Scenes(GameObject* boss);
  void Begin_Combo_Scenes_Animation(int n);

  // --- clip events
  void Add_Combo_Scenes_Animation();
  void Add_Moon_Partical();
  void Set_Position_Player_Boss();
  void Set_Position_End_Ulma_Boom();
  void End_Combo_Scene();
  void Add_Sound_No_Lon();
  void Add_Sound_Ulmar_Boom();
  void Add_Sound_Tivra();
  void Add_Camera_Shaker_Small();
  void Add_Camera_Shaker_Laght();
  void Add_KV_Shaker_Laght();
  void Add_Endless_Shaker_Small();
  void End_Camera_Shaker_Laght();

 private:
  void toCamera();
  // The finishing blow: both fighters back on their marks (or the fallen boss hidden there).
  void putBack(int kind, Vec3 cameraAt, Vec3 selfAt, float groundY);
  void playClip(std::size_t index);
  void shake(float power, float duration, float slowDown);
};

}  // namespace sky
