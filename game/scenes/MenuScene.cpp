// The main menu: the three game modes, the shop, quests, the exchange panel, rating, help and
// the privacy notice.
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/core/Buy_Ball_Text.hpp"
#include "game/core/Controls.hpp"
#include "game/core/OutsideLinks.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/core/policypannel.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/quests/Quests.hpp"
#include "game/scenes/SceneBuilders.hpp"
#include "game/scenes/SettingsScene.hpp"
#include "game/scenes/UIButton.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

using palette::kGold;
using palette::kSoft;
using palette::kWhite;

// Layer order in this scene: menu 0, panels 10, settings 15, privacy notice 20, save notice 21. A
// new layer has to fit between these.
constexpr int kPanelLayer = 10;
constexpr int kNoticeLayer = 20;

// A hidden modal layer: a shade that swallows presses, a framed panel of w x h in the middle of
// the screen (`wideW` across at the largest text size, when that is wider), its title and a
// close button (top right, also on Escape) still to be bound.
struct Modal {
  // The layer is what gets shown and hidden, while the body is the framed panel that the contents
  // go into. All three pointers refer to objects of the scene; a Modal owns none of them and can
  // be copied freely.
  GameObject* layer;
  GameObject* body;
  Button* close;
};

Modal modal(UiKit& ui, const std::string& name, float w, float h, const std::string& title,
            float wideW = 0) {
  GameObject& layer = ui.layer(name, kPanelLayer, false);
  ui.shade(layer, name + "_Shade");
  const auto frame = [h](float width) {
    return Rect{(kScreenWidth - width) / 2, (kScreenHeight - h) / 2, width, h};
  };
  GameObject& body = ui.framedPanel(layer, name + "_Frame", frame(w));
  const float bw = w - 6, wideBw = std::max(w, wideW) - 6;
  // Large already: it keeps its size, clear of a subtitle that grows under it.
  Text& heading = ui.text(body, "Title", Rect{0, 20, bw, 44}, title, 44, kGold);
  Button& close = ui.button(body, "Close", Rect{bw - 98, 8, 90, 90}, nullptr, "", {}, styles::kRed);
  if (wideW > w) {
    ui.atLargest(*body.parent(), frame(wideW));
    ui.atLargest(body, Rect{3, 3, wideBw, h - 6});
    ui.atLargest(heading, Rect{0, 20, wideBw, 44});
    ui.atLargest(close, Rect{wideBw - 98, 8, 90, 90});
  }
  close.cornerRadius = 45;
  close.shortcut = std::string(controlRow(Control::Pause).key);  // back
  ui.picture(close.gameObject(), "Icon", Rect{25, 25, 40, 40}, "close");
  return {&layer, &body, &close};
}

// Gives a modal's close button (made without a target) its switch that hides the layer.
void closeWith(UiKit& ui, Modal& m, const std::string& automationName) {
  // The switch acts on the modal's whole layer, so the shade and the frame go away together.
  auto& sw = ui.switcher(automationName, *m.layer);
  m.close->bind(sw, "Close");
  // Every modal's close button is named "Close", so each gets an automation name of its own to be
  // told apart.
  m.close->automationBase = automationName;
}

// A menu button that opens a panel; the panel is made later and handed to the switch then.
Button& openButton(UiKit& ui, GameObject& parent, const std::string& name, Rect r, PanelSwitch*& sw,
                   ButtonStyle style) {
  // The switch lives on an object of its own and is returned through sw. The caller must set its
  // target once the panel is built, and before the button can be pressed.
  GameObject& self = ui.engine().create(name + "_Switch");
  sw = &self.add<PanelSwitch>();
  Button& b = ui.button(parent, name, r, sw, "Open", {}, style);
  b.automationBase = name;
  return b;
}

