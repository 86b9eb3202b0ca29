// The settings screen driven the way a player (or a tester's script) drives it, and what each
// setting does to the game: the volumes reach the mixer, the shake the camera, a new key presses
// its action, a taken key is refused, and a layout edited in the editor moves the fight's buttons.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MenuTestSupport.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/UiSystem.hpp"
#include "fight_world.hpp"
#include "fighter_world.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/effects/DamagePopups.hpp"
#include "game/settings/Camera_Music.hpp"
#include "game/settings/ControlLayout.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/settings/SettingsTable.hpp"
#include "game/settings/VolumeMixer.hpp"

namespace sky {
namespace {

using test::FightWorld;

// GameSettings is static state shared by every test in the process, so it is reset on both sides
// of a test. The reset before gives the defaults that the comparisons with Settings{} start from,
// and the one after keeps a changed shake or key from reaching the next test.
struct SettingsScreen : ::testing::Test {
  void SetUp() override { GameSettings::reset(); }
  void TearDown() override { GameSettings::reset(); }
};

// What the sound device was last told, per source.
struct FakeDevice : AudioOut {
  // Both maps are keyed by source id, and play fills them together, so an id found in clip also
  // has an entry in volume.
  std::map<std::uint64_t, float> volume;
  std::map<std::uint64_t, std::string> clip;
  // The starting volume is recorded as well as later changes, so a short sound that never gets a
  // setVolume can still be checked. The loop flag is ignored.
  void play(std::uint64_t id, const std::string& c, float v, bool) override {
    clip[id] = c;
    volume[id] = v;
  }
  // Stopping leaves the entries in place, so of can still report a clip that has already ended.
  void stop(std::uint64_t) override {}
  void setVolume(std::uint64_t id, float v) override { volume[id] = v; }
  // Looks a clip up by name in id order, so with two sources on one clip the lowest id answers. A
  // clip that was never played gives -1, which no expected volume equals, so the check fails with
  // a readable number.
  float of(const std::string& c) const {
    for (const auto& [id, name] : clip)
      if (name == c) return volume.at(id);
    return -1;
  }
};

// Goes to the Menu scene with the settings open. The store value is written before the switch so
// that the scene starts with it. ASSERT macros need a void function, and a failure here ends only
// this helper, not the test that called it.
void menu(FightWorld& w) {
  w.store().setString("pp", "accept");
  w.engine().switchSceneNow("Menu");
  ASSERT_EQ(w.run("wait 2\nclick OpenSettings\nwait 1\n"), 0) << w.err();
}

// The name must belong to an object in the current scene that carries a Button, because the result
// is dereferenced at once.
Button& fightButton(FightWorld& w, const std::string& name) {
  return *w.engine().find(name)->get<Button>();
}

// Reads the rectangle as laid out on screen, so saved offsets, sizes and mirroring are already in
// the numbers the tests compare.
Rect touchArea(FightWorld& w, const std::string& name) {
  return w.engine().find(name)->get<UiRect>()->screenRect();
}

// Follows a click on the panel through GameSettings to the listener, the mixer and the fake
// device. Nothing is restarted on the way, so the source that is already playing has to be told
// its new volume.
TEST_F(SettingsScreen, TheVolumesReachTheMixerAndThePlayingMusicAtOnce) {
  FakeDevice device;
  // The list names the clips that follow the music level; a clip outside it, such as the click
  // below, follows the sound level.
  VolumeMixer mixer(&device, {"music_menu"});
  // The listener holds the mixer by reference. Locals are destroyed in reverse order, so wired,
  // declared later, goes before the mixer does.
  auto wired = GameSettings::listen(
      [&](const Settings& s) { mixer.setLevels(s.musicVolume, s.soundVolume); });
  FightWorld w;
  // The mixer has to be in place before the menu opens, or the menu's tune would start without the
  // device hearing of it and of would return -1.
  w.engine().services().audio = &mixer;
  menu(w);
  EXPECT_FLOAT_EQ(device.of("music_menu"), 1);

  // One click is a step of 10, so two take the music from 100 to 80 and one takes the sound from
  // 100 to 90.
  ASSERT_EQ(w.run("click MusicDown\nclick MusicDown\nclick SoundDown\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(GameSettings::get().musicVolume, 80);
  EXPECT_EQ(GameSettings::get().soundVolume, 90);
  EXPECT_FLOAT_EQ(device.of("music_menu"), 0.8f) << "the tune already playing turned down";
  // The interface click is a sound, not music.
  ASSERT_EQ(w.run("click ShowPage#1\nwait 1\n"), 0) << w.err();
  EXPECT_FLOAT_EQ(device.of("click"), 0.9f);
  // The engine holds a plain pointer to a local mixer, so it is cleared before the world is torn
  // down.
  w.engine().services().audio = nullptr;
}

// Mute in the store and a music volume of 0 are two views of one state. The test changes it from
// the menu's toggle first and then from the settings panel, and checks the other side each time.
TEST_F(SettingsScreen, MuteAndTheMusicVolumeMoveTogether) {
  FightWorld w;
  menu(w);
  // Three steps leave 70 rather than the default 100, so the later check can tell a restored
  // volume from a reset one. The settings are closed before the menu's own toggle is clicked.
  ASSERT_EQ(w.run("click MusicDown\nclick MusicDown\nclick MusicDown\nclick CloseSettings\n"
                  "wait 1\nclick OnMusic\nwait 1\n"),
            0)
      << w.err();
  EXPECT_EQ(w.store().getInt(keys::MUTE), 1);
  EXPECT_EQ(GameSettings::get().musicVolume, 0) << "muting is a music volume of 0";
  ASSERT_EQ(w.run("click OnMusic\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(w.store().getInt(keys::MUTE), 0);
  EXPECT_EQ(GameSettings::get().musicVolume, 70) << "and un-muting brings the volume back";

  // Down to nothing from the settings is muting too: the toggle shows it at once.
  ASSERT_EQ(w.run("click OpenSettings\nwait 1\n"), 0) << w.err();
  // Seven steps of 10 take the restored 70 exactly to 0.
  for (int i = 0; i < 7; ++i) ASSERT_EQ(w.run("click MusicDown\n"), 0);
  ASSERT_EQ(w.run("wait 1\n"), 0);
  EXPECT_EQ(w.store().getInt(keys::MUTE), 1);
  auto* toggle = test::script<Camera_Music>(w, "Main Camera");
  EXPECT_EQ(toggle->musicImage->sprite, toggle->spriteMute);
  EXPECT_FLOAT_EQ(toggle->audioSource->volume(), 0);
  ASSERT_EQ(w.run("click MusicUp\nwait 1\n"), 0);
  EXPECT_EQ(w.store().getInt(keys::MUTE), 0);
  EXPECT_EQ(toggle->musicImage->sprite, toggle->spriteNomar);
  // The source itself is only on or off. One step up from 0 is far below full volume, yet the
  // source is back at 1, so the percentage is not applied here.
  EXPECT_FLOAT_EQ(toggle->audioSource->volume(), 1);
}

TEST_F(SettingsScreen, ShakeStrengthScalesTheCameraAndTheHitKick) {
  for (int shake : {0, 50, 100}) {
    SCOPED_TRACE(shake);
    // Set before the world is built, so the camera and the popups start with this strength.
    GameSettings::change([&](Settings& s) { s.shake = shake; });
    FightWorld w;
    test::readyFighter(w);
    auto* shaker = w.camera().get<CameraShaker>();
    // Taken before the shake begins, because every offset below is measured from it.
    const Vec3 rest = w.camera().transform.localPosition;
    shaker->Begin_Camera_Shaker(0.2f, 5, 0.1f);
    float widest = 0;
    // The offset changes from frame to frame, so the widest of 30 frames is kept rather than a
    // single sample.
    for (int i = 0; i < 30; ++i) {
      w.frames(1);
      widest = std::max(widest, (w.camera().transform.localPosition - rest).length());
    }
    // The first argument of the shake is its widest offset at full strength. At 50 the camera may
    // move at most 0.2 * 50 / 100 = 0.1 and must move more than 0.03, which proves it is scaled
    // and not switched off. At 0 it may not move at all.
    EXPECT_LE(widest, 0.2f * shake / 100 + 1e-5f);
    if (shake > 0)
      EXPECT_GT(widest, 0.2f * shake / 100 * 0.3f);
    else
      EXPECT_EQ(widest, 0);
    auto* popups = w.engine().find("Hit_Popups")->get<DamagePopups>();
    EXPECT_FLOAT_EQ(popups->kickScale, shake / 100.f);
  }
}

// Remaps from the pause panel of a running fight, so the button has to pick up its new key in the
// same scene, without a reload.
TEST_F(SettingsScreen, ANewKeyPressesItsActionAndTheOldOneNoLonger) {
  FightWorld w;
  test::readyFighter(w);
  // Row 4 is the attack, as the check on the stored keys shows. The waits give the panel a frame
  // to start listening and another to see the key while it is down.
  ASSERT_EQ(w.run("click PauseGame\nwait 1\nclick OpenSettings\nwait 1\nclick ShowPage#2\n"
                  "click RemapKey#4\nwait 1\nkey X down\nwait 1\nkey X up\nwait 1\n"),
            0)
      << w.err();
  auto* panel = w.engine().find("Settings_Canvas")->get<SettingsPanel>();
  EXPECT_FALSE(panel->listening());
  EXPECT_EQ(GameSettings::get().keys[static_cast<std::size_t>(Control::Attack)], "X");
  ASSERT_EQ(w.run("click CloseSettings\nwait 1\nclick ResumeGame\nwait 2\n"), 0) << w.err();
  EXPECT_FALSE(w.shown("Pause_Canvas"));

  EXPECT_EQ(fightButton(w, "Attack").shortcut, "X");
  // The old key is tried first, because once X has started a combo the flag could no longer show
  // that J does nothing.
  ASSERT_EQ(w.run("key J down\nwait 1\nkey J up\nwait 1\n"), 0);
  EXPECT_FALSE(w.player().isAttack_Combo) << "J is free now";
  ASSERT_EQ(w.run("key X down\nwait 1\nkey X up\nwait 1\n"), 0);
  EXPECT_TRUE(w.player().isAttack_Combo);
}

TEST_F(SettingsScreen, AKeyAnotherActionHasIsRefusedAPadButtonSwappedAndSaidSo) {
  FightWorld w;
  menu(w);
  // The key to press and a part of the message expected in the status line.
  struct Case {
    const char* key;
    const char* said;
  } cases[] = {{"K", "K is already Dash"}, {"W", "W is kept for moving"}};
  // K is refused because another action holds it and W because movement does. Both cases run in
  // one world, which works only because a refusal leaves the settings as they were.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(w.run(std::string("click ShowPage#2\nclick RemapKey#4\nwait 1\nkey ") + c.key +
                    " down\nwait 1\nkey " + c.key + " up\nwait 1\n"),
              0)
        << w.err();
    // Compares the whole settings with the defaults, so a refused key may not disturb any other
    // action either.
    EXPECT_TRUE(GameSettings::get() == Settings{}) << "nothing changed";
    const auto status = w.object("Status");
    EXPECT_NE(status["text"].get<std::string>().find(c.said), std::string::npos) << status;
  }
  // The pad has no spare button: one another action has swaps with this one's, and says so.
  ASSERT_EQ(w.run("click RemapPad#4\nwait 1\n"), 0);
  auto* panel = w.engine().find("Settings_Canvas")->get<SettingsPanel>();
  EXPECT_TRUE(panel->listening());
  // The pad button goes straight into the input and is held for one frame so that the listening
  // panel sees it.
  w.engine().input().setKey(SettingsPanel::padKey(PadControl::B), true);
  ASSERT_EQ(w.run("wait 1\n"), 0);
  w.engine().input().setKey(SettingsPanel::padKey(PadControl::B), false);
  EXPECT_EQ(w.object("Status")["text"], "Attack is now on pad B; Dash takes pad A.");
  // Attack had A and Dash had B. The swap leaves both actions with a button, where a plain
  // overwrite would have left Dash without one.
  EXPECT_EQ(GameSettings::get().pads[static_cast<std::size_t>(Control::Attack)], PadControl::B);
  EXPECT_EQ(GameSettings::get().pads[static_cast<std::size_t>(Control::Dash)], PadControl::A);

  // The usual keys and pad buttons come back from one button.
  GameSettings::change([](Settings& s) { remapKey(s, Control::Dash, "Z"); });
  // By now a key (Dash on Z) and two pad buttons differ from the defaults, so one reset has to
  // undo both kinds of change.
  ASSERT_EQ(w.run("click ResetKeys\nwait 1\n"), 0);
  EXPECT_TRUE(GameSettings::get() == Settings{});
}

TEST_F(SettingsScreen, ALayoutEditedInTheEditorMovesTheFightsTouchArea) {
  {
    FightWorld w;
    menu(w);
    ASSERT_EQ(w.run("click ShowPage#1\nclick OpenLayoutEditor\nwait 1\n"
                    "click LayoutLeft\nclick LayoutNext\nclick LayoutBigger\nwait 1\n"),
              0)
        << w.err();
    EXPECT_TRUE(GameSettings::get() == Settings{}) << "nothing until saved";
    ASSERT_EQ(w.run("click SaveLayout\nclick CloseLayout\nwait 1\n"), 0) << w.err();
    EXPECT_TRUE(w.shown("Settings_Canvas")) << "back on the settings";
  }
  FightWorld w;
  test::readyFighter(w);
  const Rect attack = touchArea(w, "Attack");
  EXPECT_FLOAT_EQ(attack.x, 1080 - 20);
  EXPECT_FLOAT_EQ(attack.y, 580);
  const Rect dash = touchArea(w, "Dash");
  EXPECT_FLOAT_EQ(dash.w, 120);
  EXPECT_FLOAT_EQ(dash.x, 940);
  // The press lands where the button is drawn now, and the automation still finds it by name.
  EXPECT_EQ(w.engine().ui().hitTest(attack.centre()), &fightButton(w, "Attack"));
  EXPECT_NE(w.engine().ui().hitTest({1245, 745}), &fightButton(w, "Attack"));
  EXPECT_EQ(test::shownButtons(w).count("Attack_Combo_Player"), 1u);
  // Its icon grew with it.
  const Rect icon = w.engine().find("Dash")->findChild("Icon")->get<UiRect>()->screenRect();
  EXPECT_FLOAT_EQ(icon.w, 120 * 0.6f);
}

TEST_F(SettingsScreen, DraggingAControlInTheEditorMovesItAndItsCornerResizesIt) {
  FightWorld w;
  menu(w);
  ASSERT_EQ(w.run("click ShowPage#1\nclick OpenLayoutEditor\nwait 1\n"), 0) << w.err();
  // Each pointer event below gets a frame of its own, so the editor sees the press, the move and
  // the release as separate steps of one drag.
  Input& in = w.engine().input();
  // Drag the guard button 200 px left and 100 px up.
  in.pushPointer({PointerEvent::Type::Down, 0, {880, 700}});
  w.frames(1);
  in.pushPointer({PointerEvent::Type::Move, 0, {680, 600}});
  w.frames(1);
  in.pushPointer({PointerEvent::Type::Up, 0, {680, 600}});
  w.frames(1);
  // Then pull the corner of the same button out by 40 px.
  in.pushPointer({PointerEvent::Type::Down, 0, {720, 640}});
  w.frames(1);
  in.pushPointer({PointerEvent::Type::Move, 0, {760, 680}});
  w.frames(1);
  in.pushPointer({PointerEvent::Type::Up, 0, {760, 680}});
  w.frames(1);
  ASSERT_EQ(w.run("click SaveLayout\nwait 1\n"), 0);
  // The drag takes Guard from 830, 650 to 630, 550 with its side of 100, so its corner lies at
  // 730, 650 and the press at 720, 640 is near enough to grab it. Pulling by 40 gives a side of
  // 140 while the top left corner stays.
  const Rect g = shownRect(GameSettings::get(), LayoutControl::Guard);
  EXPECT_FLOAT_EQ(g.x, 630);
  EXPECT_FLOAT_EQ(g.y, 550);
  EXPECT_FLOAT_EQ(g.w, 140);
  ASSERT_EQ(w.run("click ResetLayout\nclick SaveLayout\nwait 1\n"), 0);
  EXPECT_TRUE(GameSettings::get() == Settings{});

  // Closing with moves not saved asks once; a second close drops them.
  ASSERT_EQ(w.run("click LayoutLeft\nclick CloseLayout\nwait 1\n"), 0);
  EXPECT_TRUE(w.shown("Layout_Editor"));
  EXPECT_EQ(w.object("Editor_Hint")["text"], "Not saved: close again to drop");
  ASSERT_EQ(w.run("click CloseLayout\nwait 1\n"), 0);
  EXPECT_FALSE(w.shown("Layout_Editor"));
  EXPECT_TRUE(w.shown("Settings_Canvas"));
  EXPECT_TRUE(w.shown("Menu_Canvas")) << "the menu is back under the settings";
  EXPECT_TRUE(GameSettings::get() == Settings{});
}

TEST_F(SettingsScreen, LeftHandedSizeAndOpacitySetInThePausePanelShowWhenTheFightGoesOn) {
  FightWorld w;
  test::readyFighter(w);
  ASSERT_EQ(w.run("click PauseGame\nwait 1\nclick OpenSettings\nclick ShowPage#1\n"
                  "click ToggleLeftHanded\nclick SizeUp\nclick OpacityDown\nclick OpacityDown\n"
                  "click CloseSettings\nclick ResumeGame\nwait 1\n"),
            0)
      << w.err();
  const Rect attack = touchArea(w, "Attack");
  EXPECT_FLOAT_EQ(attack.w, 187);
  Settings right = GameSettings::get();
  right.leftHanded = false;
  const Rect mirror = shownRect(right, LayoutControl::Attack);
  EXPECT_FLOAT_EQ(attack.x, kScreenWidth - mirror.x - mirror.w) << "mirrored to the left";
  EXPECT_GT(touchArea(w, "JoyStick").x, kScreenWidth / 2) << "the stick on the right";
  // The fighters out of the buttons' way (they fade the controls over them).
  w.player().gameObject().setPosition({8, 0, 0});
  if (GameObject* boss = w.gc().boss_Object.get()) boss->setPosition({10, 0, 0});
  w.frames(1);
  const auto* icon = w.engine().find("Attack")->findChild("Icon")->get<Image>();
  EXPECT_NEAR(icon->color.a, 0.8f, 1e-4);
}

TEST_F(SettingsScreen, ReducedFlashesToneDownTheHitFlashes) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced);
    GameSettings::change([&](Settings& s) { s.reducedFlashes = reduced; });
    FightWorld w;
    test::readyFighter(w);
    auto* look = w.player().gameObject().get<Look>();
    // The flash is set to full by hand and given one frame. With the setting on, that frame must
    // already cut it to 0.3 or less; without it, the flash may fade a little but has to stay above
    // 0.5.
    look->flash = 1;
    w.frames(1);
    if (reduced)
      EXPECT_LE(look->flash, 0.3f);
    else
      EXPECT_GT(look->flash, 0.5f);
  }
}

