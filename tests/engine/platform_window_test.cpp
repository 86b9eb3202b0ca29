// The windowed platform on SDL's dummy video and audio drivers: events into the engine's
// input, the window's screenshot, and sound sources on mixer channels.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "engine/audio/Synth.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SoundMixer.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {
namespace {

SoundBank testSounds() {
  SoundBank bank;
  SoundDesc blip;
  blip.name = "blip";
  blip.duration = 0.3f;
  bank.add(blip);
  MusicDesc tune;
  tune.name = "tune";
  tune.voices = {"C4 E4 G4 -"};
  tune.waves = {Wave::Square};
  tune.volumes = {0.5f};
  bank.add(tune);
  return bank;
}

class Windowed : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform = createSdlPlatform(PlatformOptions{false, false, false, "test", ""}, sounds, error);
    if (!platform) GTEST_SKIP() << "no window here: " << error;
    window = SDL_GetWindowFromID(1);
    for (Uint32 id = 1; !window && id < 16; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    platform->pollEvents(engine);  // start-up events (pads added, window shown)
  }

  void push(SDL_Event e) {
    if (window) e.key.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  }
  static SDL_Event key(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0, Uint16 mod = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    return e;
  }
  SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }

  SoundBank sounds = testSounds();
  MemoryStore store;
  Engine engine{EngineConfig{1, &store, ""}};
  std::unique_ptr<Platform> platform;
  SDL_Window* window = nullptr;
};

TEST_F(Windowed, KeysArriveByNameAndRepeatsAreIgnored) {
  push(key(SDL_KEYDOWN, SDL_SCANCODE_J));
  push(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
  push(key(SDL_KEYDOWN, SDL_SCANCODE_F1));  // a key the game has no name for
  ASSERT_TRUE(platform->pollEvents(engine));
  EXPECT_TRUE(engine.input().keyHeld("J"));
  EXPECT_TRUE(engine.input().keyPressedThisFrame("Left"));
  engine.input().endFrame();
  push(key(SDL_KEYDOWN, SDL_SCANCODE_J, 1));  // held down: the system repeats it
  push(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
  platform->pollEvents(engine);
  EXPECT_FALSE(engine.input().keyPressedThisFrame("J"));
  EXPECT_TRUE(engine.input().keyHeld("J"));
  EXPECT_TRUE(engine.input().keyReleasedThisFrame("Left"));
  EXPECT_FALSE(engine.input().keyHeld("Left"));
}

TEST_F(Windowed, AltEnterTogglesFullscreenInsteadOfPressingReturn) {
  const bool before = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  push(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, 0, KMOD_LALT));
  platform->pollEvents(engine);
  EXPECT_FALSE(engine.input().keyHeld("Return"));
  EXPECT_NE((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0, before);
}

TEST_F(Windowed, MouseArrivesInLogicalCoordinatesThroughTheLetterbox) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  const Letterbox box = fitLetterbox(static_cast<float>(ww), static_cast<float>(wh));
  // The picture's centre and its top-left corner, wherever the window puts them.
  push(mouse(SDL_MOUSEBUTTONDOWN, ww / 2, wh / 2));
  push(mouse(SDL_MOUSEBUTTONUP, static_cast<int>(std::ceil(box.x)),
             static_cast<int>(std::ceil(box.y))));
  platform->pollEvents(engine);
  const auto events = engine.input().takePointerEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
  EXPECT_EQ(events[0].id, -1);
  EXPECT_NEAR(events[0].at.x, 640, 2);
  EXPECT_NEAR(events[0].at.y, 384, 2);
  EXPECT_EQ(events[1].type, PointerEvent::Type::Up);
  EXPECT_NEAR(events[1].at.x, 0, 2);
  EXPECT_NEAR(events[1].at.y, 0, 2);
}

TEST_F(Windowed, FingersGetSmallIdsAndNeverBecomeClicks) {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  };
  finger(SDL_FINGERDOWN, 912345, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 912345, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);  // takes the freed number
  platform->pollEvents(engine);
  const auto events = engine.input().takePointerEvents();
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].id, 0);
  EXPECT_EQ(events[1].id, 1);
  EXPECT_EQ(events[2].id, 0);
  EXPECT_EQ(events[3].id, 0);
  EXPECT_NEAR(events[0].at.x, 640, 2);
  EXPECT_NEAR(events[0].at.y, 384, 2);
  const Letterbox box = fitLetterbox(static_cast<float>(ww), static_cast<float>(wh));
  EXPECT_NEAR(events[1].at.y, (wh * 0.25f - box.y) / box.scale, 2);
  for (const auto& e : events) EXPECT_GE(e.id, 0);  // no mouse (-1) copies of the touches
}

