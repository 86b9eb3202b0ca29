/*
 * Moves a store forward in steps that share one pattern: read an integer flag, return if it is
 * above zero, otherwise write the values, set the flag to 1 and flush. awake() runs the fighter 7
 * repair, the ladder defaults and the four Set_ methods on each launch, then returns early unless
 * the first-launch block is still due. The fighter rows are split between them: the first-launch
 * block writes 1 to 3 and the Set_ methods write 4 to 12. Flag values are kept in fields as they
 * were read, for inspect().
 */
#include "game/core/First_Log_Game.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

// The table is built on the first call and shared afterwards. awake() calls the same four methods
// directly, so a later call by name finds the flag set and returns without writing.
const MethodTable& First_Log_Game::methodTable() {
  static const MethodTable table =
      Methods<First_Log_Game>("First_Log_Game")
          .add("Set_Qenra_Ablity", &First_Log_Game::Set_Qenra_Ablity)
          .add("Set_Yorq_Nuvik_BlackZu_Ablity", &First_Log_Game::Set_Yorq_Nuvik_BlackZu_Ablity)
          .add("Set_Hudlo_Ozzo_Save", &First_Log_Game::Set_Hudlo_Ozzo_Save)
          .add("Set_Fusion_Polqen_Zuhud_Zunik_Save",
               &First_Log_Game::Set_Fusion_Polqen_Zuhud_Zunik_Save)
          .build();
  return table;
}

// Overwrites ten of the fighter's eleven keys, so calling it for a fighter with progress puts
// level and experience back to 0. UNLOCK is the key left out; Set_Yorq_Nuvik_BlackZu_Ablity()
// writes it.
void First_Log_Game::writeFighterStart(KeyValueStore& store, int index) {
  // Besides guarding the array, this makes the unchecked dereference below valid: keys::fighter()
  // returns nullopt for exactly these indexes.
  if (index < 1 || index > keys::kFighterCount) return;
  const FighterStart& s = kFighterStart[index - 1];
  using K = keys::FighterKey;
  const std::pair<K, int> values[] = {{K::HEALTH, s.health},  {K::MANA, s.mana},
                                      {K::DAME, s.dame},      {K::SKILL_1, 1},
                                      {K::SKILL_2, s.skill2}, {K::SKILL_3, s.skill3},
                                      {K::COMBO, 1},          {K::KIVA_LEVEL, 0},
                                      {K::LEVEL, 0},          {K::EXP, 0}};
  for (const auto& [key, value] : values) store.setInt(*keys::fighter(index, key), value);
}

void First_Log_Game::awake() {
  KeyValueStore& store = engine().store();

  // 1. The top form of fighter 7 was lowered to 6: repair stores that hold more.
  set_New_YoRq_Level = store.getInt(keys::SET_NEW_YORQ);
  yorq_Kivar_Level = store.getInt(*keys::fighter(7, keys::FighterKey::KIVA_LEVEL));
  // With the flag unset, a stored 8 becomes 6 while 5 or less stays as it is. The flag is set
  // either way, so the test runs once per store.
  if (set_New_YoRq_Level <= 0) {
    if (yorq_Kivar_Level > 5) store.setInt(*keys::fighter(7, keys::FighterKey::KIVA_LEVEL), 6);
    store.setInt(keys::SET_NEW_YORQ, 1);
  }

  // 2. Every challenge ladder starts at level 1, on every launch.
  int* levels[] = {&boss_chanllenger_Level_1, &boss_chanllenger_Level_2, &boss_chanllenger_Level_3,
                   &boss_chanllenger_Level_4};
  for (int n = 1; n <= keys::kChallengeLadders; ++n) {
    *levels[n - 1] = store.getInt(*keys::bossChallenger(n));
    // Only an exact 0 is replaced, so a ladder that has reached 3 keeps its 3.
    if (*levels[n - 1] == 0) store.setInt(*keys::bossChallenger(n), 1);
  }

  // 3 to 6. Fighters added by later versions.
  Set_Qenra_Ablity();
  Set_Yorq_Nuvik_BlackZu_Ablity();
  Set_Hudlo_Ozzo_Save();
  Set_Fusion_Polqen_Zuhud_Zunik_Save();

  // 7. First launch.
  first_Login_Game = store.getInt(keys::FIRST_LOG_GAME);
  // Everything above runs on each launch and relies on its own checks; everything below would wipe
  // progress if it ran twice.
  if (first_Login_Game > 0) return;
  // A frontier of 1 opens the first story level and leaves level 2 locked, as LevelController
  // compares it.
  store.setInt(keys::LEVELS, 1);
  for (int n = 1; n <= keys::kChallengeLadders; ++n) store.setInt(*keys::bossChallenger(n), 1);
  for (int n = 1; n <= keys::kStrikeChallenges; ++n) store.setInt(*keys::planetChallenge(n), 0);
  for (int n = 1; n <= keys::kStrikeChallenges; ++n) store.setInt(*keys::bossTargetChallenge(n), 0);
  store.setInt(keys::GET_EARN_BALL_REWARD_LEVEL, 0);
  store.setInt(keys::LIKE, 0);
  for (int i = 1; i <= 3; ++i) writeFighterStart(store, i);
  store.setInt(keys::TOTAL_POINT, 5);
  store.setInt(keys::TOTAL_BALL, 50);
  store.setInt(keys::TOTAL_DP, 0);
  store.setInt(keys::CHARACTER_SELECT, 1);
  // Written after the block's other values, so a store that holds this flag has been given the
  // rest too.
  store.setInt(keys::FIRST_LOG_GAME, 1);
  store.flush();
}

