#include "app/SimWatch.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/fight/match/FightTape.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/FightRun.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

// The bar over the replay, top centre, under the health panels; once the replayed fight's
// result screen is up (its panels stand in the middle, 240..1040), a column in the left margin,
// so it covers none of the screen's rows.
constexpr Rect kBar{340, 134, 600, 64};
constexpr Rect kSideBar{10, 250, 220, 300};
// Same order as kBarButtons; kCount stays last so the size check below holds.
enum class Choice { Pause, Half, Normal, Double, Back, kCount };
struct BarButton {
  Choice choice;
  const char* label;
  Rect at;  // on the screen
};
// clang-format off
constexpr BarButton kBarButtons[] = {
    {Choice::Pause,  "PAUSE", {kBar.x + 120, kBar.y + 8, 110, 48}},
    {Choice::Half,   "0.5x",  {kBar.x + 240, kBar.y + 8, 70,  48}},
    {Choice::Normal, "1x",    {kBar.x + 320, kBar.y + 8, 70,  48}},
    {Choice::Double, "2x",    {kBar.x + 400, kBar.y + 8, 70,  48}},
    {Choice::Back,   "BACK",  {kBar.x + 480, kBar.y + 8, 110, 48}},
};
// clang-format on
static_assert(std::size(kBarButtons) == static_cast<std::size_t>(Choice::kCount));

constexpr Color kBarFill = Color::rgb(10, 12, 28, 230);
constexpr Color kKey = Color::rgb(52, 60, 96);
constexpr Color kKeyOn = Color::rgb(255, 170, 40);

// Where each part of the bar stands in the column: the state, then PAUSE, the three speeds in a
// row, BACK.
// clang-format off
constexpr Rect kSideState{10, 8, 200, 44};
constexpr Rect kSideKeys[] = {
    {10, 60, 200, 52}, {10, 124, 62, 52}, {79, 124, 62, 52}, {148, 124, 62, 52}, {10, 188, 200, 52},
};
// clang-format on
static_assert(std::size(kSideKeys) == std::size(kBarButtons));

struct Bar {
  GameObject* panel = nullptr;
  GameObject* stateObject = nullptr;
  GameObject* keyObjects[std::size(kBarButtons)] = {};
  bool aside = false;
  Text* state = nullptr;
  Image* keys[std::size(kBarButtons)] = {};
  Text* pauseLabel = nullptr;
};

Bar buildBar(Engine& e) {
  UiKit ui(e);
  GameObject& layer = ui.layer("Replay_Bar", 60);
  GameObject& bar = ui.panel(layer, "Replay_Panel", kBar, kBarFill, 18);
  Bar b;
  b.panel = &bar;
  b.state = &ui.text(bar, "Replay_State", Rect{10, 8, 104, 48}, "REPLAY", 22, palette::kGold);
  b.stateObject = &b.state->gameObject();
  for (std::size_t i = 0; i < std::size(kBarButtons); ++i) {
    const BarButton& k = kBarButtons[i];
    const Rect local{k.at.x - kBar.x, k.at.y - kBar.y, k.at.w, k.at.h};
    GameObject& key = ui.panel(bar, std::string("Replay_") + k.label, local, kKey, 12);
    b.keys[i] = key.get<Image>();
    b.keyObjects[i] = &key;
    Text& t = ui.text(key, "Label", Rect{0, 0, local.w, local.h}, k.label, 22, palette::kWhite);
    if (k.choice == Choice::Pause) b.pauseLabel = &t;
  }
  return b;
}

void place(GameObject* o, Rect r) {
  if (o)
    if (auto* u = o->get<UiRect>()) u->rect = r;
}

// The bar as it stands now, on the screen: `k`'s button.
Rect keyAt(const Bar& b, std::size_t k) {
  if (!b.aside) return kBarButtons[k].at;
  const Rect r = kSideKeys[k];
  return {kSideBar.x + r.x, kSideBar.y + r.y, r.w, r.h};
}

// Moves the bar into the left margin while the replay shows its result screen, back on top
// while it shows the fight.
void placeBar(Bar& b, Engine& replay) {
  bool result = false;
  for (const auto& o : replay.objects())
    if (!o->destroyed() && (o->name == "Game_Over_Canvas" || o->name == "Level_Complete_Canvas"))
      result = result || o->activeInHierarchy();
  if (result == b.aside) return;
  b.aside = result;
  place(b.panel, result ? kSideBar : kBar);
  place(b.stateObject, result ? kSideState : Rect{10, 8, 104, 48});
  for (std::size_t i = 0; i < std::size(kBarButtons); ++i) {
    const Rect at = result ? kSideKeys[i]
                           : Rect{kBarButtons[i].at.x - kBar.x, kBarButtons[i].at.y - kBar.y,
                                  kBarButtons[i].at.w, kBarButtons[i].at.h};
    place(b.keyObjects[i], at);
    if (b.keyObjects[i])
      if (GameObject* label = b.keyObjects[i]->findChild("Label"))
        place(label, Rect{0, 0, at.w, at.h});
  }
}

}  // namespace

