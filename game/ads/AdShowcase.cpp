#include "game/ads/AdShowcase.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/art/FighterFigure.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/ui/UiKit.hpp"

namespace sky {

namespace {

constexpr int kShotFrames = AdShowcase::kVideoFrames / kShowcaseShotCount;
// Frames the fighter takes to slide in at the start of each shot, and how far it comes from.
constexpr int kSlideFrames = 18;
constexpr float kSlidePixels = 90;
// Where the two figures stand (their pictures are square; the feet sit near the bottom).
constexpr Rect kFighterBox{150, 214, 420, 420};
constexpr Rect kBossBox{660, 96, 540, 540};
// The figure fills this much of its picture's height (arms raised above the head still fit).
constexpr float kFigureShare = 0.74f;
constexpr float kBossBulk = 1.5f;

struct FigureArt {
  FigureStyle style;
  float aura = 0;
  Color auraColour{1, 1, 1, 1};
};

// A posed figure on its own picture: a fighter faces right (towards the boss), a boss left.
void paintPosed(Painter& p, const FigureArt& art, std::string_view pose, float t, bool facingLeft) {
  const float ppu = 100.f * kFigureShare / art.style.height;
  const Vec2 feet{50, 97};
  const FigurePose fp = figurePose(pose, t, 0);
  if (art.aura > 0)
    p.glow({50, feet.y - 100.f * kFigureShare * 0.5f}, 30 * fp.aura, 46 * fp.aura,
           art.auraColour.withAlpha(std::min(1.f, art.aura + 0.2f)));
  paintFigure(p, art.style, fp, feet, ppu, facingLeft);
}

// The fighter as the fight dresses it (colours, hair, form), read off a throw-away object.
FigureArt fighterArt(Engine& e, int index, int form) {
  GameObject& model = e.create("Showcase_Model");
  auto& look = model.add<Look>();
  dressFighter(model, index, form);
  FigureArt art;
  art.style.height = 2.2f;
  art.style.bulk = look.param("bulk", 1);
  art.style.hair = static_cast<int>(look.param("hair", 0));
  art.style.outfit = look.primary;
  art.style.skin = look.secondary;
  art.style.hairColor = look.accent;
  art.aura = look.param("aura", 0);
  art.auraColour = look.accent;
  e.destroy(model);
  return art;
}

FigureArt bossArt(const ShowcaseShot& shot) {
  FigureArt art;
  art.style.height = 2.2f;
  art.style.bulk = kBossBulk;
  art.style.hair = shot.bossHairShape;
  art.style.outfit = shot.bossOutfit;
  art.style.skin = shot.bossSkin;
  art.style.hairColor = shot.bossHair;
  art.aura = 0.45f;
  art.auraColour = shot.bossHair;
  return art;
}

// Registered once per name: the pictures depend on nothing that changes while the game runs.
void registerOnce(const std::string& name, SpritePaint paint) {
  if (!isSpriteName(name)) registerSprite(name, SpriteFit::Square, std::move(paint));
}

float poseTime(int step) {
  // Through the middle of the move, where its shape reads best.
  return 0.15f + 0.75f * static_cast<float>(step) / (AdShowcase::kPoseFrames - 1);
}

}  // namespace

const MethodTable& AdShowcase::methodTable() {
  static const MethodTable table =
      Methods<AdShowcase>("AdShowcase").add("CloseVideo", &AdShowcase::CloseVideo).build();
  return table;
}

AdShowcase& AdShowcase::build(Engine& e, GameObject& home) {
  UiKit ui(e);
  // A composed picture, as the banner is: its words keep their size.
  const UiKit::ScaledTexts::Off fixed(ui);
  // The kit's click sound goes with the showcase, so its close button still clicks in any scene.
  ui.sound()->gameObject().setParent(&home);
  ui.sound()->gameObject().name = "Ad_Showcase_Sound";  // scenes look theirs up by name

  GameObject& root = ui.layer("Ad_Showcase", kSortOrder, false);
  root.setParent(&home);
  auto& show = root.add<AdShowcase>();

  show.backdrop_ = &ui.picture(root, "Showcase_Backdrop", Rect{0, 0, kScreenWidth, kScreenHeight},
                               kShowcaseShots[0].backdrop);
  // Presses anywhere on the video stay on the video.
  GameObject& screen = ui.shade(root, "Showcase_Screen");
  screen.get<Image>()->color = Color{0, 0, 0, 0.18f};
  // Fading to (nearly) nothing: a gradient needs some alpha at its far end to count as one.
  ui.panel(root, "Showcase_Top", Rect{0, 0, kScreenWidth, 170}, Color::rgb(4, 6, 18, 220), 0,
           Color::rgb(4, 6, 18, 1));
  ui.panel(root, "Showcase_Bottom", Rect{0, 600, kScreenWidth, 168}, Color::rgb(4, 6, 18, 0), 0,
           Color::rgb(4, 6, 18, 220));

  show.fighterGlow_ = &ui.picture(root, "Showcase_Fighter_Glow", kFighterBox, "");
  show.bossGlow_ = &ui.picture(root, "Showcase_Boss_Glow", kBossBox, "");
  show.fighter_ = &ui.picture(root, "Showcase_Fighter", kFighterBox, "");
  show.boss_ = &ui.picture(root, "Showcase_Boss", kBossBox, "");

  ui.text(root, "Showcase_Title", Rect{430, 30, 420, 84}, "SKYCLASH", 66, palette::kGold);
  show.line_ = &ui.text(root, "Showcase_Line", Rect{0, 648, kScreenWidth, 60}, "", 38);
  ui.text(root, "Showcase_Footer", Rect{0, 708, kScreenWidth, 36},
          "Free to play  -  on this device now", 22, palette::kSoft);

  GameObject& badge = ui.panel(root, "Showcase_Ad_Badge", Rect{24, 36, 72, 44}, palette::kGold, 12);
  ui.text(badge, "Showcase_Ad_Badge_Text", Rect{0, 0, 72, 44}, "Ad", 26, palette::kInk).shadow =
      false;

  // The countdown: seconds left in a ring that empties as the video plays.
  ui.text(root, "Showcase_Countdown_Label", Rect{780, 34, 264, 80}, "Reward in", 28,
          palette::kWhite, Text::Align::Right);
  ui.panel(root, "Showcase_Countdown_Back", Rect{1056, 34, 80, 80}, palette::kPill, 40);
  GameObject& ring =
      ui.panel(root, "Showcase_Countdown_Ring", Rect{1056, 34, 80, 80}, palette::kGold, 40);
  show.ring_ = ring.get<Image>();
  show.ring_->fill = Image::Fill::Radial;
  ui.panel(root, "Showcase_Countdown_Hole", Rect{1064, 42, 64, 64}, Color::rgb(20, 26, 56), 32);
  show.countdown_ = &ui.text(root, "Showcase_Countdown", Rect{1056, 34, 80, 80}, "", 34);

  Button& close = ui.button(root, "Showcase_Close", Rect{kScreenWidth - 24 - 96 + 6, 28, 88, 88},
                            &show, "CloseVideo", {}, styles::kDark);
  close.cornerRadius = 44;
  close.shortcut = "Escape";
  ui.picture(close.gameObject(), "Showcase_Close_Icon", Rect{18, 18, 52, 52}, "close");
  ui.text(root, "Showcase_Close_Hint", Rect{700, 122, kScreenWidth - 24 - 700, 30},
          "Close early and the reward is lost", 20, palette::kSoft, Text::Align::Right);

  // Every picture of every shot, named by what it shows.
  for (int s = 0; s < kShowcaseShotCount; ++s) {
    const ShowcaseShot& shot = kShowcaseShots[s];
    const FigureArt hero = fighterArt(e, shot.fighter, shot.form);
    const FigureArt boss = bossArt(shot);
    const std::string tag = std::to_string(shot.shot);
    for (int step = 0; step < kPoseFrames; ++step) {
      const std::string n = "_" + tag + "_" + std::to_string(step);
      const float t = poseTime(step);
      show.fighterPictures_[s][step] = "showcase_fighter" + n;
      registerOnce(show.fighterPictures_[s][step],
                   [hero, pose = std::string(shot.fighterPose), t](Painter& p, float, float) {
                     paintPosed(p, hero, pose, t, false);
                   });
      show.bossPictures_[s][step] = "showcase_boss" + n;
      registerOnce(show.bossPictures_[s][step],
                   [boss, pose = std::string(shot.bossPose), t](Painter& p, float, float) {
                     paintPosed(p, boss, pose, t, true);
                   });
    }
    show.glowPictures_[s] = "showcase_glow_" + tag;
    registerOnce(show.glowPictures_[s], [c = boss.auraColour](Painter& p, float, float) {
      p.glow({50, 60}, 50, 44, c.withAlpha(0.55f));
    });
  }
  show.show(0);
  return show;
}

void AdShowcase::begin(AdService::VideoDone done) {
  done_ = std::move(done);
  frame_ = 0;
  answer_ = -1;
  show(0);
  gameObject().setActive(true);
  holdSceneButtons();
}

void AdShowcase::holdSceneButtons() {
  for (const auto& nb : engine().ui().buttons()) {
    Button& b = *nb.button;
    bool ours = false;
    for (const GameObject* o = &b.gameObject(); o && !ours; o = o->parent())
      ours = o == &gameObject();
    if (ours) continue;
    b.setEnabled(false);
    held_.emplace_back(&b);
  }
}

void AdShowcase::releaseSceneButtons() {
  for (const auto& ref : held_)
    if (Button* b = ref.get()) b->setEnabled(true);
  held_.clear();
}

bool AdShowcase::answer(bool watched) {
  if (!pending()) return false;
  answer_ = watched ? 1 : 0;
  return true;
}

void AdShowcase::CloseVideo() {
  // Reported in the frame, like every end of a video.
  if (pending() && answer_ < 0) answer_ = 0;
}

void AdShowcase::update() {
  if (!pending()) return;
  if (answer_ >= 0) {
    end(answer_ == 1);
    return;
  }
  // A scene loaded behind the video (its buttons are new) waits for it too.
  holdSceneButtons();
  // Real time: a result screen or a pause that stops the game's clock does not stop the video.
  if (++frame_ >= kVideoFrames) {
    end(true);
    return;
  }
  show(frame_);
}

void AdShowcase::end(bool watched) {
  gameObject().setActive(false);
  releaseSceneButtons();
  answer_ = -1;
  // Taken first: the reward may ask for the next video straight away.
  AdService::VideoDone done = std::move(done_);
  done_ = nullptr;
  if (done) done(watched);
}

void AdShowcase::show(int frame) {
  const int s = std::clamp(frame / kShotFrames, 0, kShowcaseShotCount - 1);
  const int inShot = frame - s * kShotFrames;
  const int step = std::clamp(inShot * kPoseFrames / kShotFrames, 0, kPoseFrames - 1);
  const ShowcaseShot& shot = kShowcaseShots[s];
  backdrop_->sprite = shot.backdrop;
  fighter_->sprite = fighterPictures_[s][step];
  boss_->sprite = bossPictures_[s][step];
  fighterGlow_->sprite = bossGlow_->sprite = glowPictures_[s];
  line_->text = shot.line;
  // Each shot opens with the fighter stepping in from the left.
  const float k = std::min(1.f, static_cast<float>(inShot) / kSlideFrames);
  const float eased = k * (2 - k);
  fighter_->gameObject().get<UiRect>()->rect.x = kFighterBox.x - kSlidePixels * (1 - eased);

  const int framesLeft = kVideoFrames - frame;
  const int secondsLeft = (framesLeft + 59) / 60;
  countdown_->text = std::to_string(secondsLeft);
  // Stepped, so the ring's picture changes a few times a second rather than every frame.
  ring_->fillAmount = std::ceil(static_cast<float>(framesLeft) / kVideoFrames * 40.f) / 40.f;
}

void AdShowcase::inspect(nlohmann::json& f) const {
  f["pending"] = pending();
  f["frame"] = frame_;
  f["secondsLeft"] = (kVideoFrames - frame_ + 59) / 60;
}

}  // namespace sky
