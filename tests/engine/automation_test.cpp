// The automation script language: what a line means, and what the dumps show.
#include "engine/core/Automation.hpp"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {
namespace {

// Checks parseAutomationScript(), which turns text into ScriptCommand entries or an error naming
// script and line, and dumpObjects(), which describes an engine's objects as JSON. The parser
// tests pass literal scripts under the name "s" and look for "s:line:" in the error, so a moved
// line shows up as a failure. The dump test builds widgets in a real Engine, indexes the dump by
// object name and compares its colours with the widgets' own fields.
TEST(AutomationScript, CommentsStartAtAWordAndNamesKeepTheirHash) {
  std::vector<ScriptCommand> c;
  std::string error;
  // Must fail on its third line: the '#' in "5#x" does not start a word, so it stays in the token
  // and spoils the number.
  ASSERT_TRUE(parseAutomationScript("# setup\nclick ClaimBonus#3   # the fourth quest\n"
                                    "  wait 5#x\n",
                                    "s", c, error) == false);
  EXPECT_NE(error.find("s:3: bad number of frames '5#x'"), std::string::npos) << error;
  // Drops whatever the failed parse left, so the size check below counts the second script's
  // commands and no others.
  c.clear();
  ASSERT_TRUE(
      parseAutomationScript("click ClaimBonus#3 # the fourth quest\nhold Guard\n"
                            "axis -0.5 1\nkey Space up\n",
                            "s", c, error))
      << error;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].args, std::vector<std::string>{"ClaimBonus#3"});
  EXPECT_EQ(c[0].line, 1);
  // Exact comparison works because -0.5 and 1 have exact float forms.
  EXPECT_EQ(c[2].h, -0.5f);
  EXPECT_EQ(c[2].v, 1.f);
  EXPECT_FALSE(c[3].down);
}

TEST(DumpObjects, ShowsTheColoursTheWidgetsAreDrawnIn) {
  MemoryStore store;
  Engine engine{{1, &store, SKY_ASSET_DIR}};
  auto& label = engine.create("label").add<Text>();
  label.text = "Win";
  label.color = Color{1, 0.5f, 0, 1};
  auto& face = engine.create("face").add<Button>();  // no image: draws its own face
  auto& locked = engine.create("locked").add<Button>();
  locked.interactable = false;
  auto& panel = engine.create("panel");
  panel.add<Button>();
  auto& img = panel.add<Image>();
  img.gradientTo = Color{0, 0, 1, 1};
  auto& bar = engine.create("bar").add<Slider>();
  bar.fillColor = Color{0, 1, 0, 1};
  bar.backColor = Color{0, 0, 0, 0.5f};

  // Keyed by name, so the objects above need distinct names; a repeated one would overwrite the
  // earlier entry.
  std::map<std::string, nlohmann::json> byName;
  const nlohmann::json dump = dumpObjects(engine);
  for (const auto& o : dump["objects"]) byName[o["name"]] = o;
  // Four numbers in r, g, b, a order, the form the dump uses for a colour.
  const auto rgba = [](Color c) { return nlohmann::json{c.r, c.g, c.b, c.a}; };
  EXPECT_EQ(byName["label"]["textColor"], rgba(label.color));
  EXPECT_EQ(byName["face"]["buttonColor"], rgba(face.normalColor));
  EXPECT_EQ(byName["locked"]["buttonColor"], rgba(locked.disabledColor));
  EXPECT_FALSE(byName["panel"].contains("buttonColor")) << "its image is what shows";
  EXPECT_EQ(byName["panel"]["gradientTo"], rgba(img.gradientTo));
  // Fill colour first, then back colour, as an array of two arrays.
  EXPECT_EQ(byName["bar"]["sliderColors"],
            (nlohmann::json{rgba(bar.fillColor), rgba(bar.backColor)}));
  EXPECT_FALSE(byName["face"].contains("gradientTo"));
}

TEST(AutomationScript, KeyNamesAreCheckedWhenTheScriptIsRead) {
  std::vector<ScriptCommand> c;
  std::string error;
  EXPECT_TRUE(
      parseAutomationScript("key J down\nkey Left up\nkey 7 down\nkey Escape up\n"
                            "key Backspace down\n",
                            "s", c, error))
      << error;
  EXPECT_EQ(c.size(), 5u);
  // "j" and "space" fail although J and Space are accepted, so case matters; "JK" shows that the
  // whole word has to match, not its first letter.
  for (const char* bad : {"NoSuchKey", "j", "space", "JK", "F11", "Enter"}) {
    SCOPED_TRACE(bad);
    c.clear();
    EXPECT_FALSE(
        parseAutomationScript(std::string("wait 1\nkey ") + bad + " down\n", "s", c, error));
    EXPECT_NE(error.find(std::string("s:2: no key named '") + bad + "'"), std::string::npos)
        << error;
  }
}

TEST(AutomationScript, AByteOrderMarkAtTheStartIsSkipped) {
  std::vector<ScriptCommand> c;
  std::string error;
  // The last hex escape ends at 'w', which is not a hex digit, so "wait" stays whole.
  ASSERT_TRUE(parseAutomationScript("\xEF\xBB\xBFwait 3\nclick Accept\n", "s", c, error)) << error;
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].op, "wait");
  EXPECT_EQ(c[0].count, 3);
  // Anywhere else it is part of a word like any other bytes.
  EXPECT_FALSE(parseAutomationScript("wait 3\n\xEF\xBB\xBFwait 3\n", "s", c, error));
  EXPECT_NE(error.find("s:2: unknown command"), std::string::npos) << error;
}