void TapeFeeder::beforeFrame(Engine& engine) {
  FightTape::feed(engine, capture_.capture(engine.input()));
}

bool watchFightReplay(Platform& platform, Engine& game) {
  FightTape::Deck& deck = FightTape::deck(game);
  const FightTape::Tape tape = deck.tape;
  if (!tape.valid) return true;
  bool open = true;
  {
    MemoryStore store;  // a copy: what the replayed fight pays is thrown away with it
    sim::loadEntries(store, tape.store);
    Engine replay({1, &store, SKY_ASSET_DIR});
    replay.log().setSink([](Log::Level, const std::string&) {});
    registerGameScenes(replay);
    // The replay is a game of its own: it starts from the values the fight started from, and
    // whatever it changes stays with it.
    crossScene(replay).restore(tape.choices);
    for (const std::string& k : tape.heldKeys) replay.input().setKey(k, true);
    replay.input().setJoystickAxis("Horizontal", tape.horizontal);
    replay.input().setJoystickAxis("Vertical", tape.vertical);
    replay.input().endFrame();  // held from before: no presses of their own
    replay.time() = tape.time;
    FightTape::Deck& replayDeck = FightTape::deck(replay);
    replayDeck.tape.random = tape.random;
    replayDeck.replaying = true;
    replay.switchSceneNow(tape.scene);
    Bar bar = buildBar(replay);
    replay.frame();  // the rest of the frame the fight was built in

    // The viewer's own presses go to an engine of their own, so none reaches the fight.
    MemoryStore scratch;
    Engine viewer({1, &scratch, SKY_ASSET_DIR});
    std::uint64_t next = tape.startFrame + 1;
    float speed = 1;
    bool paused = false;
    double acc = 0, last = platform.now();
    for (;;) {
      if (!platform.pollEvents(viewer)) {
        open = false;
        break;
      }
      Input& in = viewer.input();
      bool back = in.keyPressedThisFrame("Escape") || in.keyPressedThisFrame("Backspace");
      auto pick = [&](Choice c) {
        if (c == Choice::Pause) paused = !paused;
        if (c == Choice::Half) speed = 0.5f;
        if (c == Choice::Normal) speed = 1;
        if (c == Choice::Double) speed = 2;
        if (c == Choice::Back) back = true;
      };
      if (in.keyPressedThisFrame("Space") || in.keyPressedThisFrame("P")) pick(Choice::Pause);
      if (in.keyPressedThisFrame("1")) pick(Choice::Half);
      if (in.keyPressedThisFrame("2")) pick(Choice::Normal);
      if (in.keyPressedThisFrame("3")) pick(Choice::Double);
      for (const PointerEvent& p : in.takePointerEvents()) {
        if (p.type != PointerEvent::Type::Down) continue;
        for (std::size_t k = 0; k < std::size(kBarButtons); ++k)
          if (keyAt(bar, k).contains(p.at)) pick(kBarButtons[k].choice);
      }
      in.endFrame();
      if (back) break;

      const bool ended = next > tape.endFrame;
      const double now = platform.now();
      if (!paused && !ended) acc += std::min(now - last, 0.25) * speed;
      last = now;
      for (int steps = 0; acc >= kFrameSeconds && steps < 16 && next <= tape.endFrame; ++steps) {
        if (auto it = tape.inputs.find(next); it != tape.inputs.end())
          applyInput(replay, it->second);
        replay.frame();
        ++next;
        acc -= kFrameSeconds;
      }
      const float shown[] = {0, 0.5f, 1, 2, 0};
      for (std::size_t i = 0; i < std::size(kBarButtons); ++i)
        if (bar.keys[i])
          bar.keys[i]->color = (i >= 1 && i <= 3 && shown[i] == speed) ? kKeyOn : kKey;
      if (bar.pauseLabel) bar.pauseLabel->text = paused ? "PLAY" : "PAUSE";
      if (bar.state) bar.state->text = next > tape.endFrame ? "END" : paused ? "PAUSED" : "REPLAY";
      placeBar(bar, replay);
      platform.render(replay);
      platform.sleepUntil(now + platform.displayPeriod());  // no spinning where vsync does not wait
    }
  }
  deck.watchRequested = false;
  return open;
}

}  // namespace sky
