// The touch controls never overlap and never leave the safe area: under every button size and
// either hand, for the stock layout and for layouts a player (or an older game's file) left, in
// the fight and in the touch layout editor, and what the editor saves is what the fight shows.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/Engine.hpp"
#include "fight_world.hpp"
#include "game/settings/ControlLayout.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/Settings.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

using test::FightWorld;

constexpr std::size_t kStickRow = static_cast<std::size_t>(LayoutControl::Stick);

std::size_t row(LayoutControl c) {
  return static_cast<std::size_t>(c);
}

Rect at(Rect r, Vec2 centre) {
  return {centre.x - r.w / 2, centre.y - r.h / 2, r.w, r.h};
}

bool inside(Rect r, Rect area) {
  constexpr float e = 0.01f;
  return r.x >= area.x - e && r.y >= area.y - e && r.x + r.w <= area.x + area.w + e &&
         r.y + r.h <= area.y + area.h + e;
}

std::string describe(const LayoutRects& v) {
  std::string out;
  for (const auto& [a, b] : overlapping(v))
    out += std::string(layoutName(a)) + " over " + std::string(layoutName(b)) + "; ";
  return out;
}

// Every rule a shown layout keeps.
// `sizesKept`: there is room for every button at its size, so none had to shrink.
void expectSound(const Settings& s, const LayoutRects& v, bool sizesKept = true) {
  EXPECT_TRUE(overlapping(v).empty()) << describe(v);
  const LayoutRects placed = placedLayout(s);
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    const Rect r = v[i];
    const std::string name(layoutName(static_cast<LayoutControl>(i)));
    if (i == kStickRow) {
      // The stock stick area may reach the screen's edges; a moved one stays in the safe area.
      const bool stock = s.layout[i] == kLayout[i].place;
      EXPECT_TRUE(inside(r, stock ? Rect{0, 0, kScreenWidth, kScreenHeight} : kSafeArea)) << name;
      EXPECT_GE(r.w, kMinStickPx);
      EXPECT_GE(r.h, kMinStickPx);
    } else {
      EXPECT_TRUE(inside(r, kSafeArea)) << name << " " << r.x << "," << r.y << " " << r.w;
      if (sizesKept) {
        EXPECT_FLOAT_EQ(r.w, placed[i].w) << name << " keeps its size";
      }
      EXPECT_LE(r.w, placed[i].w + 0.01f) << name;
      EXPECT_GE(r.w, kMinControlPx) << name;
      EXPECT_GE(r.h, kMinControlPx) << name;
    }
  }
}

// The layouts a player can leave behind, as stored (right-handed, 100 %).
struct Stored {
  const char* name;
  void (*make)(Settings&);
  bool roomForAll = true;  // false: at the larger sizes some buttons must shrink to fit
};

const Stored kStored[] = {
    {"stock", [](Settings&) {}},
    {"attack dropped on skill 1",
     [](Settings& s) {
       s.layout[row(LayoutControl::Attack)] =
           at(kLayout[row(LayoutControl::Attack)].place,
              kLayout[row(LayoutControl::Skill1)].place.centre());
     }},
    {"every button on one spot",
     [](Settings& s) {
       for (std::size_t i = 1; i < kLayoutCount; ++i) s.layout[i] = Rect{700, 300, 110, 110};
     }},
    {"a button in the middle of the stick area",
     [](Settings& s) {
       s.layout[row(LayoutControl::Guard)] = Rect{260, 450, 100, 100};
     }},
    {"the stick area moved over the buttons",
     [](Settings& s) {
       s.layout[kStickRow] = Rect{700, 300, 560, 450};
     }},
    {"an older game's file, off the screen and piled up",
     [](Settings& s) {
       const nlohmann::json file = {{"version", 1},
                                    {"layout",
                                     {{"Attack", {5000, -40, 10, 10}},
                                      {"Dash", {-300, 900, 400, 400}},
                                      {"Guard", {1200, 700, 300, 300}},
                                      {"Skill_1", {1200, 700, 300, 300}},
                                      {"JoyStick", {-100, -100, 3000, 3000}}}}};
       std::string error;
       Settings read;
       ASSERT_TRUE(settingsFromJson(file, read, error)) << error;
       s.layout = read.layout;
     },
     false},
};

