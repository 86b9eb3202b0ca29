/*
 * Builds the expected integer keys in three steps: the single values, the challenge bests and
 * eleven keys for each character row. Zeros are entered like other values, so a test walking the
 * map can also check that those keys were written. The result is a new map on each call, 17 + 10 +
 * 132 = 159 entries, which the caller may change freely.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace sky::test {

// What a fresh install must hold afterwards, written out by hand from the design tables.
inline std::map<std::string, std::int32_t> freshInstallValues() {
  std::map<std::string, std::int32_t> m = {{"FIRST_LOG_GAME", 1},
                                           {"CHARACTER_SELECT", 1},
                                           {"LEVELS", 1},
                                           {"TOTAL_BALL", 50},
                                           {"TOTAL_POINT", 5},
                                           {"TOTAL_DP", 0},
                                           {"LIKE", 0},
                                           {"GET_EARN_BALL_REWARD_LEVEL", 0},
                                           {"BOSS_CHANLLENGER_1", 1},
                                           {"BOSS_CHANLLENGER_2", 1},
                                           {"BOSS_CHANLLENGER_3", 1},
                                           {"BOSS_CHANLLENGER_4", 1},
                                           {"SET_NEW_YORQ", 1},
                                           {"QENRA_SET_ABLITY", 1},
                                           {"YORQ_NUVIK_BLACKZU_SET_ABLITY", 1},
                                           {"HUDLO_OZZO_SET_ABLITY", 1},
                                           {"FUSION_POLQEN_ZUHUD_ZUNIK_SET_ABLITY", 1}};
  for (int n = 1; n <= 5; ++n) {
    m["P_CHALLENGE_" + std::to_string(n)] = 0;
    m["B_CHALLENGE_" + std::to_string(n)] = 0;
  }
  // A character's keys do not all share one prefix, so a row carries three: QENRA gives
  // QENRA_HEALTH, QENR_UNLOCK and QEN_EXP. A wrong prefix here would add a key under another name
  // instead of failing.
  struct Row {
    const char *main, *unlock, *exp;
    // The four characters unlocked from the start have zero health, mana and dame here; the locked
    // ones carry their own figures.
    int health, mana, dame, skill2, unlocked;
  } rows[] = {
      {"ZUVO", "ZUV", "ZUV", 0, 0, 0, 0, 1},
      {"KESTAL", "KSTL", "KSTL", 0, 0, 0, 0, 1},
      {"POLDAR", "POLD", "POLD", 0, 0, 0, 0, 1},
      {"QENRA", "QENR", "QEN", 0, 0, 0, 0, 1},
      {"B_ZUV", "B_ZUV", "B_ZUV", 150, 50, 200, 0, 0},
      {"NUVIK", "NUVIK", "NUVIK", 500, 100, 700, 0, 0},
      {"YORQ", "YORQ", "YORQ", 700, 100, 900, 1, 0},
      {"HUDLO", "HUDLO", "HUDLO", 600, 100, 800, 0, 0},
      {"OZZO", "OZZO", "OZZO", 700, 100, 900, 0, 0},
      {"POLQEN", "POLQEN", "POLQEN", 800, 100, 900, 0, 0},
      {"ZUHUD", "ZUHUD", "ZUHUD", 1200, 250, 1300, 0, 0},
      {"ZUNIK", "ZUNIK", "ZUNIK", 1200, 250, 1300, 0, 0},
  };
  for (const auto& r : rows) {
    const std::string p = r.main;
    // The stat keys use the main prefix; only the unlock and exp keys below use the other two.
    m[p + "_HEALTH"] = r.health, m[p + "_MANA"] = r.mana, m[p + "_DAME"] = r.dame;
    m[p + "_SKILL_1"] = 1, m[p + "_SKILL_2"] = r.skill2, m[p + "_SKILL_3"] = 0;
    m[p + "_COMBO"] = 1, m[p + "_KIVA_LEVEL"] = 0, m[p + "_LEVEL"] = 0;
    m[std::string(r.unlock) + "_UNLOCK"] = r.unlocked;
    m[std::string(r.exp) + "_EXP"] = 0;
  }
  return m;
}

}  // namespace sky::test
