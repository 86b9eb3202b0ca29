// The upgrade shop: a full-screen layer of the main menu, driven by one Upgrades_Shop script.
// A frame (the way back, the panel tabs, the balances) round four panels: the fighter page,
// the fusion panel, the currency shop and the play panel, and a notice that offers a video.
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/ads/ButtonRewardVideo.hpp"
#include "game/ads/VideoOffer.hpp"
#include "game/art/ShopArt.hpp"
#include "game/core/Controls.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

using palette::kGold;
using palette::kSoft;
using palette::kWhite;
using namespace shop;

constexpr int kShopLayer = 8;  // above the menu, below its modal panels and notices
constexpr float kTop = 108;    // the panels start under the frame's top bar
constexpr float kPanelH = kScreenHeight - kTop;
using palette::kWhy;  // plain words for a disabled button
constexpr Color kLockedPortrait = Color::rgb(70, 74, 100);
constexpr Color kCover = Color::rgb(8, 10, 26, 190);

struct Builder {
  UiKit& ui;
  Upgrades_Shop& shop;

  Button& button(GameObject& parent, const std::string& op, Rect r, ButtonStyle style,
                 MethodArg arg = {}) {
    Button& b = ui.button(parent, op, r, &shop, op, std::move(arg), style);
    // A purchase that cannot be made now is striped as well as greyed (the page's own tabs and
    // choices, lit while shown, say otherwise below).
    b.stripedWhenOff = true;
    return b;
  }
  // A caption centred in a button, clear of its rounded edge when it grows.
  Text& caption(Button& b, const std::string& s, float size, Color c = kWhite) {
    const Rect r = b.gameObject().get<UiRect>()->rect;
    return ui.text(b.gameObject(), "Label", Rect{8, 0, r.w - 16, r.h}, s, size, c);
  }
  // A dark cover that swallows the presses meant for what is under it.
  GameObject& cover(GameObject& parent, const std::string& name, Rect r, Color fill = kCover) {
    GameObject& o = ui.panel(parent, name, r, fill, 20);
    auto& b = o.add<Button>();
    b.normalColor = b.pressedColor = b.disabledColor = Color{0, 0, 0, 0};
    return o;
  }
  Image& glowAt(GameObject& parent, const std::string& name, Rect r, Color c) {
    return ui.picture(parent, name, r, kShopGlowSprite, c);
  }
  // The gold "BEST VALUE" mark of a ball purchase, hidden until the shop picks that purchase.
  GameObject& bestValueBadge(GameObject& parent, Rect r) {
    GameObject& badge = ui.panel(parent, "Best_Value", r, kGold, r.h / 2);
    ui.text(badge, "Label", Rect{4, 0, r.w - 8, r.h}, "BEST VALUE", 14, palette::kInk).shadow =
        false;
    badge.setActive(false);
    return badge;
  }
};

void buildTopBar(Builder& b, GameObject& frame) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  Button& back = b.button(frame, "End_All_Canvas", Rect{12, 8, 92, 92}, styles::kRed);
  back.automationBase = "Close_Shop";
  back.shortcut = std::string(controlRow(Control::Pause).key);
  back.cornerRadius = 46;
  ui.picture(back.gameObject(), "Icon", Rect{24, 24, 44, 44}, "back");

  struct Tab {
    const char* op;
    const char* icon;
    const char* label;
  } tabs[] = {{"Open_Upgrades_Character", "sword", "FIGHTERS"},
              {"Open_Fusion", "transform", "FUSION"},
              {"Open_Shop_Game", "point", "EXCHANGE"},
              {"Open_Play_Game", "play", "PLAY"}};
  // The open panel's tab is lit and underlined (switchPanels).
  for (int i = 0; i < 4; ++i) {
    Button& t = b.button(frame, tabs[i].op, Rect{112 + i * 158.f, 8, 150, 92}, styles::kDark);
    ui.picture(t.gameObject(), "Icon", Rect{55, 6, 40, 40}, tabs[i].icon);
    ui.text(t.gameObject(), "Label", Rect{6, 46, 138, 32}, tabs[i].label, 22);
    shop.panel_Tab[static_cast<std::size_t>(i)] = ui.tab(t);
  }
  Button& free = b.button(frame, "Open_Video_Ads_Notice", Rect{744, 8, 132, 92}, styles::kGold);
  ui.iconLabel(free.gameObject(), "ball", "FREE", 24, palette::kInk);
  shop.panel_Tab[4] = ui.tab(free, Color::rgb(255, 226, 130));
  shop.panel_Tab[4].bar->get<Image>()->color = palette::kInk;  // gold on gold would not show

  struct Pill {
    const char* name;
    const char* icon;
    Text** label;
  } pills[] = {{"Shop_Balls", "ball", &shop.total_Ball},
               {"Shop_Points", "point", &shop.total_Point},
               {"Shop_DP", "dp", &shop.total_DP}};
  for (int i = 0; i < 3; ++i) {
    GameObject& pill =
        ui.panel(frame, pills[i].name, Rect{884 + i * 130.f, 20, 124, 68}, palette::kPill, 34);
    ui.picture(pill, "Icon", Rect{8, 14, 40, 40}, pills[i].icon);
    *pills[i].label =
        &ui.text(pill, "Value", Rect{50, 0, 68, 68}, "0", 24, kWhite, Text::Align::Left);
  }
}

