/*
 * Plays one clip per operation through a single AudioSource, and for the punches, the big boom and
 * the ball first asks the camera for a shake. The operations are listed by name in the method
 * table and all end in play(), so a new sound cuts off the one before it. The only state carried
 * between calls is which punch sound comes next.
 */
#include "game/strike/Z_Set_Audio_Boss.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/GameSounds.hpp"
#include "game/strike/Z_Planet_Camera.hpp"

namespace sky {

const MethodTable& Z_Set_Audio_Boss::methodTable() {
  using S = Z_Set_Audio_Boss;
  static const MethodTable table =
      Methods<S>("Z_Set_Audio_Boss")
          .add("Add_Camera_Shaker_Punch", &S::Add_Camera_Shaker_Punch)
          .add("Add_Camera_Shaker_Big_Boom", &S::Add_Camera_Shaker_Big_Boom)
          .add("Add_Tivra_Sound", &S::Add_Tivra_Sound)
          .add("Add_Player_Or_Boss_Die_Sound", &S::Add_Player_Or_Boss_Die_Sound)
          .add("Add_Ball_Sound", &S::Add_Ball_Sound)
          .build();
  return table;
}

void Z_Set_Audio_Boss::awake() {
  if (!audi) audi = gameObject().get<AudioSource>();
  number_Score_Punch_Audi = 0;
}

void Z_Set_Audio_Boss::start() {
  if (audi) audi->setVolume(storedVolume(engine()));
}

void Z_Set_Audio_Boss::play(int clip) {
  // A missing source or an index outside audi_Clip makes the call silent, so a short list mutes
  // only its later sounds. A shake the caller has already requested is unaffected.
  if (!audi || clip < 0 || clip >= static_cast<int>(audi_Clip.size())) return;
  audi->clip = audi_Clip[static_cast<std::size_t>(clip)];
  audi->loop = false;
  audi->stop();
  audi->play();
}

void Z_Set_Audio_Boss::Add_Camera_Shaker_Punch() {
  if (camera_Sha) camera_Sha->Begin_Camera_Shaker(0.3f, 0.15f, 3);
  // The punches alternate between two sounds, the first one first.
  if (number_Score_Punch_Audi == 0) {
    play(0);
    number_Score_Punch_Audi = 1;
  } else if (number_Score_Punch_Audi == 1) {
    play(1);
    number_Score_Punch_Audi = 0;
  }
}

void Z_Set_Audio_Boss::Add_Camera_Shaker_Big_Boom() {
  if (camera_Sha) camera_Sha->Begin_Camera_Shaker(0.5f, 0.25f, 3);
  play(2);
}

void Z_Set_Audio_Boss::Add_Tivra_Sound() {
  play(3);
}

void Z_Set_Audio_Boss::Add_Player_Or_Boss_Die_Sound() {
  play(4);
}

void Z_Set_Audio_Boss::Add_Ball_Sound() {
  if (camera_Sha) camera_Sha->Begin_Camera_Shaker(0.1f, 0.1f, 3);
  play(5);
}

}  // namespace sky