TEST_F(Windowed, QuitEndsTheLoop) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_FALSE(platform->pollEvents(engine));
}

TEST_F(Windowed, ScreenshotIsTheShownFrameAtLogicalSize) {
  auto& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  canvas.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  auto& panel = engine.create("Panel", &canvas);
  panel.add<UiRect>(Rect{100, 100, 300, 200});
  panel.add<Image>().color = Color::rgb(255, 0, 0);
  platform->render(engine);
  // Changed after the frame was shown: the screenshot still shows what the player saw.
  panel.get<Image>()->color = Color::rgb(0, 0, 255);
  const auto path = (std::filesystem::temp_directory_path() /
                     ("skyclash_window_shot_" + std::to_string(::getpid()) + ".png"))
                        .string();
  ASSERT_TRUE(platform->screenshot(engine, path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  EXPECT_EQ(argb->w, 1280);
  EXPECT_EQ(argb->h, 768);
  const auto* row = reinterpret_cast<const std::uint32_t*>(
      static_cast<std::uint8_t*>(argb->pixels) + 200 * argb->pitch);
  EXPECT_EQ(row[250] & 0xffffff, 0xff0000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  std::filesystem::remove(path);
}

// A red screen in a window wider than 5:3: black bars left and right, red in between; and
// after the render device loses its textures, the next frame draws them all again.
TEST_F(Windowed, PictureIsLetterboxedAndSurvivesADeviceReset) {
  auto& canvas = engine.create("Canvas");
  canvas.add<Canvas>();
  canvas.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  auto& panel = engine.create("Panel", &canvas);
  panel.add<UiRect>(Rect{0, 0, kScreenWidth, kScreenHeight});
  panel.add<Image>().color = Color::rgb(255, 0, 0);
  SDL_SetWindowSize(window, 1000, 400);
  platform->pollEvents(engine);
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  ASSERT_NE(renderer, nullptr);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  const Letterbox box = fitLetterbox(static_cast<float>(ow), static_cast<float>(oh));
  ASSERT_GT(box.x, 10);  // wide window: bars at the sides
  auto pixelAt = [&](int x, int y) {
    std::uint32_t p = 0;
    const SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return p & 0xffffff;
  };
  for (int round = 0; round < 2; ++round) {
    platform->render(engine);
    EXPECT_EQ(pixelAt(static_cast<int>(box.x / 2), oh / 2), 0x000000u) << "round " << round;
    EXPECT_EQ(pixelAt(ow / 2, oh / 2), 0xff0000u) << "round " << round;
    EXPECT_EQ(pixelAt(ow - static_cast<int>(box.x / 2), oh / 2), 0x000000u) << "round " << round;
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    platform->pollEvents(engine);
  }
}

TEST_F(Windowed, LosingFocusLetsGoOfTheMouseAndTellsTheGame) {
  std::vector<bool> told;
  platform->onFocusChanged = [&](bool focused) { told.push_back(focused); };
  push(mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  platform->pollEvents(engine);
  engine.input().takePointerEvents();
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  e.window.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
  platform->pollEvents(engine);
  const auto events = engine.input().takePointerEvents();
  ASSERT_EQ(events.size(), 1u);  // the press ends, so no button stays held down
  EXPECT_EQ(events[0].type, PointerEvent::Type::Up);
  EXPECT_EQ(told, std::vector<bool>{false});
}

// A game pad (SDL's virtual one): buttons press the fight keys, the stick moves with a dead
// zone, a trigger holds charge, and pulling the pad out lets go of everything.
TEST_F(Windowed, GamePadPressesTheFightKeysAndLetsGoWhenPulledOut) {
  // The dummy video driver's window never gets focus, and SDL drops pad input without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "test pad";
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  if (index < 0 || !SDL_IsGameController(index))
    GTEST_SKIP() << "no virtual pads: " << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  // The game's scheme, in part: attack, guard and charge.
  platform->setPadBindings(
      {{PadControl::A, "J"}, {PadControl::LeftShoulder, "L"}, {PadControl::RightTrigger, "Space"}});
  platform->pollEvents(engine);  // the pad is added and opened

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 3000);  // inside the dead zone
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickUpdate();
  platform->pollEvents(engine);
  Input& in = engine.input();
  EXPECT_TRUE(in.keyHeld("J"));
  EXPECT_TRUE(in.keyHeld("L"));
  EXPECT_TRUE(in.keyHeld("Space"));
  EXPECT_FALSE(in.keyHeld("Return"));
  EXPECT_NEAR(in.axis("Horizontal"), 1, 1e-3);
  EXPECT_EQ(in.axis("Vertical"), 0);

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
  SDL_JoystickUpdate();
  platform->pollEvents(engine);
  EXPECT_FALSE(in.keyHeld("J"));
  EXPECT_TRUE(in.keyHeld("L"));

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  platform->pollEvents(engine);
  EXPECT_FALSE(in.keyHeld("L"));
  EXPECT_FALSE(in.keyHeld("Space"));
  EXPECT_EQ(in.axis("Horizontal"), 0);
}

TEST_F(Windowed, SourcesPlayOnTheirOwnChannels) {
  auto* audio = dynamic_cast<SdlAudio*>(platform->audio());
  if (!audio) GTEST_SKIP() << "no sound device here";
  // A looping tune asked for while it may still be in the making starts once it is made.
  audio->play(5, "tune", 1, true);
  audio->waitForAll();
  EXPECT_EQ(audio->clipsPending(), 0u);
  EXPECT_GE(audio->channelOf(5), 0);
  audio->stop(5);
  EXPECT_TRUE(audio->hasClip("blip"));
  EXPECT_TRUE(audio->hasClip("tune"));
  audio->play(1, "blip", 1, false);
  audio->play(2, "tune", 0.5f, false);
  const int a = audio->channelOf(1), b = audio->channelOf(2);
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  EXPECT_NE(a, b);
  audio->play(1, "blip", 1, false);  // playing again keeps the source's channel
  EXPECT_EQ(audio->channelOf(1), a);
  audio->setVolume(2, 0.1f);
  EXPECT_NEAR(audio->volumeOf(2), 0.1f, 1e-3);
  EXPECT_NEAR(audio->volumeOf(1), 1, 1e-3);  // the other source's channel keeps its own
  audio->stop(1);
  EXPECT_EQ(audio->channelOf(1), -1);
  audio->play(3, "no such sound", 1, false);
  EXPECT_EQ(audio->channelOf(3), -1);
  for (std::uint64_t id = 10; id < 80; ++id)
    audio->play(id, "tune", 1, true);  // more than the first channels
  EXPECT_GE(audio->channelOf(79), 0);
}

// With every channel busy (128 at most) a new source takes over an effect's channel, never a
// tune's.
TEST_F(Windowed, ABusyMixerTakesOverAnEffectNotATune) {
  auto* audio = dynamic_cast<SdlAudio*>(platform->audio());
  if (!audio) GTEST_SKIP() << "no sound device here";
  audio->waitForAll();
  audio->play(1000, "blip", 1, true);  // a looping effect: busy until stopped
  const int effect = audio->channelOf(1000);
  std::set<int> used{effect};
  for (std::uint64_t id = 1; id < 128; ++id) {
    audio->play(id, "tune", 1, false);  // tunes loop even when asked for once
    used.insert(audio->channelOf(id));
  }
  EXPECT_EQ(used.size(), 128u);
  EXPECT_EQ(*used.begin(), 0);
  EXPECT_EQ(*used.rbegin(), 127);
  audio->play(2000, "blip", 1, false);
  EXPECT_EQ(audio->channelOf(2000), effect);
  EXPECT_EQ(audio->channelOf(1000), -1);
  for (std::uint64_t id = 1; id < 128; ++id) EXPECT_GE(audio->channelOf(id), 0) << id;
}

// The clips asked for first are there when the sound opens; the others come later, and a game
// that quits while many are still waiting to be made neither hangs nor touches freed clips.
// The first clips come without waiting for the rest, and the rest wait for the first screen.
TEST(Platform, FirstClipsComeFirstAndQuittingEarlyIsSafe) {
  SoundBank bank = testSounds();
  for (int i = 0; i < 40; ++i) {
    SoundDesc slow;
    slow.name = "slow" + std::to_string(i);
    slow.duration = 3;
    slow.freqEnd = 880;  // a sweep: the slowest kind to make
    bank.add(slow);
  }
  std::string why;
  for (int round = 0; round < 3; ++round) {
    auto audio = SdlAudio::open(bank, {"tune", "blip"}, why);
    if (!audio) GTEST_SKIP() << why;
    for (int i = 0; i < 1000 && !(audio->hasClip("tune") && audio->hasClip("blip")); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      audio->pump();
    }
    EXPECT_TRUE(audio->hasClip("tune"));
    EXPECT_TRUE(audio->hasClip("blip"));
    EXPECT_FALSE(audio->hasClip("slow0"));  // not begun: the first screen is not up
    if (round == 1) audio->makeTheRest();
    audio->play(1, "slow39", 1, true);  // may wait for its clip; goes with the audio
    if (round == 2) {
      audio->waitForAll();
      EXPECT_EQ(audio->clipsPending(), 0u);
      EXPECT_TRUE(audio->hasClip("slow39"));
    }
  }
}

// A tune is made only when asked for, kept while a channel plays it however long, let go once
// none has for a while (its screen is gone), and made again, from the start, when asked for
// again; effects stay.
TEST(Platform, ATuneIsMadeWhenAskedForAndLetGoOnceNothingPlaysIt) {
  SoundBank bank = testSounds();
  MusicDesc other;
  other.name = "other";
  other.voices = {"A3 - C4 -"};
  other.waves = {Wave::Triangle};
  other.volumes = {0.5f};
  bank.add(other);
  std::string why;
  auto audio = SdlAudio::open(bank, {"blip"}, why);
  if (!audio) GTEST_SKIP() << why;
  audio->makeTheRest();
  auto pumpUntil = [&](auto done) {
    for (int i = 0; i < 2000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      audio->pump();
    }
    return done();
  };
  ASSERT_TRUE(pumpUntil([&] { return audio->hasClip("blip"); }));
  EXPECT_FALSE(audio->hasClip("tune"));  // nobody asked for it yet
  EXPECT_FALSE(audio->hasClip("other"));

  audio->play(1, "tune", 1, true);  // waits for its clip, then plays
  ASSERT_TRUE(pumpUntil([&] { return audio->channelOf(1) >= 0; }));
  for (int i = 0; i < 3 * SdlAudio::kTuneKeepPumps; ++i) audio->pump();
  EXPECT_TRUE(audio->hasClip("tune"));  // playing all along

  audio->stop(1);  // the screen went
  audio->play(2, "other", 1, true);
  ASSERT_TRUE(pumpUntil([&] { return audio->channelOf(2) >= 0; }));
  for (int i = 0; i < 2 * SdlAudio::kTuneKeepPumps; ++i) audio->pump();
  EXPECT_FALSE(audio->hasClip("tune"));
  EXPECT_TRUE(audio->hasClip("other"));
  EXPECT_TRUE(audio->hasClip("blip"));

  audio->play(3, "tune", 0.5f, false);  // back on the first screen: made again
  ASSERT_TRUE(pumpUntil([&] { return audio->channelOf(3) >= 0; }));
  EXPECT_TRUE(audio->hasClip("tune"));
  EXPECT_NEAR(audio->volumeOf(3), 0.5f, 1e-3);
  audio->waitForAll();  // every clip, the tunes too
  EXPECT_EQ(audio->clipsPending(), 0u);
}

TEST(Platform, MutedOrHeadlessHasNoSound) {
  SoundBank bank = testSounds();
  std::string error;
  for (const PlatformOptions& o : {PlatformOptions{true, false, false, "t", ""},
                                   PlatformOptions{false, false, true, "t", ""}}) {
    auto p = createSdlPlatform(o, bank, error);
    if (!p) continue;  // no window on this machine: the headless one still ran
    EXPECT_EQ(p->audio(), nullptr) << "headless " << o.headless << " mute " << o.mute;
  }
}

// SDL's disk driver writes what the device is given to a file: there the mixed sound can be
// read back, and a device that does not open can be had on purpose.
class DiskSound : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "the sound is already open in this process";
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"})
      if (const char* v = std::getenv(name)) saved_[name] = v;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override {
    for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE"}) {
      if (auto it = saved_.find(name); it != saved_.end())
        setenv(name, it->second.c_str(), 1);
      else
        unsetenv(name);
    }
    std::filesystem::remove(file_);
  }
  std::vector<std::int16_t> written() const {
    std::vector<std::int16_t> out(std::filesystem::file_size(file_) / sizeof(std::int16_t));
    std::FILE* f = std::fopen(file_.c_str(), "rb");
    if (!f) return {};
    out.resize(std::fread(out.data(), sizeof(std::int16_t), out.size(), f));
    std::fclose(f);
    return out;
  }

  const std::string file_ = (std::filesystem::temp_directory_path() /
                             ("skyclash_sound_" + std::to_string(getpid()) + ".raw"))
                                .string();
  std::map<std::string, std::string> saved_;
};

TEST_F(DiskSound, TheDeviceGetsTheClipsSamplesAsTheyAre) {
  SoundBank bank = testSounds();
  const std::vector<std::int16_t> tune = synthesize(*bank.music("tune"));
  constexpr std::size_t kCompared = 8192;
  ASSERT_GT(tune.size(), kCompared);
  std::string why;
  {
    auto audio = SdlAudio::open(bank, {"tune"}, why);
    ASSERT_TRUE(audio) << why;
    audio->waitForAll();
    audio->play(1, "tune", 1, false);  // the only voice, at full volume
    // The driver writes in real time, a buffer at a time; enough for the start of the tune.
    for (int i = 0; i < 1000 && std::filesystem::file_size(file_) < 6 * 2048 + 2 * kCompared; ++i)
      SDL_Delay(10);
  }  // closes the device, which finishes the file
  const std::vector<std::int16_t> out = written();
  // The voice starts at the beginning of a buffer, after a few silent ones.
  const auto nonzero = [](std::int16_t v) { return v != 0; };
  const auto first = std::find_if(out.begin(), out.end(), nonzero);
  ASSERT_NE(first, out.end()) << "nothing but silence in " << out.size() << " samples";
  const auto quietStart = std::find_if(tune.begin(), tune.end(), nonzero) - tune.begin();
  ASSERT_GE(first - out.begin(), quietStart);
  const auto start = static_cast<std::size_t>(first - out.begin() - quietStart);
  ASSERT_GE(out.size(), start + kCompared);
  EXPECT_TRUE(std::equal(tune.begin(), tune.begin() + kCompared, out.begin() + start))
      << "the tune starts at sample " << start;
}

TEST_F(DiskSound, ADeviceThatDoesNotOpenSaysWhy) {
  struct Case {
    const char* driver;
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {"disk", "/no/such/folder/sound.raw", "no sound: the sound device did not open ("},
      {"no-such-driver", "", "no sound: "},
  };
  SoundBank bank = testSounds();
  for (const Case& c : cases) {
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    setenv("SDL_DISKAUDIOFILE", c.file, 1);
    std::string why;
    EXPECT_EQ(SdlAudio::open(bank, {"tune"}, why), nullptr) << c.driver;
    EXPECT_EQ(why.rfind(c.says, 0), 0u) << why;
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO)) << c.driver << ": the audio was left started";
  }
}

}  // namespace
}  // namespace sky