GameObject& buildExchangePanel(UiKit& ui, Buy_Ball_Text& exchange) {
  // At the largest text size the panel widens and its rows and buttons with it.
  constexpr float kW = 754, kWideW = 994;
  Modal m = modal(ui, "Exchange_Panel", kW + 6, 570, "EXCHANGE", kWideW + 6);
  closeWith(ui, m, "Close_Exchange");
  GameObject& body = *m.body;

  GameObject& have = ui.panel(body, "Balance", Rect{40, 86, kW - 80, 66}, palette::kPill, 33);
  ui.atLargest(have, Rect{40, 86, kWideW - 80, 66});
  ui.text(have, "Caption", Rect{24, 0, 180, 66}, "You have", 24, kSoft, Text::Align::Left);
  ui.atLargest(ui.picture(have, "Ball_Icon", Rect{210, 11, 44, 44}, "ball"), Rect{240, 11, 44, 44});
  exchange.total_Ball_Text =
      &ui.text(have, "Balls", Rect{262, 0, 150, 66}, "0", 32, kWhite, Text::Align::Left);
  ui.atLargest(*exchange.total_Ball_Text, Rect{292, 0, 250, 66});
  ui.atLargest(ui.picture(have, "Point_Icon", Rect{430, 11, 44, 44}, "point"),
               Rect{560, 11, 44, 44});
  exchange.total_Point_text =
      &ui.text(have, "Points", Rect{482, 0, 150, 66}, "0", 32, kWhite, Text::Align::Left);
  ui.atLargest(*exchange.total_Point_text, Rect{612, 0, 250, 66});

  const char* ops[] = {"Buy_10_Point", "Buy_50_Point", "Buy_100_Point"};
  for (int i = 0; i < 3; ++i) {
    const PointExchange& e = kPointExchanges[i];
    GameObject& row = ui.panel(body, std::string("Offer_") + std::to_string(i + 1),
                               Rect{40, 166 + i * 104.f, kW - 80, 98}, palette::kRow, 18);
    ui.atLargest(row, Rect{40, 166 + i * 104.f, kWideW - 80, 98});
    ui.picture(row, "Cost_Icon", Rect{20, 12, 48, 48}, "ball");
    ui.text(row, "Cost", Rect{76, 2, 130, 64}, std::to_string(e.ballCost), 32, kWhite,
            Text::Align::Left);
    ui.text(row, "Arrow", Rect{206, 2, 60, 64}, "\xE2\x9E\x9C", 34, kSoft);  // heavy arrow
    ui.picture(row, "Gain_Icon", Rect{276, 12, 48, 48}, "point");
    ui.atLargest(ui.text(row, "Gain", Rect{332, 2, 110, 64}, "+" + std::to_string(e.pointGain), 32,
                         kGold, Text::Align::Left),
                 Rect{332, 2, 220, 64});
    Button& b = ui.button(row, ops[i], Rect{kW - 80 - 224, 4, 216, 90}, &exchange, ops[i], {},
                          styles::kGreen);
    ui.atLargest(b, Rect{kWideW - 80 - 304, 4, 296, 90});
    // Below its price the exchange cannot be pressed and says what it needs, as the shop's
    // purchases do; the exchange itself still refuses a balance that falls short.
    auto& gate = b.gameObject().add<PriceGate>();
    gate.button = &b;
    gate.caption = &ui.text(b.gameObject(), "Label", Rect{10, 0, 196, 90}, "EXCHANGE", 28);
    ui.atLargest(*gate.caption, Rect{10, 0, 276, 90});
    gate.why =
        &ui.text(row, "Why", Rect{20, 70, 420, 22}, "", 18, palette::kWhy, Text::Align::Left);
    gate.balanceKey = keys::TOTAL_BALL;
    gate.price = e.ballCost;
  }
  ui.atLargest(ui.text(body, "Hint", Rect{20, 482, kW - 40, 56},
                       "Points pay for health, energy, damage and combo upgrades.", 20, kSoft),
               Rect{20, 482, kWideW - 40, 56});
  return *m.layer;
}

