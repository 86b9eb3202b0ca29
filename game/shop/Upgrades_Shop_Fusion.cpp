// The fusion panel: five fusions of two levelled fighters into a new one, paid in DP and balls,
// offered once both sources have reached level 25.
#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"

namespace sky {

using namespace shop;

namespace {
constexpr Color kChosen{1, 1, 1, 1};
constexpr Color kOther{0.5f, 0.5f, 0.5f, 1};
}  // namespace

// f counts from 1, since Check_Fusion subtracts 1 from it to index the buttons and portraits. The
// redraw also refills the levels, prices and unlock flag that Active_Fusion tests.
void Upgrades_Shop::chooseFusion(int f) {
  fusion_Selected = f;
  Check_Fusion();
}

void Upgrades_Shop::Check_Fusion() {
  const KeyValueStore& store = engine().store();
  const FusionRow* row = fusionRow(fusion_Selected);
  if (row) {
    need_level_Fusion_1 = store.getInt(*keys::fighter(row->source1, keys::FighterKey::LEVEL));
    need_level_Fusion_2 = store.getInt(*keys::fighter(row->source2, keys::FighterKey::LEVEL));
    const std::string& first = need_Fusion_Icon_Sprite[static_cast<std::size_t>(row->icon1)];
    const std::string& second = need_Fusion_Icon_Sprite[static_cast<std::size_t>(row->icon2)];
    for (Image* img : {need_Fusion_Icon_1, need_Fusion_Icon_Ani_1})
      if (img) img->sprite = first;
    for (Image* img : {need_Fusion_Icon_2, need_Fusion_Icon_Ani_2})
      if (img) img->sprite = second;
    is_Fusion_Unlock = store.getInt(*keys::fighter(row->target, keys::FighterKey::UNLOCK));
    for (int i = 0; i < kFusionCount; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (fusion_Character_Selected[k])
        fusion_Character_Selected[k]->color = i == fusion_Selected - 1 ? kChosen : kOther;
      if (fusion_Character_Button[k])
        fusion_Character_Button[k]->interactable = i != fusion_Selected - 1;
    }
    for (Image* img : fusion_Main_Image)
      if (img) img->sprite = fusion_Icon[static_cast<std::size_t>(fusion_Selected - 1)];
    if (fusion_Name_Text) fusion_Name_Text->text = rosterRow(row->target)->displayName;
    need_Dp_To_Fusion = row->dp;
    need_Balls_To_Fusion = row->balls;
    const int levels[] = {need_level_Fusion_1, need_level_Fusion_2};
    const int sources[] = {row->source1, row->source2};
    for (std::size_t i = 0; i < 2; ++i)
      if (Text* t = fusion_Source_Name_Text[i]) t->text = rosterRow(sources[i])->displayName;
    for (std::size_t i = 0; i < 2; ++i)
      if (Text* t = fusion_Source_Level_Text[i]) {
        t->text = "Lv:" + countText(levels[i]) + " / " + std::to_string(kFusionLevel);
        t->color =
            levels[i] >= kFusionLevel ? Color::rgb(120, 255, 150) : Color::rgb(255, 150, 130);
      }
  }
  if (need_Dp_To_Fusion_Text) need_Dp_To_Fusion_Text->text = std::to_string(need_Dp_To_Fusion);
  if (need_Balls_To_Fusion_Text)
    need_Balls_To_Fusion_Text->text = std::to_string(need_Balls_To_Fusion);

  auto button = [&](int look, const char* caption, bool on) {
    if (fusion_Button) fusion_Button->interactable = on;
    if (fusion_Image) fusion_Image->sprite = button_Sprite_Unlock[static_cast<std::size_t>(look)];
    if (fusion_Text) fusion_Text->text = caption;
  };
  std::string why;
  if (is_Fusion_Unlock == 0) {
    if (panel_Complete) panel_Complete->setActive(false);
    const bool levels = need_level_Fusion_1 >= kFusionLevel && need_level_Fusion_2 >= kFusionLevel;
    const bool paid =
        total_DP_Value >= need_Dp_To_Fusion && total_Ball_Value >= need_Balls_To_Fusion;
    const bool possible = levels && paid;
    if (button_Fusion_Object) button_Fusion_Object->setActive(possible);
    button(possible ? 2 : 3, "Fusion", possible);
    if (!levels)
      why = "reach level " + std::to_string(kFusionLevel) + " with both fighters";
    else if (total_DP_Value < need_Dp_To_Fusion)
      why = "needs " + std::to_string(need_Dp_To_Fusion) + " DP";
    else if (!paid)
      why = "needs " + std::to_string(need_Balls_To_Fusion) + " balls";
  } else if (is_Fusion_Unlock == 1) {
    if (panel_Complete) panel_Complete->setActive(true);
    button(4, "Max", false);
  }
  if (fusion_Reason_Text) fusion_Reason_Text->text = why;
}

// Works on the values left by the last Check_Fusion, so that must have run for the current
// selection. Every refusal comes before the first subtraction, so neither balance can drop below
// zero.
void Upgrades_Shop::Active_Fusion() {
  const FusionRow* row = fusionRow(fusion_Selected);
  // Offered only when all four conditions hold; they are tested again here so that nothing is
  // charged for a fusion that is done already or no longer paid for.
  if (!row || is_Fusion_Unlock != 0 || need_level_Fusion_1 < kFusionLevel ||
      need_level_Fusion_2 < kFusionLevel || total_DP_Value < need_Dp_To_Fusion ||
      total_Ball_Value < need_Balls_To_Fusion)
    return deny();
  total_DP_Value -= need_Dp_To_Fusion;
  total_Ball_Value -= need_Balls_To_Fusion;
  showBalances();
  if (fusion_Animation_Object) fusion_Animation_Object->setActive(true);
  // Zero starts the clock; animateFusion ignores a negative age.
  fusionAge_ = 0;
  is_Fusion_Unlock = 1;
  KeyValueStore& store = engine().store();
  // The new fighter starts on form level 1, the rung after the ladder's first row, not on level 0.
  store.setInt(*keys::fighter(row->target, keys::FighterKey::KIVA_LEVEL), 1);
  store.setInt(*keys::fighter(row->target, keys::FighterKey::UNLOCK), 1);
  store.setInt(keys::TOTAL_DP, total_DP_Value);
  store.setInt(keys::TOTAL_BALL, total_Ball_Value);
  if (fusion_Result_Text)
    fusion_Result_Text->text = std::string(rosterRow(row->target)->displayName) + " JOINS YOU!";
  // Must follow the store writes: it reads the unlock flag back from the store, and an unwritten
  // flag would reset is_Fusion_Unlock to 0 and offer the fusion again.
  Check_Fusion();
  store.flush();
  playClip(audio_Clip[1]);
  glow(total_DP);
  glow(total_Ball);
}

void Upgrades_Shop::Close_Fusion_Animation() {
  if (fusion_Animation_Object) fusion_Animation_Object->setActive(false);
  // A negative age stops animateFusion until the next fusion sets it to 0.
  fusionAge_ = -1;
}

// The two source portraits slide together into the middle while the flash grows; then the
// fused fighter's portrait and its line stay until the player closes the animation.
void Upgrades_Shop::animateFusion(float dt) {
  if (fusionAge_ < 0 || !fusion_Animation_Object || !fusion_Animation_Object->activeSelf()) return;
  fusionAge_ += dt;
  // Clamped so that later frames hold the final pose however long the panel stays open.
  const float k = std::clamp(fusionAge_ / kFusionAnimationSeconds, 0.f, 1.f);
  // Smooth start and stop: k = 0.25 gives about 0.16, 0.5 gives 0.5, and 1 gives 1.
  const float ease = k * k * (3 - 2 * k);
  Image* icons[] = {need_Fusion_Icon_Ani_1, need_Fusion_Icon_Ani_2};
  for (int i = 0; i < 2; ++i) {
    Image* img = icons[i];
    if (!img) continue;
    UiRect* r = img->gameObject().get<UiRect>();
    if (!r) continue;
    const float home = fusionIconHome_[i].x;
    const float middle = (fusionIconHome_[0].x + fusionIconHome_[1].x) / 2;
    // Computed from the stored home, not from the current position, so a replay starts from the
    // right place. With homes at 100 and 300, an ease of 0.5 puts the icons at 150 and 250.
    r->rect.x = home + (middle - home) * ease;
    img->color = Color{1, 1, 1, 1 - ease};
  }
  if (fusion_Main_Image[1]) {
    fusion_Main_Image[1]->color = Color{1, 1, 1, ease};
  }
  // Also hides the line during the slide, in case an earlier fusion left it visible.
  if (fusion_Result_Text) fusion_Result_Text->gameObject().setActive(k >= 1);
}

}  // namespace sky
