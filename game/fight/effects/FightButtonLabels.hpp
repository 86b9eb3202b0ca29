#pragma once
// The words under the fight's round buttons ("ATTACK", "DASH", "SKILL 1", ...), from the controls
// table, for a player who does not know the icons yet. The player's settings say when they show:
// in the first fights (until the player has won a fight), always or never; a change made in the
// pause panel shows at once.
//
// Each label sits under its button, or over it where under would cover another control or text
// (the form's tag, another label), and follows its button wherever the layout, the size and the
// hand put it. A hidden label keeps its object active with no words and no backing, so the
// objects a fight is made of are the same under every setting.

#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

class Button;
class Image;
class Text;

class FightButtonLabels : public Script {
  SKY_SCRIPT(FightButtonLabels)

 public:
  // A label's height and words at 100 % button size.
  static constexpr float kHeight = 18, kTextSize = 15;

  struct Entry {
    WeakRef<Button> button;
    WeakRef<GameObject> label;  // carries the backing (an Image) and the words (a Text)
    std::string words;
  };
  std::vector<Entry> entries;
  // Other texts beside the buttons that a label keeps clear of (the form's tag).
  std::vector<WeakRef<GameObject>> keepClear;

  bool shown() const { return shown_; }
  // Whether this store's player has won a fight (a story level or a challenge level).
  static bool wonAFight(const Engine& engine);

  void start() override;
  void lateUpdate() override;
  void inspect(nlohmann::json& fields) const override;

 private:
  void place(const Entry& e, std::vector<Rect>& taken, float scale) const;

  bool won_ = false;
  bool shown_ = false;
};

}  // namespace sky