// ---- The fighter page ----

void buildFighterList(Builder& b, GameObject& page) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  GameObject& list = ui.panel(page, "Fighter_List", Rect{12, 0, 400, kPanelH - 8}, palette::kRow);
  for (int i = 0; i < kFighters; ++i) {
    const RosterRow& row = kRoster[i];
    const auto k = static_cast<std::size_t>(i);
    const Rect r{8 + (i % 3) * 130.f, 8 + (i / 3) * 118.f, 124, 112};
    Button& cell = b.button(list, row.pageOp, r, styles::kDark);
    cell.disabledColor = Color::rgb(70, 90, 170, 240);  // the page shown: lit, not greyed
    cell.stripedWhenOff = false;
    GameObject& o = cell.gameObject();
    shop.character_Selected_Effect[k] =
        &ui.picture(o, "Selected", Rect{0, 0, 124, 112}, kShopGlowSprite, kGold.withAlpha(0.7f));
    shop.character_Selected_Effect[k]->gameObject().setActive(false);
    // Portraits of locked fighters stay in shadow; the shop lights them once unlocked.
    shop.selec_Character_Image[k] = &ui.picture(
        o, "Portrait", Rect{27, 4, 70, 70},
        fighterIconSprite(*shop.figure_Look_Object, row.index, fight::storedBaseForm(row.index)),
        kLockedPortrait);
    shop.selec_Character_Button[k] = &cell;
    ui.text(o, "Name", Rect{2, 76, 120, 30}, row.displayName, 18);
    shop.selec_Character_Lock[k] = &ui.panel(o, "Lock", Rect{84, 4, 36, 36}, palette::kPill, 18);
    ui.picture(*shop.selec_Character_Lock[k], "Icon", Rect{6, 6, 24, 24}, "lock");
  }
  // Who fights: the badge, and the button that takes the shown fighter (its child 1 is the mark).
  GameObject& badge = ui.panel(list, "Fight_Badge", Rect{8, 484, 92, 92}, palette::kPill, 18);
  shop.image_Character_Select_Unlock = &ui.picture(badge, "Icon", Rect{16, 16, 60, 60}, "sword");
  Button& choose =
      b.button(list, "Add_Selected_Character", Rect{108, 484, 284, 92}, styles::kGreen);
  b.caption(choose, "CHOOSE", 30);
  GameObject& mark = ui.panel(choose.gameObject(), "Chosen", Rect{0, 0, 284, 92}, kGold, 16);
  ui.picture(mark, "Icon", Rect{18, 22, 48, 48}, "check");
  ui.text(mark, "Label", Rect{70, 0, 204, 92}, "IN FIGHTS", 28, palette::kInk).shadow = false;
  mark.setActive(false);
  shop.button_Character_Select_Unlock = &choose;

  shop.lvl_Character_Text[1] =
      &ui.text(list, "Level", Rect{12, 584, 110, 56}, "Lv:0", 26, kSoft, Text::Align::Left);
  shop.combat_Power_Text = &ui.text(list, "Combat_Power", Rect{140, 584, 248, 56}, "CP. 0", 30,
                                    kGold, Text::Align::Right);
}