TEST(ControlLayout, NoOverlapAndAllInsideAtEverySizeHandAndLayout) {
  for (int size = kSizeRange.low; size <= kSizeRange.high; size += kSizeRange.step)
    for (bool left : {false, true})
      for (const Stored& stored : kStored) {
        SCOPED_TRACE(std::to_string(size) + " %, " + (left ? "left" : "right") + " hand, " +
                     stored.name);
        Settings s;
        s.controlSize = size;
        s.leftHanded = left;
        stored.make(s);
        const LayoutRects v = shownLayout(s);
        expectSound(s, v, stored.roomForAll);
        for (std::size_t i = 0; i < kLayoutCount; ++i)
          EXPECT_TRUE(shownRect(s, static_cast<LayoutControl>(i)) == v[i]) << "the fight's";

        // Stored as shown (what the editor keeps) it shows the same again.
        Settings kept = s;
        for (std::size_t i = 1; i < kLayoutCount; ++i)
          placeShown(kept, static_cast<LayoutControl>(i), v[i]);
        const LayoutRects again = shownLayout(kept);
        for (std::size_t i = 0; i < kLayoutCount; ++i) {
          EXPECT_NEAR(again[i].x, v[i].x, 0.01f) << layoutName(static_cast<LayoutControl>(i));
          EXPECT_NEAR(again[i].y, v[i].y, 0.01f) << layoutName(static_cast<LayoutControl>(i));
        }

        // A control the player holds keeps its place; the rest make room.
        const LayoutRects holding = shownLayout(s, LayoutControl::Attack);
        EXPECT_TRUE(overlapping(holding).empty()) << describe(holding);
        EXPECT_TRUE(holding[row(LayoutControl::Attack)] ==
                    placedLayout(s)[row(LayoutControl::Attack)]);
      }
}

TEST(ControlLayout, ALayoutWithoutOverlapIsShownAsPlaced) {
  Settings s;
  const LayoutRects v = shownLayout(s);
  for (std::size_t i = 0; i < kLayoutCount; ++i)
    EXPECT_TRUE(v[i] == kLayout[i].place) << layoutName(static_cast<LayoutControl>(i));
  s.layout[row(LayoutControl::Dash)] = Rect{300, 60, 100, 100};  // somewhere free
  EXPECT_TRUE(shownLayout(s)[row(LayoutControl::Dash)] == (Rect{300, 60, 100, 100}));
}

TEST(ControlLayout, TheStickAreaGivesWayToAButtonPutOnIt) {
  Settings s;
  s.layout[row(LayoutControl::Guard)] = Rect{500, 450, 100, 100};
  const LayoutRects v = shownLayout(s);
  EXPECT_TRUE(v[row(LayoutControl::Guard)] == (Rect{500, 450, 100, 100})) << "the button stays";
  EXPECT_FLOAT_EQ(v[kStickRow].x, 0) << "the stick keeps the screen's edge";
  EXPECT_FLOAT_EQ(v[kStickRow].w, 500 - kControlGap) << "and loses the side the button is on";
}

TEST(ControlLayout, AButtonGrownOverEverythingShrinksUnlessTheEditorHoldsIt) {
  Settings s;
  // One button over the whole safe area, as an editor lets a player grow it.
  s.layout[row(LayoutControl::Attack)] = kSafeArea;
  const LayoutRects held = shownLayout(s, LayoutControl::Attack);
  EXPECT_TRUE(held[row(LayoutControl::Attack)] == kSafeArea) << "held, it stays as it is";
  const auto clash = overlapping(held);
  ASSERT_FALSE(clash.empty()) << "and nothing has room beside it";
  EXPECT_EQ(clash.front().first, LayoutControl::Stick);
  EXPECT_EQ(clash.front().second, LayoutControl::Attack);
  // Loaded as it was stored, it gives the others room.
  const LayoutRects loaded = shownLayout(s);
  expectSound(s, loaded, false);
  EXPECT_LT(loaded[row(LayoutControl::Attack)].w, kSafeArea.w);
}

// ---------------------------------------------------------------- the editor

struct LayoutEditorScreen : ::testing::Test {
  test::TempDir dir;
  std::string file;
  void SetUp() override {
    GameSettings::reset();
    file = (dir / "settings.json");
    ASSERT_EQ(GameSettings::open(file), "");
  }
  void TearDown() override { GameSettings::reset(); }

