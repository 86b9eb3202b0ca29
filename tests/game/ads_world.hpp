#pragma once
// A real scene with the advert facade in it, a receiver that counts its rewards, and a stand-in
// for the shop whose single-video reward pays 200 balls.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/ButtonRewardVideo.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky::test {

class RewardTaker : public Script {
  SKY_SCRIPT(RewardTaker)

 public:
  int paid = 0;
  void Reward() { ++paid; }
};

inline const MethodTable& RewardTaker::methodTable() {
  static const MethodTable table =
      Methods<RewardTaker>("RewardTaker").add("Reward", &RewardTaker::Reward).build();
  return table;
}

class TestShop : public Script {
  SKY_SCRIPT(TestShop)

 public:
  void Video_Ads_Rewards() {
    KeyValueStore& s = engine().store();
    s.setInt("TOTAL_BALL", s.getInt("TOTAL_BALL") + 200);
    s.flush();
  }
};

inline const MethodTable& TestShop::methodTable() {
  static const MethodTable table =
      Methods<TestShop>("TestShop").add("Video_Ads_Rewards", &TestShop::Video_Ads_Rewards).build();
  return table;
}

// The settings screen's "Adverts" switch; the settings are class-wide, so every AdWorld puts
// them back as it goes.
inline void switchAdverts(bool on) {
  GameSettings::change([on](Settings& s) { s.adsEnabled = on; });
}

struct AdWorld {
  SceneHarness h;
  std::vector<std::string> log;

  explicit AdWorld(const std::string& scene = "Menu", const std::map<std::string, int>& values = {},
                   bool adsOffOnCommandLine = false) {
    returningPlayer(h.store());
    h.store().setString("pp", "accept");
    h.store().setInt("TOTAL_BALL", 1000);
    for (const auto& [k, v] : values) h.store().setInt(k, v);
    if (adsOffOnCommandLine)
      h.engine().services().setting = [](const std::string& name) {
        return name == "ads" ? std::string("off") : std::string();
      };
    h.engine().log().setSink([this](Log::Level, const std::string& line) { log.push_back(line); });
    h.start(scene);
    EXPECT_EQ(h.run("wait 1"), 0) << h.err();
  }
  ~AdWorld() { GameSettings::reset(); }

  AdsManager& ads() { return *AdsManager::Instance(h.engine()); }
  int get(const std::string& key) { return h.store().getInt(key); }
  int quest1() { return get("QuestProgresses1"); }
  bool logged(const std::string& part) const {
    return std::any_of(log.begin(), log.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  // A scene object that takes rewards; started like any scene object.
  template <class T>
  T& add(const std::string& name) {
    GameObject& o = h.engine().create(name);
    o.setActive(false);
    T& t = o.add<T>();
    o.setActive(true);
    return t;
  }

  // A reward-video button of the shop, captioned, paying through `shop`.
  ButtonRewardVideo& rewardButton(Script& shop) {
    GameObject& o = h.engine().create("Reward_Video_Button");
    o.setActive(false);
    o.add<UiRect>(Rect{500, 300, 280, 90});
    auto& b = o.add<Button>();
    auto& r = o.add<ButtonRewardVideo>();
    b.bind(r, "ButtonPreesed");
    GameObject& caption = h.engine().create("Reward_Video_Caption", &o);
    caption.add<UiRect>(Rect{0, 0, 280, 90});
    caption.add<Text>().text = "+200 balls";
    r.Us = &shop;
    r.button = &b;
    r.label = caption.get<Text>();
    o.setActive(true);
    return r;
  }
};

}  // namespace sky::test