void buildFigureColumn(Builder& b, GameObject& page) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  GameObject& col = ui.panel(page, "Fighter_Figure", Rect{420, 0, 400, kPanelH - 8}, palette::kRow);
  shop.character_Name[0] = &ui.text(col, "Name", Rect{0, 13, 400, 44}, "", 38, kGold);
  ui.atLargest(*shop.character_Name[0], Rect{0, 8, 400, 48});
  shop.lvl_Character_Text[0] = &ui.text(col, "Level", Rect{0, 60, 400, 30}, "Lv:0", 22, kSoft);
  shop.kivar_Effect[1] = &b.glowAt(col, "Aura", Rect{50, 92, 300, 300}, kWhite.withAlpha(0.5f));
  shop.character_Figure = &ui.picture(col, "Figure", Rect{60, 96, 280, 280}, "");
  GameObject& bolts = ui.node(col, "Lightning", Rect{0, 0, 400, 400});
  ui.picture(bolts, "Bolt_1", Rect{48, 120, 56, 56}, "transform", Color::rgb(255, 240, 120));
  ui.picture(bolts, "Bolt_2", Rect{300, 290, 56, 56}, "transform", Color::rgb(255, 240, 120));
  shop.kivar_Lightning = &bolts;

  GameObject& lock = b.cover(col, "Lock_Cover", Rect{40, 96, 320, 280});
  ui.picture(lock, "Icon", Rect{125, 50, 70, 70}, "lock");
  ui.text(lock, "Locked", Rect{0, 126, 320, 44}, "LOCKED", 34, kWhite);
  shop.lock_Reason_Text = &ui.text(lock, "How", Rect{10, 180, 300, 40}, "", 22, kGold);
  shop.panel_Lock_This_Character[0] = &lock;

  shop.increase_Ability_Text[3] = &ui.text(col, "Form_Name", Rect{8, 376, 384, 38}, "", 28);
  // The same form's name in a fight, where the two differ.
  GameObject& tag = ui.panel(col, "Form_Fight_Tag", Rect{90, 414, 220, 26}, palette::kPill, 13);
  ui.text(tag, "Caption", Rect{12, 4, 90, 18}, "FIGHT NAME", 13, kSoft, Text::Align::Left);
  shop.form_Fight_Tag_Text =
      &ui.text(tag, "Label", Rect{110, 4, 104, 18}, "", 17, kGold, Text::Align::Left);
  tag.setActive(false);
  shop.form_Fight_Tag = &tag;
  for (int i = 0; i < 3; ++i)
    shop.kivar_Ability_Text[static_cast<std::size_t>(i)] =
        &ui.text(col, "Form_Text_" + std::to_string(i + 1), Rect{12 + i * 128.f, 444, 120, 28}, "",
                 18, kSoft);
  shop.kivar_Effect[0] = &b.glowAt(col, "Form_Glow", Rect{6, 474, 112, 108}, kWhite);
  shop.up_Kivar_Image = &ui.picture(col, "Form_Icon", Rect{16, 482, 92, 92}, "");
  ui.picture(col, "Form_Price_Icon", Rect{118, 492, 32, 32}, "ball");
  shop.need_Ball_Text[3] =
      &ui.text(col, "Form_Price", Rect{154, 486, 124, 44}, "", 26, kWhite, Text::Align::Left);
  ui.text(col, "Form_Caption", Rect{118, 532, 160, 30}, "NEXT FORM", 18, kSoft, Text::Align::Left);
  Button& up = b.button(col, "Kiva_Level", Rect{282, 482, 110, 92}, styles::kPurple);
  shop.upgrades_character_image = &ui.picture(up.gameObject(), "Icon", Rect{35, 8, 40, 40}, "");
  shop.text_Unlock_Character =
      &ui.text(up.gameObject(), "Label", Rect{4, 50, 102, 36}, "Upgrade", 22);
  shop.upgrades_character_Button = &up;
  shop.best_Value_Badge[3] = &b.bestValueBadge(col, Rect{282, 580, 110, 24});
  shop.reason_Text[7] = &ui.text(col, "Form_Why", Rect{0, 610, 400, 30}, "", 18, kWhy);
}

// One row of a track: icon, name, the plus button and the line that says why it is locked.
struct TrackRow {
  GameObject* row;
  Button* plus;
};
TrackRow trackRow(Builder& b, GameObject& parent, const std::string& name, float y, float h,
                  const char* icon, const char* title, const char* op, std::size_t why) {
  UiKit& ui = b.ui;
  GameObject& row = ui.panel(parent, name, Rect{10, y, 420, h}, palette::kPill, 16);
  ui.picture(row, "Icon", Rect{12, 14, 48, 48}, icon);
  ui.text(row, "Title", Rect{70, 6, 240, 30}, title, 20, kSoft, Text::Align::Left);
  Button& plus = b.button(row, op, Rect{318, 8, 94, 92}, styles::kGreen);
  plus.disabledColor = palette::kButtonOff;
  b.shop.reason_Text[why] =
      &ui.text(row, "Why", Rect{12, h - 27, 300, 20}, "", 17, kWhy, Text::Align::Left);
  return {&row, &plus};
}