  static void openEditor(FightWorld& w) {
    w.store().setString("pp", "accept");
    w.engine().switchSceneNow("Menu");
    ASSERT_EQ(w.run("wait 2\nclick OpenSettings\nwait 1\nclick ShowPage#1\n"
                    "click OpenLayoutEditor\nwait 1\n"),
              0)
        << w.err();
  }
  static LayoutRects previews(FightWorld& w) {
    LayoutRects out{};
    for (std::size_t i = 0; i < kLayoutCount; ++i)
      out[i] =
          w.engine().find("Preview_" + std::string(kLayout[i].name))->get<UiRect>()->screenRect();
    return out;
  }
  static void drag(FightWorld& w, Vec2 from, Vec2 to) {
    Input& in = w.engine().input();
    in.pushPointer({PointerEvent::Type::Down, 0, from});
    w.frames(1);
    in.pushPointer({PointerEvent::Type::Move, 0, {(from.x + to.x) / 2, (from.y + to.y) / 2}});
    w.frames(1);
    in.pushPointer({PointerEvent::Type::Move, 0, to});
    w.frames(1);
    in.pushPointer({PointerEvent::Type::Up, 0, to});
    w.frames(1);
  }
  nlohmann::json stored() const {
    std::ifstream f(file);
    std::ostringstream text;
    text << f.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
  }
};

// The case players met: 120 % buttons, left hand, the attack button dragged onto skill 1 and
// SAVE pressed. Skill 1 (and the others under it) make room, the hint says so, and the file holds a
// layout the fight shows as the editor did.
TEST_F(LayoutEditorScreen, ADroppedControlPushesTheOtherAsideAndSaveKeepsNoOverlap) {
  GameSettings::change([](Settings& s) {
    s.controlSize = 120;
    s.leftHanded = true;
  });
  FightWorld w;
  openEditor(w);
  const LayoutRects before = previews(w);
  expectSound(GameSettings::get(), before);
  const Vec2 attack = before[row(LayoutControl::Attack)].centre();
  const Vec2 skill = before[row(LayoutControl::Skill1)].centre();
  drag(w, attack, skill);

  const LayoutRects after = previews(w);
  EXPECT_TRUE(overlapping(after).empty()) << describe(after);
  EXPECT_NEAR(after[row(LayoutControl::Attack)].centre().x, skill.x, 0.5f) << "stays where dropped";
  EXPECT_NEAR(after[row(LayoutControl::Attack)].centre().y, skill.y, 0.5f);
  const std::string hint = w.object("Editor_Hint")["text"];
  EXPECT_FALSE(after[row(LayoutControl::Skill1)] == before[row(LayoutControl::Skill1)])
      << "skill 1 made room";
  EXPECT_NE(hint.find("moved aside to make room"), std::string::npos) << hint;

  ASSERT_EQ(w.run("click SaveLayout\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(w.object("Editor_Hint")["text"], "Saved for the fight");
  Settings onDisk;
  std::string error;
  ASSERT_TRUE(settingsFromJson(stored(), onDisk, error)) << error;
  const LayoutRects fight = shownLayout(onDisk);
  expectSound(onDisk, fight);
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    EXPECT_NEAR(fight[i].x, after[i].x, 0.01f) << kLayout[i].name << ": as the editor showed";
    EXPECT_NEAR(fight[i].y, after[i].y, 0.01f) << kLayout[i].name;
  }
}

// A control grown over the whole safe area leaves no room to move anything aside: the overlap
// shows in red, the hint names it, and SAVE refuses to keep it.
TEST_F(LayoutEditorScreen, AnOverlapWithNoRoomLeftIsShownAndNotSaved) {
  FightWorld w;
  openEditor(w);
  const std::string fileBefore = stored().dump();
  std::string grow;
  for (int i = 0; i < 70; ++i) grow += "click LayoutBigger\n";
  ASSERT_EQ(w.run(grow + "wait 1\n"), 0) << w.err();
  const std::string hint = w.object("Editor_Hint")["text"];
  EXPECT_NE(hint.find("overlaps"), std::string::npos) << hint;
  const Color red = w.engine().find("Preview_Attack")->get<Image>()->color;
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.b, 0.3f);

  ASSERT_EQ(w.run("click SaveLayout\nwait 1\n"), 0) << w.err();
  const std::string refused = w.object("Editor_Hint")["text"];
  EXPECT_EQ(refused.rfind("Not saved: ", 0), 0u) << refused;
  EXPECT_NE(refused.find("overlap"), std::string::npos) << refused;
  EXPECT_TRUE(GameSettings::get() == Settings{}) << "nothing kept";
  EXPECT_EQ(stored().dump(), fileBefore);

  // RESET gives the stock layout back, and that saves.
  ASSERT_EQ(w.run("click ResetLayout\nclick SaveLayout\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(w.object("Editor_Hint")["text"], "Saved for the fight");
  const Color own = w.engine().find("Preview_Attack")->get<Image>()->color;
  EXPECT_LT(own.r, 0.5f) << "no longer red";
}

}  // namespace
}  // namespace sky