TEST(AutomationScript, MessagesCutALongTokenAtEightyCharacters) {
  std::vector<ScriptCommand> c;
  std::string error;
  const std::string longName(5000, 'x');
  // Each row puts the long token where a different message quotes it: command, frame count, key
  // name and key direction, then a command followed by arguments.
  const struct {
    std::string line;
    const char* before;
  } cases[] = {
      {longName, "unknown command '"},
      {"wait " + longName, "bad number of frames '"},
      {"key " + longName + " down", "no key named '"},
      {"key J " + longName, "not '"},
      {longName + " a b c", "unknown command '"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.before);
    ASSERT_FALSE(parseAutomationScript(k.line + "\n", "s", c, error));
    EXPECT_NE(error.find(k.before + std::string(80, 'x') + "'..."), std::string::npos) << error;
    // Together with the length limit below, this rules out the full token slipping in elsewhere in
    // the message.
    EXPECT_EQ(error.find(std::string(81, 'x')), std::string::npos);
    EXPECT_LT(error.size(), 300u);
  }
  // The cut falls between characters, never inside one; a short token is shown whole.
  ASSERT_FALSE(parseAutomationScript(std::string(100, 'x') + "\n", "s", c, error));
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\xC3\xA9";  // 'é', two bytes each
  ASSERT_FALSE(parseAutomationScript(wide + "\n", "s", c, error));
  // Eighty characters of two bytes make 160 bytes. A limit counted in bytes would keep only 40 of
  // them.
  EXPECT_NE(error.find("'" + wide.substr(0, 160) + "'..."), std::string::npos) << error;
  ASSERT_FALSE(parseAutomationScript("frobnicate\n", "s", c, error));
  EXPECT_NE(error.find("unknown command 'frobnicate'"), std::string::npos) << error;
  EXPECT_EQ(error.find("..."), std::string::npos) << error;
}

// `rect` is where a widget is drawn on the 1280 x 768 layout: its own rectangle moved by every
// parent's, stretched about its centre by its scale; objects without one have none. The
// picture is the judge: inside the rect the widget's colour, just outside it the backdrop.
TEST(DumpObjects, RectIsWhereTheWidgetIsDrawnOnTheScreen) {
  MemoryStore store;
  Engine engine{{1, &store, SKY_ASSET_DIR}};
  GameObject& layer = engine.create("layer");
  layer.add<Canvas>();
  layer.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  GameObject& group = engine.create("group", &layer);
  group.add<UiRect>(Rect{300, 200, 400, 300});
  GameObject& inner = engine.create("inner", &group);
  inner.add<UiRect>(Rect{40, 60, 120, 80});
  inner.add<Image>().color = Color{1, 0, 0, 1};
  GameObject& popped = engine.create("popped", &layer);
  popped.add<UiRect>(Rect{800, 400, 200, 100});
  popped.add<Image>().color = Color{0, 1, 0, 1};
  popped.transform.localScale = {0.5f, 1.5f, 1};
  engine.create("world thing").transform.localPosition = {3, 4, 0};

  std::map<std::string, nlohmann::json> byName;
  const nlohmann::json dump = dumpObjects(engine);
  for (const auto& o : dump["objects"]) byName[o["name"]] = o;
  EXPECT_EQ(byName["layer"]["rect"], (nlohmann::json{0, 0, 1280, 768}));
  EXPECT_EQ(byName["group"]["rect"], (nlohmann::json{300, 200, 400, 300}));
  EXPECT_EQ(byName["inner"]["rect"], (nlohmann::json{340, 260, 120, 80}));
  EXPECT_EQ(byName["popped"]["rect"], (nlohmann::json{850, 375, 100, 150}));
  EXPECT_FALSE(byName["world thing"].contains("rect"));
  // The fields tools read before are all still there.
  for (const char* field : {"name", "tag", "active", "position", "scale", "parent", "color"})
    EXPECT_TRUE(byName["inner"].contains(field)) << field;

  std::string error;
  auto screen = createOffscreen(error);
  ASSERT_TRUE(screen) << error;
  screen->draw(engine, false);
  const auto at = [&](float x, float y) { return screen->pixel(int(x), int(y)) & 0xFFFFFF; };
  for (const char* name : {"inner", "popped"}) {
    SCOPED_TRACE(name);
    const auto& r = byName[name]["rect"];
    const float x = r[0], y = r[1], w = r[2], h = r[3];
    const std::uint32_t colour = std::string(name) == "inner" ? 0xFF0000 : 0x00FF00;
    for (auto [px, py] : {std::pair{x + 2, y + 2}, {x + w - 3, y + h - 3}, {x + w / 2, y + h / 2}})
      EXPECT_EQ(at(px, py), colour) << px << "," << py;
    for (auto [px, py] : {std::pair{x - 3, y + h / 2},
                          {x + w + 2, y + h / 2},
                          {x + w / 2, y - 3},
                          {x + w / 2, y + h + 2}})
      EXPECT_NE(at(px, py), colour) << px << "," << py;
  }
}

}  // namespace
}  // namespace sky