void buildQuestPanel(UiKit& ui, Quests& quests, Button& menuButton) {
  Modal m = modal(ui, "Quest_Panel", 1120, 720, "QUESTS");
  quests.questPanel = m.layer;
  quests.questBtns = {&menuButton, m.close};
  GameObject& body = *m.body;
  constexpr float kW = 1114;
  ui.text(body, "Subtitle", Rect{0, 66, kW, 24}, "Every finished quest pays 1000 balls", 20, kSoft);

  // Two pages of five rows, each row tall enough for a thumb on its claim button.
  GameObject& rows = ui.node(body, "Quest_Rows", Rect{24, 100, kW - 48, 510});
  quests.questPrt = &rows;
  constexpr float kRowW = kW - 48, kRowH = 98, kStep = 102;
  for (int i = 0; i < kQuestCount; ++i) {
    const QuestRow& q = kQuests[i];
    const float y = (i % Quests::kQuestsPerPage) * kStep;
    GameObject& row =
        ui.panel(rows, "Quest_" + std::to_string(i), Rect{0, y, kRowW, kRowH}, palette::kRow, 14);
    // Child 0: what the quest asks.
    GameObject& info = ui.node(row, "Info", Rect{16, 0, 560, kRowH});
    ui.text(info, "Title", Rect{0, 14, 560, 34}, q.title, 26, kWhite, Text::Align::Left);
    ui.text(info, "Description", Rect{0, 52, 560, 28}, q.description, 20, kSoft, Text::Align::Left);
    // Child 1: the bar; its child 2 is the progress text.
    GameObject& bar = ui.node(row, "Bar", Rect{588, 34, 262, 30});
    auto& slider = bar.add<Slider>();
    slider.fillColor = Color::rgb(74, 214, 112);
    slider.backColor = Color::rgb(8, 10, 26, 220);
    ui.panel(bar, "Shine", Rect{4, 3, 254, 10}, Color::rgb(255, 255, 255, 34), 5);
    ui.picture(bar, "Goal", Rect{234, 3, 24, 24}, "star");
    ui.text(bar, "Progress", Rect{0, 0, 262, 30}, "Complete", 18);
    // Child 2: the claim button; its child 1 is the label.
    Button& claim = ui.button(row, "Claim", Rect{kRowW - 200, 4, 188, 90}, &quests, "ClaimBonus",
                              MethodArg::of(i), styles::kGold);
    claim.disabledColor = Color::rgb(150, 156, 178, 230);
    claim.interactable = false;  // the panel decides every frame
    ui.picture(claim.gameObject(), "Icon", Rect{14, 27, 36, 36}, "ball");
    ui.text(claim.gameObject(), "Label", Rect{52, 0, 128, 90}, "CLAIM", 26, palette::kInk).shadow =
        false;
  }
  // The page tabs under the rows.
  constexpr float kTabW = 260, kTabGap = 24;
  for (int p = 0; p < kQuestCount / Quests::kQuestsPerPage; ++p) {
    const int first = p * Quests::kQuestsPerPage + 1;
    Button& tab =
        ui.button(body, "Quest_Page_" + std::to_string(p + 1),
                  Rect{(kW - 2 * kTabW - kTabGap) / 2 + p * (kTabW + kTabGap), 612, kTabW, 90},
                  &quests, "ShowQuestPage", MethodArg::of(p), styles::kDark);
    quests.pageTabs[static_cast<std::size_t>(p)] = &tab;
    ui.text(tab.gameObject(), "Label", Rect{10, 0, kTabW - 20, 90},
            "Quests " + std::to_string(first) + " - " +
                std::to_string(first + Quests::kQuestsPerPage - 1),
            26);
  }
}

// The touch column: where things are, then every button that acts while held.
std::vector<std::pair<std::string, std::string>> touchHelpLines() {
  std::vector<std::pair<std::string, std::string>> lines = {
      {"Buttons", "Tap on screen"}, {"Stick", "Drag, bottom left"}, {"Attack", "Bottom right"}};
  const bool toggled = GameSettings::get().guardAndCharge == HoldMode::Toggle;
  for (const ControlRow& r : kControls)
    if (r.held && !r.button.empty())
      lines.emplace_back(std::string(r.action), toggled ? "Tap on, tap off" : "Hold its button");
  return lines;
}

// The help's two pages: the controls, and what the currencies, forms and fusion are for.
class Help_Pages : public Script {
  SKY_SCRIPT(Help_Pages)

 public:
  GameObject *controls = nullptr, *progress = nullptr;
  TabLook controlsTab, progressTab;
  void Show_Controls() { show(true); }
  void Show_Progress() { show(false); }

 private:
  void show(bool controlsPage) {
    if (controls) controls->setActive(controlsPage);
    if (progress) progress->setActive(!controlsPage);
    // The page shown has its tab lit and underlined, like the shop's tabs, and can't be pressed.
    controlsTab.show(controlsPage);
    progressTab.show(!controlsPage);
    if (controlsTab.button) controlsTab.button->interactable = !controlsPage;
    if (progressTab.button) progressTab.button->interactable = controlsPage;
  }
};