// What the screen says for a row: the text in its level box, or on its button.
std::string showing(FightWorld& w, const SettingRow& row) {
  const std::string parent = row.field.kind == SettingKind::Percent
                                 ? std::string(row.label) + "_Level"
                                 : settingButton(row, 1);
  const nlohmann::json dump = w.objects();
  for (const auto& o : dump["objects"])
    if (o.value("parent", "") == parent && o.contains("text")) return o["text"];
  return "";
}

TEST_F(SettingsScreen, EveryShownRowIsOnItsPageAndItsButtonsChangeIt) {
  FightWorld w;
  menu(w);
  for (const SettingRow& row : kSettingRows) {
    if (!heldAsNumber(row.field.kind) || row.page == SettingsPage::Hidden) continue;
    SCOPED_TRACE(std::string(row.key));
    ASSERT_TRUE(test::press(w, "ShowPage#" + std::to_string(static_cast<int>(row.page))));
    const bool percent = row.field.kind == SettingKind::Percent;
    const int before = row.field.get(GameSettings::get());
    // A percent steps down and back up, or up and back down from the bottom of its range.
    const int way = percent && before > row.range.low ? -1 : 1;
    ASSERT_TRUE(test::press(w, settingButton(row, way)));
    ASSERT_EQ(w.run("wait 1\n"), 0);
    const int after = row.field.get(GameSettings::get());
    EXPECT_EQ(after, percent                    ? before + way * row.range.step
                     : before == row.range.high ? 0
                                                : before + 1);
    EXPECT_EQ(showing(w, row), percent ? std::to_string(after) + "%" : row.caption(after));
    if (percent) {
      ASSERT_TRUE(test::press(w, settingButton(row, -way)));
      EXPECT_EQ(row.field.get(GameSettings::get()), before);
    }
  }
}