void buildTracks(Builder& b, GameObject& page) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  GameObject& col = ui.panel(page, "Fighter_Tracks", Rect{828, 0, 440, kPanelH - 8}, palette::kRow);
  const char* tabOps[] = {"Add_Stats_Object", "Add_Skill_Object"};
  const char* tabLabels[] = {"STATS", "SKILLS"};
  for (std::size_t i = 0; i < 2; ++i) {
    Button& t = b.button(col, tabOps[i], Rect{10 + i * 215.f, 8, 205, 92}, styles::kDark);
    t.disabledColor = styles::kTabOpen;  // the tab shown
    t.stripedWhenOff = false;
    b.caption(t, tabLabels[i], 28);
    shop.tab_Button[i] = &t;
    shop.page_Tab[i] = ui.tab(t);
  }

  // Stats: health, energy and damage, five levels for five points a press.
  GameObject& stats = ui.node(col, "Stats_Tab", Rect{0, 108, 440, 544});
  struct Value {
    const char* name;
    const char* icon;
    const char* title;
    const char* op;
  } values[] = {{"Health_Row", "guard", "HEALTH", "Health"},
                {"Energy_Row", "charge", "ENERGY (KI)", "Mana"},
                {"Damage_Row", "sword", "DAMAGE", "Dame"}};
  for (std::size_t i = 0; i < 3; ++i) {
    const Value& v = values[i];
    TrackRow t = trackRow(b, stats, v.name, i * 132.f, 124, v.icon, v.title, v.op, i);
    shop.current_Level_Ability_Text[i] =
        &ui.text(*t.row, "Value", Rect{70, 38, 150, 44}, "0", 32, kWhite, Text::Align::Left);
    GameObject& pop = ui.node(*t.row, "Gain", Rect{222, 38, 92, 44});
    shop.increase_Ability_Text[i] =
        &ui.text(pop, "Text", Rect{0, 0, 92, 44}, "", 24, Color::rgb(120, 255, 150));
    pop.setActive(false);
    shop.increase_Ability_Object[i] = &pop;
    shop.increase_Ability_Button[i] = t.plus;
    GameObject& p = t.plus->gameObject();
    shop.increase_Ability_Image[i] = &ui.picture(p, "Icon", Rect{27, 8, 40, 40}, "plus");
    ui.picture(p, "Cost_Icon", Rect{18, 56, 26, 26}, "point");
    ui.text(p, "Cost", Rect{46, 52, 40, 34}, std::to_string(kValuePrice), 20, kWhite,
            Text::Align::Left);
  }
  ui.text(stats, "Hint", Rect{10, 400, 420, 60},
          "Every press adds " + std::to_string(kValueStep) + " levels for " +
              std::to_string(kValuePrice) + " points",
          18, kSoft);
  shop.skill_Stats_Object[0] = &stats;

  // Skills and combo: six stars each; skills cost balls, the combo points.
  GameObject& skills = ui.node(col, "Skills_Tab", Rect{0, 108, 440, 544});
  struct Level {
    const char* name;
    const char* icon;
    const char* title;
    const char* op;
    const char* currency;
  } levels[] = {{"Skill_1_Row", "skill_1", "SKILL 1: KI BLAST", "Skill_1", "ball"},
                {"Skill_2_Row", "skill_2", "SKILL 2: BEAM", "Skill_2", "ball"},
                {"Skill_3_Row", "skill_3", "SKILL 3: NOVA", "Skill_3", "ball"},
                {"Combo_Row", "combo", "SPECIAL COMBO", "Com_Bo", "point"}};
  std::array<Image*, 6>* stars[] = {&shop.Skill_1_Image, &shop.Skill_2_Image, &shop.Skill_3_Image,
                                    &shop.Combo_Image};
  for (std::size_t i = 0; i < 4; ++i) {
    const Level& l = levels[i];
    // The reason lines: the combo's at 3 beside the other point tracks, the skills' at 4..6.
    TrackRow t =
        trackRow(b, skills, l.name, i * 136.f, 128, l.icon, l.title, l.op, i == 3 ? 3 : 4 + i);
    for (std::size_t s = 0; s < 6; ++s)
      (*stars[i])[s] = &ui.picture(*t.row, "Star_" + std::to_string(s + 1),
                                   Rect{70 + s * 34.f, 38, 30, 30}, "star_empty");
    ui.picture(*t.row, "Cost_Icon", Rect{70, 74, 26, 26}, l.currency);
    Text& price =
        ui.text(*t.row, "Cost", Rect{100, 76, 140, 22}, "", 22, kWhite, Text::Align::Left);
    GameObject& p = t.plus->gameObject();
    Image& icon = ui.picture(p, "Icon", Rect{27, 26, 40, 40}, "plus");
    if (i == 3) {
      shop.need_Point_Text = &price;
      shop.increase_Ability_Button[3] = t.plus;
      shop.increase_Ability_Image[3] = &icon;
    } else {
      shop.need_Ball_Text[i] = &price;
      shop.increase_Skill_Button[i] = t.plus;
      shop.increase_Skill_Image[i] = &icon;
      shop.best_Value_Badge[i] = &b.bestValueBadge(*t.row, Rect{318, 102, 94, 22});
    }
  }
  skills.setActive(false);
  shop.skill_Stats_Object[1] = &skills;
  shop.tab_Button[0]->interactable = false;
  shop.page_Tab[0].show(true);

  GameObject& lock =
      b.cover(col, "Lock_Tracks", Rect{0, 108, 440, 544}, Color::rgb(12, 14, 34, 240));
  ui.picture(lock, "Icon", Rect{180, 150, 80, 80}, "lock");
  ui.text(lock, "Line", Rect{20, 240, 400, 44}, "LOCKED FIGHTER", 30);
  ui.text(lock, "Line_2", Rect{20, 290, 400, 36}, "Unlock it to upgrade its stats", 20, kSoft);
  shop.panel_Lock_This_Character[1] = &lock;
}

