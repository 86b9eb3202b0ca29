// The automation script language: what a line means, and what the dumps show.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Automation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {
namespace {

TEST(AutomationScript, CommentsStartAtAWordAndNamesKeepTheirHash) {
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseAutomationScript("# setup\nclick ClaimBonus#3   # the fourth quest\n"
                                    "  wait 5#x\n",
                                    "s", c, error) == false);
  EXPECT_NE(error.find("s:3: bad number of frames '5#x'"), std::string::npos) << error;
  c.clear();
  ASSERT_TRUE(parseAutomationScript("click ClaimBonus#3 # the fourth quest\nhold Guard\n"
                                    "axis -0.5 1\nkey Space up\n",
                                    "s", c, error))
      << error;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].args, std::vector<std::string>{"ClaimBonus#3"});
  EXPECT_EQ(c[0].line, 1);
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

  std::map<std::string, nlohmann::json> byName;
  const nlohmann::json dump = dumpObjects(engine);
  for (const auto& o : dump["objects"]) byName[o["name"]] = o;
  const auto rgba = [](Color c) { return nlohmann::json{c.r, c.g, c.b, c.a}; };
  EXPECT_EQ(byName["label"]["textColor"], rgba(label.color));
  EXPECT_EQ(byName["face"]["buttonColor"], rgba(face.normalColor));
  EXPECT_EQ(byName["locked"]["buttonColor"], rgba(locked.disabledColor));
  EXPECT_FALSE(byName["panel"].contains("buttonColor")) << "its image is what shows";
  EXPECT_EQ(byName["panel"]["gradientTo"], rgba(img.gradientTo));
  EXPECT_EQ(byName["bar"]["sliderColors"],
            (nlohmann::json{rgba(bar.fillColor), rgba(bar.backColor)}));
  EXPECT_FALSE(byName["face"].contains("gradientTo"));
}

}  // namespace
}  // namespace sky
