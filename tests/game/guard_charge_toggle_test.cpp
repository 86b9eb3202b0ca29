// Guard and Charge held or toggled (the settings' "Guard & Charge"): through the fight's own
// buttons, by key and by touch, the way a player presses them.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "fighter_world.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {
namespace {

using test::FightWorld;

class GuardChargeToggle : public ::testing::Test {
 protected:
  void TearDown() override { GameSettings::reset(); }

  static void use(HoldMode mode) {
    GameSettings::change([mode](Settings& s) { s.guardAndCharge = mode; });
  }
  // A story fight with the fighter stepped in and the boss kept away.
  static void fight(FightWorld& w) {
    w.story(1);
    test::quietBoss(w);
    ASSERT_EQ(w.run("wait 120\n"), 0) << w.err();
    ASSERT_TRUE(w.player().is_Player_Begin);
  }
};

struct Action {
  const char* name;
  const char* key;     // its key (a pad button presses the same key)
  const char* button;  // its on-screen button, by the automation name scripts press
  bool (*on)(const PlayerController&);
  void (*ready)(PlayerController&);  // energy it can start on
};
const Action kActions[] = {
    {"guard", "L", "Start_Defen_Player", [](const PlayerController& p) { return p.is_Player_Defe; },
     [](PlayerController& p) { p.p_Current_Power_Enegi = p.p_Max_Power_Enegi; }},
    {"charge", "Space", "Start_Kivar_Power",
     [](const PlayerController& p) { return p.is_Player_Kivar_Power; },
     [](PlayerController& p) { p.p_Current_Power_Enegi = 0; }},
};

// Presses and lets go, by key or on the button.
std::string tap(const Action& a, bool touch) {
  const std::string k(a.key), b(a.button);
  return touch ? "hold " + b + "\nwait 1\nrelease " + b + "\nwait 1\n"
               : "key " + k + " down\nwait 1\nkey " + k + " up\nwait 1\n";
}

Button& buttonOf(FightWorld& w, const Action& a) {
  Button* b = w.engine().ui().findButton(a.button);
  EXPECT_NE(b, nullptr) << a.button;
  return *b;
}

TEST_F(GuardChargeToggle, HeldActsWhileDownAndStopsOnLettingGo) {
  for (const Action& a : kActions)
    for (bool touch : {false, true}) {
      SCOPED_TRACE(std::string(a.name) + (touch ? ", touch" : ", key"));
      FightWorld w;
      fight(w);
      PlayerController& p = w.player();
      a.ready(p);
      const std::string down =
          touch ? "hold " + std::string(a.button) : "key " + std::string(a.key) + " down";
      const std::string up =
          touch ? "release " + std::string(a.button) : "key " + std::string(a.key) + " up";
      ASSERT_EQ(w.run(down + "\nwait 3\n"), 0) << w.err();
      EXPECT_TRUE(a.on(p));
      EXPECT_FALSE(buttonOf(w, a).latched) << "a held action shows no latch";
      ASSERT_EQ(w.run(up + "\nwait 1\n"), 0) << w.err();
      EXPECT_FALSE(a.on(p));
    }
}

TEST_F(GuardChargeToggle, ToggledAPressStartsAndTheNextStops) {
  use(HoldMode::Toggle);
  for (const Action& a : kActions)
    for (bool touch : {false, true}) {
      SCOPED_TRACE(std::string(a.name) + (touch ? ", touch" : ", key"));
      FightWorld w;
      fight(w);
      PlayerController& p = w.player();
      a.ready(p);
      ASSERT_EQ(w.run(tap(a, touch)), 0) << w.err();
      EXPECT_TRUE(a.on(p)) << "letting go does not stop it";
      ASSERT_EQ(w.run("wait 2\n"), 0);
      EXPECT_TRUE(a.on(p));
      EXPECT_TRUE(buttonOf(w, a).latched) << "the button shows it is on";
      ASSERT_EQ(w.run(tap(a, touch)), 0) << w.err();
      EXPECT_FALSE(a.on(p));
      ASSERT_EQ(w.run("wait 1\n"), 0);
      EXPECT_FALSE(buttonOf(w, a).latched);
      // And on again: the toggle is not a one-off.
      a.ready(p);
      ASSERT_EQ(w.run(tap(a, !touch)), 0) << w.err();
      EXPECT_TRUE(a.on(p)) << "key and touch share the toggle";
    }
}

TEST_F(GuardChargeToggle, AToggledActionEndsWithTheFightsOwnReasons) {
  use(HoldMode::Toggle);
  // A toggled charge stops itself once the energy is full, and the latch goes with it.
  {
    FightWorld w;
    fight(w);
    PlayerController& p = w.player();
    p.p_Current_Power_Enegi = p.p_Max_Power_Enegi - 2;
    ASSERT_EQ(w.run(tap(kActions[1], false)), 0) << w.err();
    ASSERT_EQ(w.run("wait 240\n"), 0);
    EXPECT_FALSE(p.is_Player_Kivar_Power) << "full energy ends the charge";
    EXPECT_EQ(p.p_Current_Power_Enegi, p.p_Max_Power_Enegi);
    EXPECT_FALSE(buttonOf(w, kActions[1]).latched);
    // The next press starts nothing (full) and leaves no latch that a later press would undo.
    ASSERT_EQ(w.run(tap(kActions[1], false)), 0);
    EXPECT_FALSE(p.is_Player_Kivar_Power);
  }
  // Pausing ends either; resuming finds the fighter standing ready.
  for (const Action& a : kActions) {
    SCOPED_TRACE(a.name);
    FightWorld w;
    fight(w);
    PlayerController& p = w.player();
    a.ready(p);
    ASSERT_EQ(w.run(tap(a, false)), 0) << w.err();
    ASSERT_TRUE(a.on(p));
    ASSERT_EQ(w.run("click PauseGame\nwait 1\n"), 0) << w.err();
    EXPECT_TRUE(w.shown("Pause_Canvas"));
    EXPECT_FALSE(a.on(p));
    EXPECT_FALSE(p.isSkill) << "nothing left locked in the stance";
    ASSERT_EQ(w.run("click ResumeGame\nwait 1\n"), 0) << w.err();
    EXPECT_FALSE(a.on(p));
    a.ready(p);
    ASSERT_EQ(w.run(tap(a, false)), 0) << w.err();
    EXPECT_TRUE(a.on(p)) << "one press starts it again";
  }
  // The round's end clears a toggled guard with everything else.
  {
    FightWorld w;
    fight(w);
    PlayerController& p = w.player();
    kActions[0].ready(p);
    ASSERT_EQ(w.run(tap(kActions[0], false)), 0) << w.err();
    ASSERT_TRUE(p.is_Player_Defe);
    w.gc().Win_Lose_Game_Panel_Fun(true);
    ASSERT_EQ(w.run("wait 3\n"), 0);
    EXPECT_FALSE(p.is_Player_Defe);
  }
}

// The help says how the two buttons take a press.
TEST_F(GuardChargeToggle, TheHelpSaysHoldOrOnAndOff) {
  const auto keyOf = [](const Settings& s, const char* action) {
    for (const auto& [keys, what] : helpLines(HelpColumn::Keyboard, s))
      if (what == action) return keys;
    return std::string("<none>");
  };
  Settings s;
  EXPECT_EQ(keyOf(s, "Guard"), "L (hold)");
  EXPECT_EQ(keyOf(s, "Charge"), "Space (hold)");
  s.guardAndCharge = HoldMode::Toggle;
  EXPECT_EQ(keyOf(s, "Guard"), "L (on/off)");
  EXPECT_EQ(keyOf(s, "Charge"), "Space (on/off)");
  EXPECT_EQ(keyOf(s, "Attack"), "J");
}

}  // namespace
}  // namespace sky