// ---- Fusion ----

void buildFusionPanel(Builder& b, GameObject& panel) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  GameObject& look = *shop.figure_Look_Object;
  for (int f = 0; f < kFusionCount; ++f) {
    const FusionRow& row = kFusions[f];
    const auto k = static_cast<std::size_t>(f);
    shop.fusion_Icon[k] = fighterIconSprite(look, row.target, 1);
    Button& choice =
        b.button(panel, row.choiceOp, Rect{12 + f * 252.f, 0, 244, 104}, styles::kDark);
    choice.disabledColor = Color::rgb(70, 90, 170, 240);
    choice.stripedWhenOff = false;
    shop.fusion_Character_Selected[k] =
        &ui.picture(choice.gameObject(), "Portrait", Rect{8, 7, 90, 90}, shop.fusion_Icon[k]);
    ui.text(choice.gameObject(), "Name", Rect{104, 0, 132, 104}, rosterRow(row.target)->displayName,
            24, kWhite, Text::Align::Left);
    shop.fusion_Character_Button[k] = &choice;
  }
  for (int i = 0; i < kFusionSourceIcons; ++i)
    shop.need_Fusion_Icon_Sprite[static_cast<std::size_t>(i)] =
        fighterIconSprite(look, kFusionSourceFighters[i], kFusionSourceFighters[i] >= 5 ? 1 : 0);

  GameObject& box = ui.framedPanel(panel, "Fusion_Box", Rect{12, 114, 1256, 530});
  shop.need_Fusion_Icon_1 = &ui.picture(box, "Source_1", Rect{60, 40, 200, 200}, "");
  shop.fusion_Source_Name_Text[0] =
      &ui.text(box, "Source_1_Name", Rect{60, 246, 200, 36}, "", 26, kGold);
  shop.fusion_Source_Level_Text[0] =
      &ui.text(box, "Source_1_Level", Rect{60, 284, 200, 32}, "", 22);
  ui.text(box, "Plus", Rect{270, 110, 60, 60}, "+", 56, kGold);
  shop.need_Fusion_Icon_2 = &ui.picture(box, "Source_2", Rect{340, 40, 200, 200}, "");
  shop.fusion_Source_Name_Text[1] =
      &ui.text(box, "Source_2_Name", Rect{340, 246, 200, 36}, "", 26, kGold);
  shop.fusion_Source_Level_Text[1] =
      &ui.text(box, "Source_2_Level", Rect{340, 284, 200, 32}, "", 22);
  ui.text(box, "Equals", Rect{550, 110, 80, 60}, "=", 56, kGold);
  b.glowAt(box, "Target_Glow", Rect{630, 10, 260, 260}, kGold.withAlpha(0.8f));
  shop.fusion_Main_Image[0] = &ui.picture(box, "Target", Rect{650, 20, 220, 220}, "");
  shop.fusion_Name_Text = &ui.text(box, "Target_Name", Rect{630, 246, 260, 40}, "", 30, kGold);

  GameObject& price = ui.panel(box, "Fusion_Price", Rect{920, 40, 300, 240}, palette::kPill, 20);
  ui.text(price, "Title", Rect{0, 10, 300, 36}, "PRICE", 24, kSoft);
  ui.picture(price, "DP_Icon", Rect{30, 64, 48, 48}, "dp");
  shop.need_Dp_To_Fusion_Text =
      &ui.text(price, "DP", Rect{88, 60, 200, 56}, "0", 34, kWhite, Text::Align::Left);
  ui.picture(price, "Ball_Icon", Rect{30, 140, 48, 48}, "ball");
  shop.need_Balls_To_Fusion_Text =
      &ui.text(price, "Balls", Rect{88, 136, 200, 56}, "0", 34, kWhite, Text::Align::Left);

  GameObject& done =
      ui.panel(box, "Fusion_Complete", Rect{40, 20, 520, 306}, Color::rgb(20, 60, 40, 200), 20);
  ui.picture(done, "Icon", Rect{210, 60, 100, 100}, "check");
  ui.text(done, "Label", Rect{0, 170, 520, 60}, "FUSED", 44, kGold);
  done.setActive(false);
  shop.panel_Complete = &done;

  GameObject& holder = ui.node(box, "Fusion_Button_Holder", Rect{428, 330, 400, 100});
  Button& fuse = b.button(holder, "Active_Fusion", Rect{0, 0, 400, 100}, styles::kPurple);
  shop.fusion_Image = &ui.picture(fuse.gameObject(), "Icon", Rect{24, 20, 60, 60}, "");
  shop.fusion_Text = &ui.text(fuse.gameObject(), "Label", Rect{90, 0, 290, 100}, "Fusion", 36);
  shop.fusion_Button = &fuse;
  shop.button_Fusion_Object = &holder;
  shop.fusion_Reason_Text = &ui.text(box, "Fusion_Why", Rect{128, 355, 1000, 50}, "", 26, kWhy);
  ui.text(box, "Hint", Rect{0, 450, 1250, 40},
          "Fusing keeps both fighters and every upgrade they have.", 20, kSoft);

  // The animation: the two sources slide into one, the fused fighter appears.
  GameObject& anim =
      b.cover(panel, "Fusion_Animation", Rect{0, 0, 1280, kPanelH - 8}, Color::rgb(6, 8, 22, 250));
  b.glowAt(anim, "Flash", Rect{440, 40, 400, 400}, Color::rgb(255, 220, 120, 200));
  shop.need_Fusion_Icon_Ani_1 = &ui.picture(anim, "Source_1", Rect{300, 120, 220, 220}, "");
  shop.need_Fusion_Icon_Ani_2 = &ui.picture(anim, "Source_2", Rect{760, 120, 220, 220}, "");
  shop.fusion_Main_Image[1] = &ui.picture(anim, "Target", Rect{520, 100, 240, 240}, "");
  shop.fusion_Result_Text = &ui.text(anim, "Result", Rect{0, 380, 1280, 60}, "", 48, kGold);
  Button& ok = b.button(anim, "Close_Fusion_Animation", Rect{540, 470, 200, 92}, styles::kGreen);
  ui.iconLabel(ok.gameObject(), "check", "OK", 30);
  anim.setActive(false);
  shop.fusion_Animation_Object = &anim;
}