const MethodTable& Help_Pages::methodTable() {
  static const MethodTable table = Methods<Help_Pages>("Help_Pages")
                                       .add("Show_Controls", &Help_Pages::Show_Controls)
                                       .add("Show_Progress", &Help_Pages::Show_Progress)
                                       .build();
  return table;
}

// The help's body is 1114 across, its columns 344 with gaps of 16 from x 25; at the largest text
// size it takes nearly the whole screen and each column grows by kWideColumnGrowth.
constexpr float kWideHelpW = 1258, kWideColumnGrowth = 48;
Rect wideColumns(Rect r) {
  const float col = std::round((r.x - 25) / 360), span = std::round((r.w + 16) / 360);
  return {r.x + col * kWideColumnGrowth, r.y, r.w + span * kWideColumnGrowth, r.h};
}

// The progress page: each currency with where it comes from and what it buys, the forms (the
// upgrade that keeps up with the bosses) and fusion. The figures come from the shop's tables.
void buildProgressPage(UiKit& ui, GameObject& page) {
  using namespace shop;
  const ExchangeRow& toDp = kExchanges[3];
  const std::string key(controlRow(Control::Transform).key);
  struct Box {
    const char* heading;
    const char* icon;
    Rect at;
    std::vector<std::string> lines;
  };
  const Box boxes[] = {
      {"BALLS",
       "ball",
       Rect{25, 0, 344, 250},
       {"Won in fights, strikes,", "quests and videos.", "Buy forms, skills,",
        "new fighters, fusions."}},
      {"POINTS",
       "point",
       Rect{385, 0, 344, 250},
       {"Won in every fight won.", "Buy health, energy and",
        "damage (" + std::to_string(kValuePrice) + " a step) and", "the special combo."}},
      {"DP",
       "dp",
       Rect{745, 0, 344, 250},
       {"Won in fights and", "planet strikes.", "Fusions cost DP and",
        "balls. " + std::to_string(toDp.ballCost) + " balls buy",
        std::to_string(toDp.gain) + " DP."}},
      {"FORMS",
       "transform",
       Rect{25, 266, 704, 250},
       {"The strongest upgrade: each form multiplies",
        "your damage (x2 up to x10) and adds health.",
        "Buy the next form on the fighter's page, then",
        "press Transform (" + key + ") in a fight to change.",
        "Bosses grow fast; forms keep up with them."}},
      {"FUSION",
       "combo",
       Rect{745, 266, 344, 250},
       {"Two fighters at level " + std::to_string(kFusionLevel), "fuse into a new, stronger",
        "one: see the shop's", "FUSION tab."}},
  };
  for (const Box& b : boxes) {
    GameObject& box = ui.panel(page, std::string("Help_") + b.heading, b.at, palette::kRow, 18);
    const Rect wide = wideColumns(b.at);
    ui.atLargest(box, wide);
    ui.picture(box, "Icon", Rect{16, 12, 44, 44}, b.icon);
    ui.atLargest(ui.text(box, "Heading", Rect{70, 12, b.at.w - 80, 44}, b.heading, 28, kGold,
                         Text::Align::Left),
                 Rect{70, 12, wide.w - 80, 44});
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
      const float y = 66 + static_cast<float>(i) * 34;
      ui.atLargest(ui.text(box, "Line_" + std::to_string(i), Rect{14, y, b.at.w - 24, 32},
                           b.lines[i], 19, kWhite, Text::Align::Left),
                   Rect{14, y, wide.w - 24, 32});
    }
  }
}

