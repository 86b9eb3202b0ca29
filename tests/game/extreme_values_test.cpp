// A damaged or hand-edited progress file can hold any 32-bit value in any key. With every key in
// turn at the values that break arithmetic (the most negative, -1, the largest, and large ones
// that overflow once multiplied by a level's price), every screen opens, a fight and a strike
// run play for a while and end, and no shown text holds a negative number. The dev build stops
// at the first overflow, so a sum that wraps fails the test where it happens.
//
// The everyday run takes every key at the four most telling values with short fights; the long
// run (tools/test.sh --long) adds the other large values and longer fights.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/strike/Z_PlayerController.hpp"
#include "support/LongRun.hpp"

namespace sky {
namespace {

// The most negative value catches a negation or a subtraction, -1 a negative shown or used as a
// count, the largest any addition, and 14316558 a level multiplied by a price of 150 or more.
constexpr int kEveryday[] = {INT_MIN, -1, INT_MAX, 14316558};
// The long run adds these: a doubling, and large values below the products' limits.
constexpr int kLongOnly[] = {1 << 30, 1000000000, 10000000};

// A number written with a minus sign: '-' before a digit, and not inside a word or after a
// number ("KVX-4" is a form's name, "1-4" a range).
bool showsNegative(const std::string& s) {
  const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (s[i] == '-' && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
        (i == 0 || !alnum(s[i - 1])))
      return true;
  return false;
}

// The shop shows a price as what it takes off the balance ("-500"): those labels are its own.
bool priceLabel(const std::string& s) {
  for (shop::Track t :
       {shop::Track::Skill1, shop::Track::Skill2, shop::Track::Skill3, shop::Track::Combo})
    for (const shop::TrackStep& step : shop::trackSteps(t))
      if (s == step.label) return true;
  for (const shop::FormRow& row : shop::kFormRows)
    if (s == row.priceLabel) return true;
  return false;
}

// The fighter a fighter key belongs to, 0 for a global key.
int fighterOfKey(const std::string& key) {
  for (int i = 1; i <= keys::kFighterCount; ++i)
    for (int k = 0; k < keys::kFighterKeyCount; ++k)
      if (*keys::fighter(i, static_cast<keys::FighterKey>(k)) == key) return i;
  return 0;
}

struct Sweep {
  std::string key;  // empty: every key at once
  int value;
  int fightFrames;

  test::FightWorld w;  // a fresh install: every key at its first-launch value
  std::vector<std::string> failures;

  Sweep(std::string k, int v, int frames) : key(std::move(k)), value(v), fightFrames(frames) {
    w.store().setString(keys::PP, "accept");
    set();
  }

  // The value under test goes back in before every screen, so what one screen writes (a win's
  // reward, a claim) does not carry a clamped value into the next.
  void set() {
    if (key.empty()) {
      for (const std::string& k : keys::allKeys())
        if (k != keys::PP) w.store().setInt(k, value);
    } else {
      w.store().setInt(key, value);
    }
  }

  std::string where() const {
    return (key.empty() ? std::string("every key") : key) + " = " + std::to_string(value);
  }

  // Every shown text of the active scene, and each one with a negative number noted.
  void look(const std::string& screen) {
    for (const auto& o : w.engine().objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      const Text* t = o->get<Text>();
      if (t && showsNegative(t->text) && !priceLabel(t->text))
        failures.push_back(where() + ", " + screen + ": " + o->name + " shows '" + t->text + "'");
    }
    if (w.engine().log().errorCount() > 0)
      failures.push_back(where() + ", " + screen + ": " + w.engine().log().lines().back().text);
  }

  bool click(const std::string& button) {
    const bool found = test::press(w, button);
    w.frames(1);
    return found;
  }

  // Presses every usable button whose name is in the list, looking after each.
  void clickUsable(const std::vector<std::string>& names, const std::string& screen) {
    for (const std::string& n : names) {
      Button* b = w.engine().ui().findButton(n);
      if (!b || !b->usable()) continue;
      click(n);
      look(screen + " after " + n);
    }
  }

  void menuAndShop() {
    set();
    w.start("Menu");
    w.frames(2);
    look("Menu");
    // The quest panel, both pages, and every bonus it offers claimed.
    if (click("QuesPanelOnOff")) {
      std::vector<std::string> claims;
      for (int q = 0; q < keys::kQuestKeys; ++q)
        claims.push_back("ClaimBonus#" + std::to_string(q));
      clickUsable(claims, "Menu, quests");
      click("ShowQuestPage#1");
      look("Menu, quests page 2");
      click("QuesPanelOnOff");
    }
    if (!click("Open_Shop")) return failures.push_back(where() + ": no shop button");
    look("Shop");
    const int who = fighterOfKey(key);
    for (const shop::RosterRow& row : shop::kRoster) {
      if (who != 0 && row.index != who) continue;  // a fighter key shows on its own page
      if (who == 0 && row.index != 1 && row.index != 5 && row.index != 12) continue;
      const std::string page = std::string("Shop, page ") + row.displayName;
      click(row.pageOp);
      click("Add_Stats_Object");
      look(page);
      click("Add_Skill_Object");
      look(page + ", skills");
    }
    click("Open_Fusion");
    for (const shop::FusionRow& f : shop::kFusions) {
      click(f.choiceOp);
      look(std::string("Shop, fusion ") + f.choiceOp);
    }
    click("Open_Shop_Game");
    look("Shop, exchange");
    click("Open_Play_Game");
    look("Shop, play");
    click("Close_Shop");
  }