// ---- Currency shop, video notice and play panel ----

void buildCurrencyPanel(Builder& b, GameObject& panel) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  GameObject& ex = ui.framedPanel(panel, "Exchange_Box", Rect{12, 0, 620, kPanelH - 8});
  ui.text(ex, "Title", Rect{0, 10, 614, 50}, "EXCHANGE", 34, kGold);
  for (int i = 0; i < kExchangeCount; ++i) {
    const ExchangeRow& e = kExchanges[i];
    GameObject& row = ui.panel(ex, std::string("Offer_") + e.op, Rect{16, 70 + i * 138.f, 582, 128},
                               palette::kRow, 18);
    ui.picture(row, "Cost_Icon", Rect{16, 26, 48, 48}, "ball");
    ui.text(row, "Cost", Rect{70, 10, 110, 80}, std::to_string(e.ballCost), 30, kWhite,
            Text::Align::Left);
    ui.text(row, "Arrow", Rect{180, 10, 50, 80}, "\xE2\x9E\x9C", 30, kSoft);
    ui.picture(row, "Gain_Icon", Rect{236, 26, 48, 48},
               e.currency == Currency::Dp ? "dp" : "point");
    ui.text(row, "Gain", Rect{290, 10, 110, 80}, "+" + std::to_string(e.gain), 30, kGold,
            Text::Align::Left);
    Button& go = b.button(row, e.op, Rect{404, 18, 166, 92}, styles::kGreen);
    // Below its price the exchange cannot be pressed and says what it needs, as the page's
    // purchases do; the operation itself still refuses a balance that falls short.
    auto& gate = go.gameObject().add<PriceGate>();
    gate.button = &go;
    gate.caption = &b.caption(go, "EXCHANGE", 24);
    gate.why = &ui.text(row, "Why", Rect{16, 94, 380, 28}, "", 18, kWhy, Text::Align::Left);
    gate.balanceKey = keys::TOTAL_BALL;
    gate.price = e.ballCost;
  }

  GameObject& ads = ui.framedPanel(panel, "Video_Box", Rect{644, 0, 624, kPanelH - 8});
  ui.text(ads, "Title", Rect{0, 10, 618, 50}, "FREE BALLS", 34, kGold);
  Text** slots[] = {nullptr, &shop.watch2xText, &shop.watch3xText, &shop.watch4xText,
                    &shop.watch5xText};
  for (int i = 0; i < 5; ++i) {
    GameObject& row = ui.panel(ads, "Video_Row_" + std::to_string(i + 1),
                               Rect{16, 70 + i * 114.f, 586, 106}, palette::kRow, 18);
    ui.picture(row, "Icon", Rect{14, 29, 48, 48}, "play");
    Button* go = nullptr;
    if (i == 0) {
      ui.text(row, "Caption", Rect{72, 10, 300, 40}, "Watch a video", 24, kWhite,
              Text::Align::Left);
      shop.earn_Ball_Video_Ads_Text[0] =
          &ui.text(row, "Gain", Rect{72, 52, 160, 40}, "+200", 26, kGold, Text::Align::Left);
      // The reward-video button of the currency panel: it asks for the video itself and hands
      // a watched one to the shop's single-video reward.
      go = &ui.button(row, "ButtonRewardVideo", Rect{400, 7, 174, 92}, nullptr, "", {},
                      styles::kOrange);
      go->automationBase = "ButtonRewardVideo";
      auto& reward = go->gameObject().add<ButtonRewardVideo>();
      reward.Us = &shop;
      reward.button = go;
      go->bind(reward, "ButtonPreesed");
      reward.label = &b.caption(*go, "WATCH", 26);
      continue;
    } else {
      const AdLadderRow& l = kAdLadders[i - 1];
      *slots[i] =
          &ui.text(row, "Caption", Rect{72, 10, 300, 40},
                   "Watch Ads " + std::to_string(l.videos) + " x", 24, kWhite, Text::Align::Left);
      ui.text(row, "Gain", Rect{72, 52, 160, 40}, "+" + std::to_string(l.payout), 26, kGold,
              Text::Align::Left);
      ui.text(row, "Every", Rect{236, 52, 160, 40}, "for " + std::to_string(l.videos) + " videos",
              18, kSoft, Text::Align::Left);
      go = &b.button(row, l.startOp, Rect{400, 7, 174, 92}, styles::kOrange);
    }
    auto& offer = go->gameObject().add<VideoOffer>();
    offer.button = go;
    offer.label = &b.caption(*go, "WATCH", 26);
  }
}

