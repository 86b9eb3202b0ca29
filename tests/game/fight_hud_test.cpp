// The fight's words as the player reads them, checked from outside through dump-objects: no two
// texts of the HUD share a place in any arena (a boss line-up's badge and the hit counter among
// them), the round buttons carry their names in a first fight and then as the settings say,
// and the joystick's ring stands out from every backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "EveryScreen.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/core/Controls.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/Languages.hpp"
#include "support/LongRun.hpp"

namespace sky {
namespace {

using test::FightWorld;

struct Shown {
  std::string name;
  std::string text;
  Rect rect;
};

Rect rectOf(const nlohmann::json& o) {
  const auto& r = o.at("rect");
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string where(const Shown& s) {
  const Rect r = s.rect;
  return s.name + " \"" + s.text + "\" at " + std::to_string(int(r.x)) + "," +
         std::to_string(int(r.y)) + " " + std::to_string(int(r.w)) + "x" + std::to_string(int(r.h));
}

// The texts a player sees over the fight: shown, with words, not faded out, on the fight's
// interface layer or the layer of its hit numbers (the pause and result screens cover the
// fight on purpose and are left out). Read from the dump alone, as a tool outside would.
std::vector<Shown> hudTexts(const nlohmann::json& dump) {
  std::map<std::string, std::string> parentOf;
  for (const auto& o : dump["objects"])
    if (!parentOf.count(o["name"])) parentOf[o["name"]] = o.value("parent", "");
  const auto onFightLayer = [&](std::string name) {
    for (int depth = 0; depth < 8 && !name.empty(); ++depth) {
      if (name == "UI_Canvas" || name == "Hit_Popups") return true;
      name = parentOf.count(name) ? parentOf[name] : "";
    }
    return false;
  };
  std::vector<Shown> out;
  for (const auto& o : dump["objects"]) {
    if (!o.contains("text") || !o["active"].get<bool>()) continue;
    const std::string text = o["text"];
    if (text.empty() || o["textColor"][3].get<float>() < 0.02f) continue;
    if (!onFightLayer(o.value("parent", ""))) continue;
    out.push_back({o["name"], text, rectOf(o)});
  }
  return out;
}

bool isHitNumber(const Shown& s) {
  return s.name.rfind("Popup_", 0) == 0;
}

// Every pair of shown HUD texts apart. The hit numbers ride over the fighters and may cross each
// other and the buttons, but never the texts along the top (the panels, the line-up's badge, the
// hit counter).
void expectApart(const std::vector<Shown>& texts, const std::string& when) {
  constexpr float kTopTexts = 200;
  for (std::size_t a = 0; a < texts.size(); ++a)
    for (std::size_t b = a + 1; b < texts.size(); ++b) {
      const Shown& x = texts[a];
      const Shown& y = texts[b];
      if (isHitNumber(x) && isHitNumber(y)) continue;
      if (isHitNumber(x) != isHitNumber(y)) {
        const Shown& fixed = isHitNumber(x) ? y : x;
        if (fixed.rect.y + fixed.rect.h > kTopTexts) continue;
      }
      EXPECT_FALSE(overlap(x.rect, y.rect)) << when << ": " << where(x) << " over " << where(y);
    }
}

// Flies or walks at the boss wherever it is, then strikes five times.
std::string chaseRound(FightWorld& w) {
  std::string s = "axis 1 0\nwait 10\naxis 0 0\n";
  if (const GameObject* boss = w.gc().boss_Object.get()) {
    const Vec3 b = boss->transform.localPosition;
    const Vec3 p = w.player().gameObject().transform.localPosition;
    const auto axis = [](float d) { return d > 0.5f ? 1 : d < -0.5f ? -1 : 0; };
    s = "axis " + std::to_string(axis(b.x - p.x)) + " " + std::to_string(axis(b.y - p.y)) +
        "\nwait 10\naxis 0 0\n";
  }
  for (int k = 0; k < 5; ++k) s += "key J down\nwait 2\nkey J up\nwait 6\n";
  return s;
}

class FightHud : public ::testing::Test {
 protected:
  void SetUp() override { GameSettings::reset(); }
  void TearDown() override { GameSettings::reset(); }
};

// The cases a HUD is checked in: a story fight, a one-boss sky fight and line-ups of two to four
// bosses, with the stock controls and left-handed ones.
struct Arena {
  const char* name;
  int bosses;  // 0: a story fight
  bool leftHanded;
};
constexpr Arena kArenas[] = {
    {"story", 0, false},        {"sky", 1, false},         {"two bosses", 2, false},
    {"three bosses", 3, false}, {"four bosses", 4, false}, {"four bosses, left-handed", 4, true},
};

// Plays the arena to its end (or for a while) by hand through the automation interface, the dump
// read after every blow of every round: no two shown texts of the HUD overlap, and in another
// language each is that language's.
void playWithTheHudApart(const Arena& c, Language language = Language::English,
                         int textScale = 100) {
  SCOPED_TRACE(std::string(c.name) + ", " + std::string(languageRow(language).code) + ", " +
               std::to_string(textScale) + " %");
  GameSettings::reset();
  GameSettings::change([&](Settings& s) {
    s.leftHanded = c.leftHanded;
    s.language = language;
    s.textScale = textScale;
  });
  FightWorld w;
  // A few blows to each boss (chains, and the line-up moves on), and health to last the rounds.
  w.store().setInt("ZUVO_DAME", 30);
  w.store().setInt("ZUVO_HEALTH", 400);
  if (c.bosses == 0) {
    w.story(2);
  } else {
    std::vector<int> lineUp;
    for (int i = 0; i < c.bosses; ++i) lineUp.push_back(1 + i);
    w.challenge(1, lineUp, 300);
  }
  int samples = 0;
  // The opening's "READY" and "FIGHT!" over the controls and the panels.
  bool bannerSeen = false;
  for (int wait : {20, 40, 90}) {
    ASSERT_EQ(w.run("wait " + std::to_string(wait)), 0) << w.err();
    const auto texts = hudTexts(w.objects());
    bannerSeen |=
        std::any_of(texts.begin(), texts.end(), [](const Shown& t) { return t.name == "Banner"; });
    expectApart(texts, "the opening");
    if (language != Language::English) {
      EXPECT_EQ(test::screens::untranslated(w.engine()), "");
    }
    ++samples;
  }
  EXPECT_TRUE(bannerSeen) << "the opening's banner was never seen";
  bool chainBesideBadge = false, chainSeen = false;
  for (int round = 0; round < 40 && !w.shown("Win_Lose_Panel"); ++round) {
    const std::string script = chaseRound(w);
    std::istringstream lines(script);
    std::string line, chunk;
    // The dump after every blow, as a tester stepping through would read it.
    while (std::getline(lines, line)) {
      chunk += line + "\n";
      if (line.rfind("key J up", 0) != 0) continue;
      ASSERT_EQ(w.run(chunk + "wait 3"), 0) << w.err();
      chunk.clear();
      const auto texts = hudTexts(w.objects());
      ++samples;
      const auto has = [&](const std::string& n) {
        return std::any_of(texts.begin(), texts.end(), [&](const Shown& s) { return s.name == n; });
      };
      chainSeen |= has("Hit_Counter");
      chainBesideBadge |= has("Hit_Counter") && has("Line_Up_Text");
      expectApart(texts, "round " + std::to_string(round));
      if (language != Language::English) {
        EXPECT_EQ(test::screens::untranslated(w.engine()), "") << "round " << round;
      }
      if (::testing::Test::HasFailure()) return;
    }
    ASSERT_EQ(w.run(chunk), 0) << w.err();
  }
  EXPECT_GT(samples, 20) << w.gc().is_Win_or_Lose_Game << " boss "
                         << w.gc().score_Spawn_Boss_Challenger;
  EXPECT_TRUE(chainSeen) << "the fight showed no hit counter: the check saw too little";
  if (c.bosses > 1) {
    EXPECT_TRUE(chainBesideBadge) << "the counter never showed beside the line-up's badge";
    EXPECT_GE(w.gc().score_Spawn_Boss_Challenger, 2) << "the line-up never moved on";
  }
}

TEST_F(FightHud, NoTwoShownHudTextsOverlapInAnyArena) {
  for (const Arena& c : kArenas) playWithTheHudApart(c);
}

// The same in every language, at the usual and the largest text size: a story fight and the
// four-boss line-up (every arena with `tools/test.sh --long`).
struct HudLanguages : ::testing::TestWithParam<Language> {
  void TearDown() override { GameSettings::reset(); }
};

TEST_P(HudLanguages, NoTwoShownHudTextsOverlap) {
  SKY_SKIP_UNLESS_ASKED();
  for (int textScale : {100, 150})
    for (const Arena& c : kArenas)
      if (test::longRun() || c.bosses == 0 || (c.bosses == 4 && !c.leftHanded))
        if (textScale == 150 || test::longRun()) playWithTheHudApart(c, GetParam(), textScale);
}

INSTANTIATE_TEST_SUITE_P(Shipped, HudLanguages,
                         ::testing::Values(Language::English, Language::Spanish,
                                           Language::BrazilianPortuguese, Language::French,
                                           Language::German, Language::Indonesian),
                         [](const auto& info) {
                           return std::string(languageRow(info.param).code);
                         });

// The round buttons with a word each, by the controls table's rows.
const Control kLabelled[] = {Control::Attack, Control::Dash,      Control::Guard,
                             Control::Skill1, Control::Skill2,    Control::Skill3,
                             Control::Charge, Control::Transform, Control::SpecialCombo};

// The words under (or over) each round button, "" where none shows; each shown one is checked
// to sit against its own button, across it.
std::map<Control, std::string> labelsShown(FightWorld& w) {
  const nlohmann::json dump = w.objects();
  std::map<std::string, const nlohmann::json*> byName;
  for (const auto& o : dump["objects"]) byName.emplace(o["name"], &o);
  std::map<Control, std::string> out;
  for (Control c : kLabelled) {
    const std::string button(controlRow(c).button);
    const auto label = byName.find("Label_" + button);
    if (label == byName.end()) {
      ADD_FAILURE() << "no label for " << button;
      continue;
    }
    const nlohmann::json& l = *label->second;
    const std::string words = l["active"].get<bool>() ? l.value("text", "") : "";
    out[c] = words;
    if (words.empty()) continue;
    const Rect r = rectOf(l), b = rectOf(*byName[button]);
    const bool under = std::fabs(r.y - (b.y + b.h)) < 1 || std::fabs(r.y + r.h - kScreenHeight) < 1;
    const bool over = std::fabs(r.y + r.h - b.y) < 1;
    EXPECT_TRUE((under || over) && r.x < b.x + b.w && b.x < r.x + r.w)
        << button << "'s label is not against its button";
  }
  return out;
}

void expectLabels(FightWorld& w, bool shown, const std::string& when) {
  const auto labels = labelsShown(w);
  for (Control c : kLabelled)
    EXPECT_EQ(labels.at(c), shown ? std::string(controlRow(c).label) : "")
        << when << ": " << controlRow(c).button;
}

// A newcomer's fights carry the buttons' names until the first win; after that they follow the
// setting, which the pause panel's settings switch at once. "Off" holds even in a first fight.
TEST_F(FightHud, ButtonLabelsShowInAFirstFightAndFollowTheSettingAfter) {
  {
    FightWorld w;  // a fresh install: no fight won yet
    w.story(1);
    expectLabels(w, true, "a first story fight");
    w.challenge(1, {1});
    expectLabels(w, true, "a first sky fight");
    // The first win: the labels stay for the rest of this fight, and are gone from the next.
    w.story(1);
    w.report(true);
    ASSERT_EQ(w.store().getInt("LEVELS"), 2);
    w.story(2);
    expectLabels(w, false, "after the first win");

    // The player asks for them from the pause panel: they show at once, and the next fight too.
    ASSERT_EQ(
        w.run("wait 150\nclick PauseGame\nwait 1\nclick OpenSettings\nwait 1\n"
              "click ShowPage#1\nwait 1\nclick CycleLabels\nwait 1\nclick CloseSettings\nwait 1\n"
              "click ResumeGame\nwait 1\n"),
        0)
        << w.err();
    EXPECT_EQ(GameSettings::get().buttonLabels, ButtonLabels::On);
    expectLabels(w, true, "switched on in the pause panel");
    w.challenge(2, {1});
    expectLabels(w, true, "switched on, a later fight");
    ASSERT_EQ(
        w.run("click PauseGame\nwait 1\nclick OpenSettings\nwait 1\nclick ShowPage#1\n"
              "wait 1\nclick CycleLabels\nwait 1\nclick CloseSettings\nwait 1\nclick ResumeGame\n"
              "wait 1\n"),
        0)
        << w.err();
    EXPECT_EQ(GameSettings::get().buttonLabels, ButtonLabels::Off);
    expectLabels(w, false, "switched off");
  }
  {
    GameSettings::change([](Settings& s) { s.buttonLabels = ButtonLabels::Off; });
    FightWorld w;
    w.story(1);
    expectLabels(w, false, "off, in a first fight");
  }
  {
    GameSettings::reset();
    FightWorld w;  // a challenge won counts as much as a story level
    w.store().setInt("BOSS_CHANLLENGER_2", 2);
    w.story(1);
    expectLabels(w, false, "after a challenge win");
  }
}

// The labels are real words on the picture, where the dump says they are.
TEST_F(FightHud, ButtonLabelsAreDrawnUnderTheButtons) {
  std::string error;
  auto screen = createOffscreen(error);
  ASSERT_TRUE(screen) << error;
  ASSERT_TRUE(screen->hasFonts());
  FightWorld w;
  w.story(1);
  ASSERT_EQ(w.run("wait 10"), 0);
  const nlohmann::json attack = w.object("Label_Attack");
  ASSERT_EQ(attack["text"], "ATTACK");
  const Rect r = rectOf(attack);
  screen->draw(w.engine(), false);
  const auto with = screen->pixels();
  GameSettings::change([](Settings& s) { s.buttonLabels = ButtonLabels::Off; });
  ASSERT_EQ(w.run("wait 1"), 0);
  screen->draw(w.engine(), false);
  const auto without = screen->pixels();
  int changed = 0;
  for (int y = int(r.y); y < int(r.y + r.h); ++y)
    for (int x = int(r.x); x < int(r.x + r.w); ++x) {
      const auto i = static_cast<std::size_t>(y * screen->width() + x);
      changed += with[i] != without[i];
    }
  EXPECT_GT(changed, int(r.w * r.h * 0.3f)) << "the attack button's label is not on the picture";
}

float luminance(std::uint32_t argb) {
  return 0.299f * float((argb >> 16) & 0xFF) + 0.587f * float((argb >> 8) & 0xFF) +
         0.114f * float(argb & 0xFF);
}

// The joystick's ring stands out from the backdrop behind it, on the sky as on every ground
// arena: at every point around it, its light band or its dark edge differs clearly in
// brightness from the same pixel with no ring.
TEST_F(FightHud, JoystickRingHasContrastOnEveryBackdrop) {
  std::string error;
  auto screen = createOffscreen(error);
  ASSERT_TRUE(screen) << error;
  for (const char* backdrop : {"bg_sky", "bg_arena_1", "bg_arena_2", "bg_arena_3", "bg_arena_4"}) {
    SCOPED_TRACE(backdrop);
    FightWorld w;
    if (std::string(backdrop) == "bg_sky")
      w.challenge(1, {1});
    else
      w.story(1);
    ASSERT_EQ(w.run("wait 5"), 0);
    w.gc().thisBackGround->picture = backdrop;
    GameObject* stick = w.engine().find("JoyStick");
    ASSERT_NE(stick, nullptr);
    const Rect area = stick->get<UiRect>()->drawnRect();
    const float radius = stick->get<VirtualJoystick>()->radius;
    // Where the resting ring is drawn: its light band 6..10 pixels in from its rim, a dark edge
    // on each side of it.
    const Vec2 centre{area.x + radius + 40, area.y + area.h - radius - 40};
    screen->draw(w.engine(), false);
    const auto with = screen->pixels();
    stick->get<VirtualJoystick>()->setEnabled(false);
    screen->draw(w.engine(), false);
    const auto without = screen->pixels();
    int weak = 0;
    for (int k = 0; k < 36; ++k) {
      const float a = float(k) * 2 * 3.14159265f / 36;
      float best = 0;
      for (float in : {3.5f, 7.5f, 11.5f}) {
        const int x = int(std::lround(centre.x + (radius - in) * std::cos(a)));
        const int y = int(std::lround(centre.y + (radius - in) * std::sin(a)));
        const auto i = static_cast<std::size_t>(y * screen->width() + x);
        best = std::max(best, std::fabs(luminance(with[i]) - luminance(without[i])));
      }
      if (best < 60) ++weak;
    }
    EXPECT_EQ(weak, 0) << "points of the ring that barely show on " << backdrop;
  }
}

}  // namespace
}  // namespace sky