void buildHelpPanel(UiKit& ui, Modal& m) {
  GameObject& body = *m.body;
  constexpr float kTop = 106;
  GameObject& controlsPage = ui.node(body, "Help_Controls_Page", Rect{0, kTop, 1114, 520});
  GameObject& progressPage = ui.node(body, "Help_Progress_Page", Rect{0, kTop, 1114, 520});
  progressPage.setActive(false);
  auto& pages = ui.engine().create("Help_Pages").add<Help_Pages>();
  pages.controls = &controlsPage, pages.progress = &progressPage;
  Button& controlsTab = ui.button(body, "Help_Controls_Tab", Rect{25, 8, 220, 90}, &pages,
                                  "Show_Controls", {}, styles::kBlue);
  ui.iconLabel(controlsTab.gameObject(), "sword", "CONTROLS", 22);
  Button& progressTab = ui.button(body, "Help_Progress_Tab", Rect{1114 - 98 - 16 - 250, 8, 250, 90},
                                  &pages, "Show_Progress", {}, styles::kOrange);
  ui.iconLabel(progressTab.gameObject(), "ball", "BALLS & FORMS", 22);
  ui.buttonAtLargest(progressTab, Rect{kWideHelpW - 98 - 16 - 250, 8, 250, 90});
  pages.controlsTab = ui.tab(controlsTab, controlsTab.normalColor);
  pages.progressTab = ui.tab(progressTab, progressTab.normalColor);
  pages.Show_Controls();
  buildProgressPage(ui, progressPage);

  struct Column {
    const char* heading;
    const char* icon;
    std::vector<std::pair<std::string, std::string>> lines;
  };
  const Column columns[] = {
      {"Keyboard", "sword", helpLines(HelpColumn::Keyboard, GameSettings::get())},
      {"Mouse & touch", "play", touchHelpLines()},
      {"Game pad", "combo", helpLines(HelpColumn::Pad, GameSettings::get())},
  };
  constexpr float kColW = 344, kGap = 16, kLeft = 25;
  for (int c = 0; c < 3; ++c) {
    const Column& col = columns[c];
    const Rect at{kLeft + c * (kColW + kGap), 0, kColW, 520};
    GameObject& box =
        ui.panel(controlsPage, std::string("Help_") + col.heading, at, palette::kRow, 18);
    const float wideW = wideColumns(at).w;
    ui.atLargest(box, wideColumns(at));
    ui.picture(box, "Icon", Rect{16, 12, 44, 44}, col.icon);
    ui.atLargest(ui.text(box, "Heading", Rect{70, 12, kColW - 80, 44}, col.heading, 28, kGold,
                         Text::Align::Left),
                 Rect{70, 12, wideW - 80, 44});
    // At the largest size the keys and the actions share the wider column.
    constexpr float kKeyW = 150, kWideKeyW = 168;
    for (std::size_t i = 0; i < col.lines.size(); ++i) {
      const float y = 68 + static_cast<float>(i) * 44;
      GameObject& line = ui.node(box, "Line_" + std::to_string(i), Rect{12, y, kColW - 24, 40});
      ui.atLargest(line, Rect{12, y, wideW - 24, 40});
      ui.atLargest(ui.panel(line, "Key", Rect{0, 4, kKeyW, 32}, Color::rgb(255, 255, 255, 30), 10),
                   Rect{0, 4, kWideKeyW, 32});
      ui.atLargest(ui.text(line, "Key_Text", Rect{0, 4, kKeyW, 32}, col.lines[i].first, 18, kGold),
                   Rect{0, 4, kWideKeyW, 32});
      ui.atLargest(ui.text(line, "Action", Rect{162, 0, kColW - 186, 40}, col.lines[i].second, 20,
                           kWhite, Text::Align::Left),
                   Rect{kWideKeyW + 12, 0, wideW - kWideKeyW - 36, 40});
    }
  }
}