void buildVideoNotice(Builder& b, GameObject& panel) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  b.cover(panel, "Video_Notice_Shade", Rect{0, 0, 1280, kPanelH}, palette::kShade);
  GameObject& box = ui.framedPanel(panel, "Video_Notice_Box", Rect{340, 30, 600, 590});
  ui.text(box, "Title", Rect{0, 25, 594, 40}, "FREE BALLS", 40, kGold);  // clear of the close
  Button& close = b.button(box, "Open_Upgrades_Character", Rect{494, 8, 92, 92}, styles::kRed);
  close.automationBase = "Close_Video_Notice";
  close.cornerRadius = 46;
  ui.picture(close.gameObject(), "Icon", Rect{26, 26, 40, 40}, "close");
  ui.picture(box, "Icon", Rect{247, 84, 100, 100}, "play");
  ui.text(box, "Line", Rect{20, 196, 554, 40}, "Watch a short video to the end", 26);
  ui.picture(box, "Ball_Icon", Rect{190, 256, 56, 56}, "ball");
  shop.earn_Ball_Video_Ads_Text[1] =
      &ui.text(box, "Gain", Rect{254, 248, 220, 72}, "+200", 44, kGold, Text::Align::Left);
  Button& watch = b.button(box, "WatchVideoAds", Rect{157, 340, 280, 92}, styles::kGreen);
  ui.iconLabel(watch.gameObject(), "play", "WATCH", 30);
  Button& more = b.button(box, "Open_Shop_Game", Rect{157, 450, 280, 92}, styles::kDark);
  more.automationBase = "More_Offers";
  b.caption(more, "MORE OFFERS", 26);
}

void buildPlayPanel(Builder& b, GameObject& panel, UIButton& nav) {
  UiKit& ui = b.ui;
  Upgrades_Shop& shop = b.shop;
  GameObject& box = ui.framedPanel(panel, "Play_Box", Rect{240, 0, 800, kPanelH - 8});
  ui.text(box, "Title", Rect{0, 14, 794, 50}, "READY TO FIGHT", 38, kGold);
  b.glowAt(box, "Glow", Rect{237, 66, 320, 320}, kGold.withAlpha(0.6f));
  shop.play_Figure = &ui.picture(box, "Figure", Rect{247, 76, 300, 300}, "");
  shop.play_Name_Text = &ui.text(box, "Name", Rect{0, 383, 794, 44}, "", 40);
  shop.play_Form_Text = &ui.text(box, "Form", Rect{0, 430, 794, 34}, "", 24, kSoft);
  Button& change = b.button(box, "Open_Upgrades_Character", Rect{77, 500, 300, 100}, styles::kDark);
  change.automationBase = "Change_Fighter";
  ui.iconLabel(change.gameObject(), "sword", "CHANGE", 28);
  Button& story = ui.button(box, "Load_Level_Game", Rect{417, 500, 300, 100}, &nav,
                            "Load_Level_Game", {}, styles::kOrange);
  story.automationBase = "Play_Story";  // the menu's own story card keeps its name
  ui.iconLabel(story.gameObject(), "play", "STORY", 30);
}

