#include "game/ads/AdBanner.hpp"

#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/art/Sprites.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

struct BannerLine {
  int line;  // the key: 1.. in showing order
  const char* text;
  const char* icon;
};
// clang-format off
constexpr BannerLine kBannerLines[] = {
    {1, "SKYCLASH  -  twelve fighters, one sky",        "sword"},
    {2, "Fuse two fighters into one stronger than both", "transform"},
    {3, "Take on four bosses in a row",                  "trophy"},
    {4, "Smash planets, earn balls and DP",              "planet"},
};
// clang-format on
constexpr int kBannerLineCount = 4;
static_assert(std::size(kBannerLines) == kBannerLineCount);

// Each key must be its index plus one, so a row added out of order or without renumbering stops
// the build.
constexpr bool bannerLinesInOrder() {
  for (int i = 0; i < kBannerLineCount; ++i)
    if (kBannerLines[i].line != i + 1) return false;
  return true;
}
static_assert(bannerLinesInOrder());

}  // namespace

const MethodTable& AdBanner::methodTable() {
  static const MethodTable table = Methods<AdBanner>("AdBanner").build();
  return table;
}

AdBanner& AdBanner::build(Engine& e, GameObject& home) {
  UiKit ui(e);
  const UiKit::ScaledTexts::Off fixed(ui);  // a strip of one height: its words keep their size
  ui.sound()->gameObject().setParent(&home);
  ui.sound()->gameObject().name = "Ad_Banner_Sound";
  GameObject& layer = ui.layer("Ad_Banner_Layer", kSortOrder, false);
  layer.setParent(&home);
  auto& banner = layer.add<AdBanner>();
  // The strip itself; place() moves it.
  GameObject& strip = ui.panel(layer, "Ad_Banner",
                               Rect{0, kScreenHeight - kBannerHeight, kScreenWidth, kBannerHeight},
                               Color::rgb(250, 250, 255, 245), 0, Color::rgb(214, 222, 246, 245));
  GameObject& badge = ui.panel(strip, "Ad_Banner_Badge", Rect{12, 16, 48, 32}, palette::kGold, 8);
  // Inside the badge's rounded ends, so a longer word shrinks to stay on the gold.
  ui.text(badge, "Ad_Banner_Badge_Text", Rect{4, 0, 40, 32}, "Ad", 20, palette::kInk).shadow =
      false;
  banner.portrait_ =
      &ui.picture(strip, "Ad_Banner_Icon", Rect{72, 6, 52, 52}, kBannerLines[0].icon);
  Text& line = ui.text(strip, "Ad_Banner_Line", Rect{136, 0, 760, kBannerHeight},
                       kBannerLines[0].text, 26, palette::kInk, Text::Align::Left);
  line.shadow = false;
  banner.line_ = &line;
  GameObject& call = ui.panel(strip, "Ad_Banner_Call", Rect{kScreenWidth - 196, 12, 180, 40},
                              Color::rgb(255, 138, 36), 20);
  ui.text(call, "Ad_Banner_Call_Text", Rect{0, 0, 180, 40}, "PLAY FREE", 22);
  banner.call_ = &call;
  banner.strip_ = &strip;
  return banner;
}

void AdBanner::place(bool bottom, bool smart) {
  if (!strip_) return;
  // Standard width at the bottom gives x = (1280 - 728) / 2 = 276 and y = 768 - 64 = 704; the
  // children follow because their rectangles are relative to the strip.
  const float w = smart ? kScreenWidth : kStandardWidth;
  strip_->get<UiRect>()->rect =
      Rect{(kScreenWidth - w) / 2, bottom ? kScreenHeight - kBannerHeight : 0, w, kBannerHeight};
  // The standard size has no room for the pill beside the line.
  call_->get<UiRect>()->rect.x = w - 196;
  call_->setActive(smart);
  // The line starts at 136 and stops short of the pill: 1280 - 136 - 210 = 934 wide, or 728 - 136
  // - 12 = 580 when the pill is hidden.
  line_->gameObject().get<UiRect>()->rect.w = w - 136 - (smart ? 210 : 12);
  gameObject().setActive(true);
}

void AdBanner::update() {
  // Real time, so a paused screen still turns its banner.
  ++frame_;
  // Frames 1 to 239 show row 0, frame 240 moves to row 1, and frame 960 wraps back to row 0.
  const auto& row = kBannerLines[(frame_ / kFramesPerLine) % kBannerLineCount];
  // The text stands for the whole row here, so two neighbouring rows with the same text would not
  // swap the icon.
  if (line_->text != row.text) {
    line_->text = row.text;
    portrait_->sprite = row.icon;
  }
}

void AdBanner::inspect(nlohmann::json& f) const {
  f["line"] = line_ ? line_->text : std::string();
}

}  // namespace sky