namespace sky {
namespace {

TEST(SdlFiles, ReadsDataFilesWholeAndSaysWhenOneIsMissing) {
  const auto text = readFileWithSdl(std::string(SKY_ASSET_DIR) + "/config/links.json");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, *readPlainFile(std::string(SKY_ASSET_DIR) + "/config/links.json"));
  EXPECT_FALSE(readFileWithSdl(std::string(SKY_ASSET_DIR) + "/no/such/file.json"));
}

}  // namespace
}  // namespace sky

// The mixer itself, without a device: what the audio thread writes into SDL's buffer.
namespace sky {
namespace {

using Samples = std::vector<std::int16_t>;

Samples mixed(SoundMixer& mixer, std::size_t frames) {
  Samples out(frames, 1234);  // the mixer writes every sample, silence too
  mixer.mix(out);
  return out;
}

TEST(SoundMixer, SumsVoicesAtTheirVolumesAndHoldsTheSumTo16Bits) {
  struct Voice {
    Samples clip;
    float volume;
  };
  struct Case {
    const char* what;
    std::vector<Voice> voices;
    Samples expected;
  };
  const Case cases[] = {
      {"one voice, full volume", {{{100, -200, 32767, -32768}, 1}}, {100, -200, 32767, -32768}},
      {"two voices add", {{{100, 200, -300}, 1}, {{10, -20, 30}, 1}}, {110, 180, -270}},
      {"half and quarter volume", {{{1000, -1000}, 0.5f}, {{400, 400}, 0.25f}}, {600, -400}},
      {"volume outside 0..1", {{{1000, 1000}, 3}, {{500, 500}, -1}}, {1000, 1000}},
      {"loud sums clamp, not wrap",
       {{{30000, -30000, 20000}, 1}, {{30000, -30000, 20000}, 1}, {{30000, -30000, -5000}, 1}},
       {32767, -32768, 32767}},
      {"no voices playing", {}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SoundMixer mixer(4);
    for (std::size_t v = 0; v < c.voices.size(); ++v)
      mixer.start(v, c.voices[v].clip, c.voices[v].volume, false);
    EXPECT_EQ(mixed(mixer, c.expected.size()), c.expected) << c.what;
  }
}

TEST(SoundMixer, VolumeLevels) {
  const std::pair<float, int> cases[] = {
      {0, 0},
      {0.5f, SoundMixer::kFullVolume / 2},
      {1, SoundMixer::kFullVolume},
      {0.1f, 410},
      {-0.5f, 0},
      {7, SoundMixer::kFullVolume},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& [volume, level] : cases) EXPECT_EQ(SoundMixer::level(volume), level) << volume;
}

TEST(SoundMixer, AOneShotEndsAndALoopWrapsAcrossBuffers) {
  const Samples shot = {1, 2, 3};
  SoundMixer mixer(2);
  mixer.start(0, shot, 1, false);
  EXPECT_EQ(mixed(mixer, 5), (Samples{1, 2, 3, 0, 0}));
  EXPECT_FALSE(mixer.playing(0));
  EXPECT_EQ(mixed(mixer, 3), (Samples{0, 0, 0}));

  // A loop of an odd length over many buffers, some longer than the mixer's inner step.
  Samples loop(7);
  for (std::size_t i = 0; i < loop.size(); ++i) loop[i] = static_cast<std::int16_t>(100 * i + 1);
  mixer.start(1, loop, 1, true);
  std::size_t at = 0;
  for (std::size_t frames : {3u, 4u, 600u, 1u, 1024u}) {
    const Samples out = mixed(mixer, frames);
    for (std::size_t i = 0; i < frames; ++i, ++at)
      ASSERT_EQ(out[i], loop[at % loop.size()]) << "frame " << at;
  }
  EXPECT_TRUE(mixer.playing(1));

  // Starting a voice again begins its clip anew; a one-shot exactly as long as the buffer ends.
  mixer.start(1, shot, 1, false);
  EXPECT_EQ(mixed(mixer, 3), shot);
  EXPECT_FALSE(mixer.playing(1));
}

TEST(SoundMixer, StoppedVoicesAreSilentAndTurnedDownOnesKeepTheirPlace) {
  const Samples a = {10, 20, 30, 40, 50, 60}, b = {1, 1, 1, 1, 1, 1};
  SoundMixer mixer(2);
  mixer.start(0, a, 1, true);
  mixer.start(1, b, 1, true);
  EXPECT_EQ(mixed(mixer, 2), (Samples{11, 21}));
  mixer.setVolume(0, 0);
  EXPECT_EQ(mixed(mixer, 2), (Samples{1, 1}));
  mixer.setVolume(0, 1);
  EXPECT_EQ(mixer.volumeOf(0), SoundMixer::kFullVolume);
  EXPECT_EQ(mixed(mixer, 2), (Samples{51, 61}));  // time went on while it was silent
  mixer.stop(1);
  EXPECT_FALSE(mixer.playing(1));
  EXPECT_EQ(mixed(mixer, 2), (Samples{10, 20}));
  mixer.stop(0);
  EXPECT_EQ(mixed(mixer, 4), (Samples{0, 0, 0, 0}));

  // Growing adds silent voices and leaves the playing ones where they were.
  mixer.start(1, a, 1, false);
  EXPECT_EQ(mixed(mixer, 1), (Samples{10}));
  mixer.grow(40);
  mixer.grow(3);  // never shrinks
  EXPECT_EQ(mixer.voices(), 40u);
  mixer.start(39, b, 0.5f, false);
  EXPECT_EQ(mixed(mixer, 2), (Samples{20, 30}));  // 1 at half volume rounds down to nothing
}

}  // namespace
}  // namespace sky