// Opens the shop at the fighter page another scene asked for (the loss screen's "TO THE SHOP"),
// once the shop has set itself up, and forgets the request.
class Shop_Page_Opener : public Script {
  SKY_SCRIPT(Shop_Page_Opener)

 public:
  Upgrades_Shop* shop = nullptr;
  void start() override {
    int& page = crossScene(engine()).shop_Page_To_Open;
    const int asked = page;
    page = 0;
    if (!shop || !rosterRow(asked)) return;
    shop->number_Character = asked;
    shop->Open_Upgrades_Character();
  }
};

const MethodTable& Shop_Page_Opener::methodTable() {
  static const MethodTable table = Methods<Shop_Page_Opener>("Shop_Page_Opener").build();
  return table;
}

}  // namespace

Upgrades_Shop& buildShopLayer(UiKit& ui, UIButton& nav) {
  Engine& e = ui.engine();
  registerShopArt();
  GameObject& host = e.create("Upgrades_Shop");
  auto& shop = host.add<Upgrades_Shop>();
  shop.audi = &host.add<AudioSource>();
  shop.audio_Clip = {clips::kClaim, clips::kCoin};
  shop.page_Clip = clips::kPageFlip;
  // Wears the fight's look of the fighter drawn; never shown itself.
  GameObject& look = e.create("Shop_Figure_Look");
  look.setActive(false);
  shop.figure_Look_Object = &look;
  for (int i = 1; i <= kFighters; ++i) {
    auto& icons = shop.sprite_Kivar_Icons[static_cast<std::size_t>(i - 1)];
    // Icon n shows the fight's form n; the extra icons of a locked fighter show its top form.
    const int top = topFormLevel(i);
    for (int n = 0; n <= top; ++n)
      icons.push_back(fighterIconSprite(look, i, n + fight::storedBaseForm(i)));
  }

  GameObject& frame = ui.layer("Shop_Panel", kShopLayer, false);
  // The background swallows presses, so nothing of the menu under the shop can be pressed.
  Image& backdrop =
      ui.picture(frame, "Background", Rect{0, 0, kScreenWidth, kScreenHeight}, "bg_menu");
  auto& inert = backdrop.gameObject().add<Button>();
  inert.normalColor = inert.pressedColor = inert.disabledColor = Color{0, 0, 0, 0};
  ui.panel(frame, "Dim", Rect{0, 0, kScreenWidth, kScreenHeight}, Color::rgb(6, 8, 24, 150), 0);
  shop.panel_Menu = &frame;
  Builder b{ui, shop};
  buildTopBar(b, frame);

  auto panel = [&](const std::string& name) -> GameObject& {
    GameObject& p = ui.node(frame, name, Rect{0, kTop, kScreenWidth, kPanelH});
    p.setActive(false);
    return p;
  };
  shop.character_Canvas = &panel("Fighter_Page");
  buildFighterList(b, *shop.character_Canvas);
  buildFigureColumn(b, *shop.character_Canvas);
  buildTracks(b, *shop.character_Canvas);
  shop.fusion_Canvas = &panel("Fusion_Panel");
  buildFusionPanel(b, *shop.fusion_Canvas);
  shop.shop_Canvas = &panel("Currency_Panel");
  buildCurrencyPanel(b, *shop.shop_Canvas);
  shop.play_Game_Canvas = &panel("Play_Panel");
  buildPlayPanel(b, *shop.play_Game_Canvas, nav);
  shop.notice_Video_Ads_Object = &panel("Video_Notice");
  buildVideoNotice(b, *shop.notice_Video_Ads_Object);

  // The rising notices, above every panel.
  constexpr int kNotices = 5;
  for (int i = 0; i < kNotices; ++i) {
    Text& t =
        ui.text(frame, "Notice_" + std::to_string(i + 1), Rect{390, 330, 500, 70}, "", 40, kGold);
    // On a dark pill of its own, so it reads over whatever panel is below.
    auto& pill = t.gameObject().add<Image>();
    pill.color = Color::rgb(10, 12, 30, 235);
    pill.cornerRadius = 35;
    shop.notice_Text_Text.push_back(&t);
  }
  e.create("Shop_Page_Opener").add<Shop_Page_Opener>().shop = &shop;
  return shop;
}

}  // namespace sky