TEST_F(SettingsScreen, EveryButtonOfTheScreenAndTheEditorIsThumbSized) {
  FightWorld w;
  menu(w);
  // Runs over the buttons the interface holds at that moment, so it must be called again after
  // each change of page. The shorter side counts for the thumb size, and the right and bottom
  // edges must stay on the screen.
  auto check = [&](const std::string& where) {
    for (const auto& nb : w.engine().ui().buttons()) {
      const Rect r = nb.button->gameObject().get<UiRect>()->screenRect();
      EXPECT_GE(std::min(r.w, r.h), kMinControlPx) << where << ": " << nb.name;
      EXPECT_LE(r.x + r.w, kScreenWidth) << nb.name;
      EXPECT_LE(r.y + r.h, kScreenHeight) << nb.name;
    }
  };
  // Counts up to kPages, so a page added later is checked without touching this test.
  for (int page = 0; page < SettingsPanel::kPages; ++page) {
    ASSERT_TRUE(test::press(w, "ShowPage#" + std::to_string(page)));
    check("page " + std::to_string(page));
  }
  ASSERT_EQ(w.run("click ShowPage#1\nclick OpenLayoutEditor\nwait 1\n"), 0);
  check("editor");
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST_F(SettingsScreen, TheMenuBalancesAreWrittenInTheChosenStyle) {
  FightWorld w;
  w.store().setInt(keys::TOTAL_BALL, 1234567);
  menu(w);
  const auto balls = [&] {
    // The balls' pill is the first "Value" of the menu.
    const nlohmann::json dump = w.objects();
    for (const auto& o : dump["objects"])
      if (o["name"] == "Value" && o.contains("text")) return o["text"].get<std::string>();
    return std::string();
  };
  EXPECT_EQ(balls(), "1234567") << "automatic: as English writes them";
  ASSERT_EQ(w.run("click CycleNumbers\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(balls(), "1234567") << "plain";
  ASSERT_EQ(w.run("click CycleNumbers\nwait 1\n"), 0) << w.err();
  EXPECT_EQ(balls(), "1,234,567");
  ASSERT_EQ(w.run("click CycleNumbers\nclick CycleNumbers\nwait 1\n"), 0);
  EXPECT_EQ(balls(), "1 234 567");
  // A style the player chose stays whatever the language; automatic follows the language.
  GameSettings::change([](Settings& s) { s.language = Language::German; });
  ASSERT_EQ(w.run("wait 1\n"), 0);
  EXPECT_EQ(balls(), "1 234 567");
  GameSettings::change([](Settings& s) { s.numbers = NumberStyle::Automatic; });
  ASSERT_EQ(w.run("wait 1\n"), 0);
  EXPECT_EQ(balls(), "1.234.567");
  GameSettings::change([](Settings& s) { s.language = Language::French; });
  ASSERT_EQ(w.run("wait 1\n"), 0);
  EXPECT_EQ(balls(), "1 234 567");
}

}  // namespace
}  // namespace sky