  void levelSelect() {
    set();
    w.start("Level");
    w.frames(2);
    look("Level");
  }

  void challengeScreen() {
    set();
    w.start("Level_Boss_Challenger");
    w.frames(2);
    look("Level_Boss_Challenger");
    for (int n = 1; n <= 4; ++n) {
      const std::string tab = "Chose_1_Vs_" + std::to_string(n) + "_GameMore";
      click(tab);
      look("Level_Boss_Challenger, " + tab);
    }
  }

  // The fighter swings and charges for a while, then the fight is reported won and the result
  // screen comes up.
  void fightFor(const std::string& scene) {
    for (int f = 0; f < fightFrames; f += 20) {
      w.run("key J down\nwait 2\nkey J up\nkey Space down\nwait 16\nkey Space up\nwait 2");
      if (w.engine().log().errorCount() > 0) break;
    }
    look(scene + ", fighting");
    w.gc().Win_Lose_Game_Panel_Fun(true);
    w.gc().End_Ads();  // the result screen at once, not after its two seconds
    w.frames(2);
    look(scene + ", won");
  }

  void fights() {
    // A fighter key is played by its own fighter; a global key by the chosen one.
    set();
    if (const int who = fighterOfKey(key)) w.store().setInt(keys::CHARACTER_SELECT, who);
    w.story(1);
    fightFor("Play");

    set();
    if (const int who = fighterOfKey(key)) w.store().setInt(keys::CHARACTER_SELECT, who);
    const ChallengeLevel c = challengeLevel(2, 1);
    std::vector<int> bosses(c.bosses.begin(), c.bosses.begin() + c.bossCount);
    w.challenge(1, bosses, c.health, c.damage, c.balls, c.points, c.dp);
    fightFor("Play_PvB_Fly");
  }

  void strike() {
    set();
    w.start("Z_Menu_Earn_Ball");
    w.frames(2);
    look("Z_Menu_Earn_Ball");
    std::vector<std::string> claims;
    for (int k = 1; k <= 7; ++k) claims.push_back("Ball_Level_" + std::to_string(k));
    clickUsable(claims, "Z_Menu_Earn_Ball");
    for (const char* enter : {"Enter_Planet_1", "Enter_Boss_5"}) {
      set();
      w.start("Z_Menu_Earn_Ball");
      w.frames(1);
      if (!click(enter)) continue;
      w.frames(4);
      const std::string scene = w.engine().activeSceneName();
      if (scene == "Z_Menu_Earn_Ball") continue;  // a challenge already done stays shut
      auto* striker = test::script<Z_PlayerController>(w, "Player");
      if (!striker) {
        failures.push_back(where() + ", " + scene + ": no striker");
        continue;
      }
      // Two targets destroyed in the gold zone (they pay), then a weak press ends the run and
      // the result is shown.
      for (int k = 0; k < 3; ++k) {
        const bool gold = k < 2;
        for (int f = 0; f < 400 && !striker->is_GameOver; ++f) {
          if (!striker->is_Attack_Planet &&
              (gold ? striker->force_Clrack >= 92 : striker->force_Clrack < 50))
            break;
          w.frames(1);
        }
        w.run("click On_Attack_Planets");
        w.frames(gold ? 10 : 1);
        look(scene + ", strike " + std::to_string(k + 1));
      }
      w.frames(5);
      striker->End_Ads();  // the result screen at once, not after its two seconds
      w.frames(2);
      look(scene + ", over");
    }
  }
};

// The fighters whose keys the everyday run also takes past the shop, into the level select, the
// challenge screen and fights: a base-form fighter on the shared ladder, one stored with its base
// form, a fused one and the last. A fighter key is read only by its own shop page and by fights
// of that fighter, and the fighters share that code.
bool everydayFighter(int index) {
  return index == 1 || index == 5 || index == 7 || index == 12;
}

void sweep(const std::vector<int>& values, bool full) {
  std::vector<std::string> keyList;
  for (const std::string& k : keys::allKeys())
    if (k != keys::PP) keyList.push_back(k);  // the privacy mark is a string
  keyList.push_back("");                      // and every key at once
  for (int v : values)
    for (const std::string& k : keyList) {
      const int who = fighterOfKey(k);
      Sweep s(k, v, full ? 300 : 40);
      s.menuAndShop();
      if (full || who == 0 || everydayFighter(who)) {
        s.levelSelect();
        s.challengeScreen();
        s.fights();
      }
      // A strike run reads no fighter key.
      if (full || who == 0) s.strike();
      for (const std::string& f : s.failures) ADD_FAILURE() << f;
      if (!s.failures.empty()) return;  // one key's report is enough to read
    }
}

// Everyday: every key at the four telling values in the menu and the shop; the global keys and
// the fighters above also on the other screens and in short fights; strike runs for the global
// keys. The long run: every value above, every
// fighter's keys in fights and strike runs, and fights five times as long.
TEST(ExtremeValues, EveryKeyAtValuesThatOverflowOnEveryScreen) {
  SKY_SKIP_UNLESS_ASKED();
  std::vector<int> values(std::begin(kEveryday), std::end(kEveryday));
  if (test::longRun()) values.insert(values.end(), std::begin(kLongOnly), std::end(kLongOnly));
  sweep(values, test::longRun());
}

}  // namespace
}  // namespace sky