void buildPrivacyNotice(UiKit& ui) {
  Engine& e = ui.engine();
  GameObject& layer = ui.layer("policypannel", kNoticeLayer, true);
  // The notice hides itself at start once it has been accepted.
  auto& notice = layer.add<policypannel>();
  ui.shade(layer, "Privacy_Shade");
  // At the largest text size the notice takes most of the screen's width: its lines grow.
  constexpr float kW = 780, kH = 410, kWideW = 1180;
  const float bw = kW - 6, wideBw = kWideW - 6;
  GameObject& body = ui.framedPanel(
      layer, "Privacy_Frame", Rect{(kScreenWidth - kW) / 2, (kScreenHeight - kH) / 2, kW, kH});
  ui.atLargest(*body.parent(),
               Rect{(kScreenWidth - kWideW) / 2, (kScreenHeight - kH) / 2, kWideW, kH});
  ui.atLargest(body, Rect{3, 3, wideBw, kH - 6});
  ui.atLargest(ui.text(body, "Title", Rect{0, 18, bw, 56}, "YOUR PRIVACY", 42, kGold),
               Rect{0, 18, wideBw, 56});
  // What the game does, no more and no less: it keeps everything on the device, its adverts are
  // its own showcase (nothing fetched, nothing tracked), and it sends nothing anywhere.
  const auto line = [&](const char* name, float y, const char* words, float size, Color colour) {
    ui.atLargest(ui.text(body, name, Rect{40, y, bw - 80, 36}, words, size, colour),
                 Rect{40, y, wideBw - 80, 36});
  };
  line("Line_1", 96, "Skyclash keeps your progress and settings on this device.", 24, kWhite);
  line("Line_2", 136, "It sends nothing about you anywhere and uses no tracking.", 22, kSoft);
  line("Line_3", 176, "Its adverts are the game's own: they fetch and track nothing.", 22, kSoft);
  line("Line_4", 216, "A link opens in your browser only when you press it.", 22, kSoft);

  // Without a policy page to read, ACCEPT stands alone in the middle.
  const std::string address = linkAddress(e, links::kPrivacy);
  if (!address.empty()) {
    Button& read = ui.button(body, "Read_Policy", Rect{70, 290, 300, 72}, &notice, "openlink",
                             MethodArg::of(address), styles::kBlue);
    ui.iconLabel(read.gameObject(), "help", "READ POLICY", 24);
  }
  const auto acceptX = [&](float w) { return address.empty() ? (w - 300) / 2 : w - 70 - 300; };
  Button& accept = ui.button(body, "Accept", Rect{acceptX(bw), 290, 300, 72}, &notice, "Accept", {},
                             styles::kGreen);
  ui.atLargest(accept, Rect{acceptX(wideBw), 290, 300, 72});
  // Accepting only records the choice; the notice goes away through its own switch.
  accept.bind(ui.switcher("Privacy_Switch", layer), "Close");
  ui.iconLabel(accept.gameObject(), "check", "ACCEPT", 28);
}

// Breaks a notice into lines of at most `width` characters at spaces; a word longer than a line
// (a file path, say) is split where it must.
std::vector<std::string> wrapLines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  // Takes one word per turn. A run of spaces yields empty words, which keep the extra spaces
  // inside a line but add nothing at its start. An empty text skips the loop and gives no lines at
  // all.
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    // Steps over the space. After the last word this lands past the end of the text, which ends
    // the loop.
    at = end + 1;
    // Needs a width above zero, or the word would never get shorter. With width 5, "ab cdefghij"
    // gives "ab", "cdefg" and "hij": the line so far is finished first, then full pieces are cut
    // off, and the rest goes on as an ordinary word.
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(std::exchange(line, {}));
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    // The extra 1 is the space that would join them, so a line of exactly `width` still fits.
    // Lengths are counted in bytes, so a letter that takes several bytes in UTF-8 counts as
    // several.
    if (!line.empty() && line.size() + 1 + word.size() > width)
      lines.push_back(std::exchange(line, {}));
    line += (line.empty() ? "" : " ") + word;
  }
  // The last line is still being gathered when the text runs out, so it is added here.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// What the game was started with and the player must know about their save: shown above
// everything, the privacy notice included, until the player closes it.
void buildSaveNotice(UiKit& ui, const std::vector<std::string>& notices) {
  constexpr std::size_t kLineChars = 72, kMaxLines = 12;
  constexpr float kW = 1000, kLineH = 30;
  std::vector<std::string> lines;
  for (const auto& n : notices) {
    // A blank line separates one notice from the next. It counts towards the twelve lines allowed.
    if (!lines.empty()) lines.emplace_back();
    for (auto& l : wrapLines(n, kLineChars)) lines.push_back(std::move(l));
  }
  // Keeps the frame on the screen however much there is to say. The dots on the last line kept
  // tell the player that text was cut, and may take that line a little past 72 characters.
  if (lines.size() > kMaxLines) {
    lines.resize(kMaxLines);
    lines.back() += " ...";
  }
  // The frame grows with the text: 12 lines give 200 + 360 = 560 px. Text begins at 86 and the
  // button at h - 96, so the gap between them stays at 18 px for any number of lines.
  const float h = 200 + lines.size() * kLineH;
  GameObject& layer = ui.layer("Save_Notice", kNoticeLayer + 1, true);
  ui.shade(layer, "Save_Notice_Shade");
  GameObject& body = ui.framedPanel(layer, "Save_Notice_Frame",
                                    Rect{(kScreenWidth - kW) / 2, (kScreenHeight - h) / 2, kW, h});
  const float bw = kW - 6;
  ui.text(body, "Title", Rect{0, 18, bw, 56}, "YOUR SAVED PROGRESS", 40, kGold);
  for (std::size_t i = 0; i < lines.size(); ++i)
    ui.text(body, "Line_" + std::to_string(i + 1), Rect{40, 86 + i * kLineH, bw - 80, kLineH},
            lines[i], 20, kWhite, Text::Align::Left);
  Button& ok =
      ui.button(body, "OK", Rect{(bw - 240) / 2, h - 96, 240, 68}, nullptr, "", {}, styles::kBlue);
  ok.bind(ui.switcher("Close_Save_Notice", layer), "Close");
  ok.automationBase = "Close_Save_Notice";
  ok.shortcut = "Return";
  ui.iconLabel(ok.gameObject(), "check", "OK", 28);
}

}  // namespace

