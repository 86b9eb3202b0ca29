#pragma once
// The shop's scenario tests: the real menu with its shop layer, on a store prepared by the test.

#include <map>
#include <string>

#include "MenuTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/First_Log_Game.hpp"
#include "game/shop/Upgrades_Shop.hpp"

namespace sky::test {

// A player past the first launch (every fighter at its first values) who accepted the privacy
// notice, with the given keys set on top.
class ShopWorld : public SceneHarness {
 public:
  explicit ShopWorld(const std::map<std::string, int>& keys = {}) {
    engine().registerScene("Install",
                           [](Engine& e) { e.create("First_Log_Game").add<First_Log_Game>(); });
    start("Install");
    engine().frame();
    store().setString("pp", "accept");
    for (const auto& [k, v] : keys) store().setInt(k, v);
  }

  // Opens the menu and the shop's fighter page.
  void open() {
    start("Menu");
    run("wait 1\nclick Open_Shop\nwait 1");
  }
  Upgrades_Shop& shop() { return *script<Upgrades_Shop>(*this, "Upgrades_Shop"); }
  // Presses a shown button; false if there is none of that name.
  bool click(const std::string& name) {
    const bool found = press(*this, name);
    engine().frame();
    return found;
  }
  bool usable(const std::string& name) {
    const auto all = shownButtons(*this);
    auto it = all.find(name);
    return it != all.end() && it->second;
  }
  bool listed(const std::string& name) { return shownButtons(*this).count(name) > 0; }
};

inline std::string text(const Text* t) {
  return t ? t->text : "<none>";
}

// The star row as "*" (lit) and "." (unlit).
inline std::string stars(const std::array<Image*, 6>& row) {
  std::string s;
  for (const Image* i : row) s += i && i->sprite == "star" ? '*' : '.';
  return s;
}

}  // namespace sky::test