void First_Log_Game::Set_Qenra_Ablity() {
  KeyValueStore& store = engine().store();
  first_Qenra_Set_Ablity = store.getInt(keys::QENRA_SET_ABLITY);
  if (first_Qenra_Set_Ablity > 0) return;
  writeFighterStart(store, 4);
  store.setInt(keys::QENRA_SET_ABLITY, 1);
  store.flush();
}

void First_Log_Game::Set_Yorq_Nuvik_BlackZu_Ablity() {
  KeyValueStore& store = engine().store();
  first_Yorq_Nuvik_BlackZu_Save = store.getInt(keys::YORQ_NUVIK_BLACKZU_SET_ABLITY);
  // Returning here also protects purchases: the loop below rewrites UNLOCK for all fighters, so a
  // second run would lock 5 to 12 again.
  if (first_Yorq_Nuvik_BlackZu_Save > 0) return;
  // Fighters 1 to 4 come unlocked; the others are bought or fused.
  for (int i = 1; i <= keys::kFighterCount; ++i)
    store.setInt(*keys::fighter(i, keys::FighterKey::UNLOCK), i <= 4 ? 1 : 0);
  for (int i = 5; i <= 7; ++i) writeFighterStart(store, i);
  store.setInt(keys::YORQ_NUVIK_BLACKZU_SET_ABLITY, 1);
  store.flush();
}

void First_Log_Game::Set_Hudlo_Ozzo_Save() {
  KeyValueStore& store = engine().store();
  first_Hudlo_Ozzo_Save = store.getInt(keys::HUDLO_OZZO_SET_ABLITY);
  if (first_Hudlo_Ozzo_Save > 0) return;
  writeFighterStart(store, 8);
  writeFighterStart(store, 9);
  store.setInt(keys::HUDLO_OZZO_SET_ABLITY, 1);
  store.flush();
}

void First_Log_Game::Set_Fusion_Polqen_Zuhud_Zunik_Save() {
  KeyValueStore& store = engine().store();
  first_Fusion_PolQen_Zuhud_Zunik_Save = store.getInt(keys::FUSION_POLQEN_ZUHUD_ZUNIK_SET_ABLITY);
  if (first_Fusion_PolQen_Zuhud_Zunik_Save > 0) return;
  // Their UNLOCK keys come from Set_Yorq_Nuvik_BlackZu_Ablity(), which awake() calls earlier.
  for (int i = 10; i <= 12; ++i) writeFighterStart(store, i);
  store.setInt(keys::FUSION_POLQEN_ZUHUD_ZUNIK_SET_ABLITY, 1);
  store.flush();
}

// Shows the flags as awake() read them, before its own writes: after a first launch
// first_Login_Game is still 0 here although the store holds 1.
void First_Log_Game::inspect(nlohmann::json& f) const {
  f["first_Login_Game"] = first_Login_Game;
  f["first_Qenra_Set_Ablity"] = first_Qenra_Set_Ablity;
  f["first_Yorq_Nuvik_BlackZu_Save"] = first_Yorq_Nuvik_BlackZu_Save;
  f["first_Hudlo_Ozzo_Save"] = first_Hudlo_Ozzo_Save;
  f["first_Fusion_PolQen_Zuhud_Zunik_Save"] = first_Fusion_PolQen_Zuhud_Zunik_Save;
  f["set_New_YoRq_Level"] = set_New_YoRq_Level;
  f["yorq_Kivar_Level"] = yorq_Kivar_Level;
}

}  // namespace sky