void buildMenuScene(Engine& e) {
  UiKit ui(e);
  placeAdverts(e, SceneBanner::Hide);  // the outside-page buttons sit along the bottom
  auto& nav = e.create("UIButton").add<UIButton>();
  e.create("QuestProgress").add<QuestProgress>();
  auto& exchange = e.create("Buy_Ball_Text").add<Buy_Ball_Text>();
  auto& quests = e.create("Quests").add<Quests>();
  {
    GameObject& fx = e.create("Menu_Effects");
    auto& source = fx.add<AudioSource>();
    exchange.audioSource = &source;
    quests.audioSource = &source;
  }

  GameObject& main = ui.layer("Menu_Canvas", 0);
  ui.picture(main, "Background", Rect{0, 0, kScreenWidth, kScreenHeight}, "bg_menu");
  ui.musicToggle(main, Rect{24, 12, 90, 90}, "music_menu");
  Button& gear =
      ui.button(main, "OpenSettings", Rect{124, 12, 90, 90}, nullptr, "", {}, styles::kDark);
  gear.cornerRadius = 45;
  ui.picture(gear.gameObject(), "Icon", Rect{20, 20, 50, 50}, "gear");
  ui.balances(main);

  // Clear of the subtitle under it: the title's line keeps room below its capitals.
  {
    UiKit::ScaledTexts::Off logo(ui);  // the game's name is a picture more than words
    ui.text(main, "Title", Rect{0, 86, kScreenWidth, 120}, "SKYCLASH", 112, kGold);
  }
  ui.text(main, "Subtitle", Rect{0, 208, kScreenWidth, 36}, "Fight your way up the sky", 26, kSoft);

  // The three modes, as big cards.
  struct Card {
    const char* op;
    const char* icon;
    const char* title;
    const char* line;
    ButtonStyle style;
  } cards[] = {
      {"Load_Level_Game", "sword", "STORY", "200 levels, one boss each", styles::kOrange},
      {"Load_Boss_Challenger", "trophy", "BOSS CHALLENGE", "Up to four bosses in a row",
       styles::kPurple},
      {"Z_Menu_Planet_Exploy", "planet", "PLANET STRIKE", "Smash planets, earn balls",
       styles::kBlue},
  };
  // At the largest text size the cards and the row under them close up and widen.
  constexpr float kCardW = 344, kCardH = 222, kCardGap = 36, kWideCardW = 384, kWideCardGap = 14;
  const auto cardAt = [](int i, float w, float gap) {
    return Rect{(kScreenWidth - 3 * w - 2 * gap) / 2 + i * (w + gap), 262, w, kCardH};
  };
  for (int i = 0; i < 3; ++i) {
    const Card& c = cards[i];
    Button& b = ui.button(main, c.op, cardAt(i, kCardW, kCardGap), &nav, c.op, {}, c.style);
    ui.atLargest(b, cardAt(i, kWideCardW, kWideCardGap));
    b.cornerRadius = 28;
    GameObject& o = b.gameObject();
    const auto inCard = [&](GameObject& part, Rect r) {
      ui.atLargest(part, Rect{r.x, r.y, r.w + kWideCardW - kCardW, r.h});
    };
    inCard(ui.panel(o, "Gloss", Rect{8, 8, kCardW - 16, 96}, Color::rgb(255, 255, 255, 36), 22),
           Rect{8, 8, kCardW - 16, 96});
    ui.atLargest(ui.picture(o, "Icon", Rect{(kCardW - 104) / 2, 18, 104, 104}, c.icon),
                 Rect{(kWideCardW - 104) / 2, 18, 104, 104});
    // The title grows a little short of its box and the line under it steps down, apart.
    inCard(ui.text(o, "Label", Rect{10, 128, kCardW - 20, 48}, c.title, 32).gameObject(),
           Rect{10, 130, kCardW - 20, 44});
    inCard(ui.text(o, "Line", Rect{10, 176, kCardW - 20, 30}, c.line, 20,
                   Color::rgb(255, 255, 255, 215))
               .gameObject(),
           Rect{10, 179, kCardW - 20, 30});
  }

  // The second row: shop, quests, exchange, rating and help.
  constexpr float kRowW = 204, kRowH = 90, kRowGap = 20, kWideRowW = 238, kWideRowGap = 8;
  const auto slotOf = [](int i, float w, float gap) {
    return Rect{(kScreenWidth - 5 * w - 4 * gap) / 2 + i * (w + gap), 520, w, kRowH};
  };
  auto slot = [&](int i) { return slotOf(i, kRowW, kRowGap); };
  PanelSwitch *exchangeSwitch = nullptr, *helpSwitch = nullptr;

  // Opens the upgrade shop on the fighter page; bound once the shop is built below.
  Button& shopButton = ui.button(main, "Open_Shop", slot(0), nullptr, "", {}, styles::kGreen);
  shopButton.automationBase = "Open_Shop";
  ui.iconLabel(shopButton.gameObject(), "shop", "SHOP", 28);
  // Bound to the panel toggle by the quest panel itself when it sets up.
  Button& questButton = ui.button(main, "Quests", slot(1), nullptr, "", {}, styles::kGold);
  ui.iconLabel(questButton.gameObject(), "quest", "QUESTS", 28, palette::kInk);
  Button& exchangeButton =
      openButton(ui, main, "Open_Exchange", slot(2), exchangeSwitch, styles::kDark);
  ui.iconLabel(exchangeButton.gameObject(), "point", "EXCHANGE", 24);
  Button& rate =
      ui.button(main, "Like_30_Point", slot(3), &exchange, "Like_30_Point", {}, styles::kDark);
  exchange.like_Text = &ui.iconLabel(rate.gameObject(), "star", "+30", 30, kGold);
  Button& helpButton = openButton(ui, main, "Open_Help", slot(4), helpSwitch, styles::kDark);
  ui.iconLabel(helpButton.gameObject(), "help", "HELP", 28);
  Button* row[] = {&shopButton, &questButton, &exchangeButton, &rate, &helpButton};
  for (int i = 0; i < 5; ++i) ui.buttonAtLargest(*row[i], slotOf(i, kWideRowW, kWideRowGap));

  // Outside pages, small, along the bottom right; a page whose address is not set has none.
  float outsideRight = kScreenWidth - 24, wideRight = kScreenWidth - 16;
  auto outsidePage = [&](const char* method, const char* link, const char* icon,
                         const char* label) {
    if (linkAddress(e, link).empty()) return;
    Button& b = ui.button(main, method, Rect{outsideRight - 200, 664, 200, 90}, &nav, method, {},
                          styles::kDark);
    ui.iconLabel(b.gameObject(), icon, label, 20, kSoft);
    ui.buttonAtLargest(b, Rect{wideRight - 250, 664, 250, 90});
    outsideRight -= 200 + 16;
    wideRight -= 250 + 12;
  };
  outsidePage("FaceBook", links::kSocial, "trophy", "Community");
  outsidePage("Google", links::kStore, "star", "Store page");
  ui.text(main, "Version", Rect{24, 696, 300, 40}, "Skyclash " SKY_VERSION, 18,
          Color::rgb(196, 210, 255, 160), Text::Align::Left);

  // Panels above the menu, then the privacy notice above everything.
  shopButton.bind(buildShopLayer(ui, nav), "Open_Upgrades_Character");
  exchangeSwitch->target = &buildExchangePanel(ui, exchange);
  Modal help = modal(ui, "Help_Panel", 1120, 660, "HOW TO PLAY", kWideHelpW + 6);
  closeWith(ui, help, "Close_Help");
  buildHelpPanel(ui, help);
  helpSwitch->target = help.layer;
  buildQuestPanel(ui, quests, questButton);
  gear.bind(buildSettingsScreen(ui, 15, nullptr, true), "OpenSettings");
  buildPrivacyNotice(ui);
  if (auto& notices = e.services().notices; !notices.empty()) {
    buildSaveNotice(ui, notices);
    notices.clear();  // told once; coming back to the menu does not repeat it
  }
}

}  // namespace sky
