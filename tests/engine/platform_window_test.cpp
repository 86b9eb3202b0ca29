// The windowed platform on SDL's dummy video and audio drivers: events into the engine's
// input, the window's screenshot, and sound sources on mixer channels.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/Synth.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/platform/sdl/SdlAudio.hpp"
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
    platform = createSdlPlatform(PlatformOptions{false, false, false, "test"}, sounds, error);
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
  EXPECT_EQ(Mix_Volume(b, -1), static_cast<int>(std::lround(0.1f * MIX_MAX_VOLUME)));
  audio->stop(1);
  EXPECT_EQ(audio->channelOf(1), -1);
  audio->play(3, "no such sound", 1, false);
  EXPECT_EQ(audio->channelOf(3), -1);
  for (std::uint64_t id = 10; id < 80; ++id)
    audio->play(id, "tune", 1, true);  // more than the first channels
  EXPECT_GE(audio->channelOf(79), 0);
}

// The clips asked for first are there when the sound opens; the others come later, and a game
// that quits while many are still waiting to be made neither hangs nor touches freed clips.
TEST(Platform, FirstClipsAreReadyAndQuittingEarlyIsSafe) {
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
    EXPECT_TRUE(audio->hasClip("tune"));
    EXPECT_TRUE(audio->hasClip("blip"));
    audio->play(1, "slow39", 1, true);  // may wait for its clip; goes with the audio
    if (round == 2) {
      audio->waitForAll();
      EXPECT_EQ(audio->clipsPending(), 0u);
      EXPECT_TRUE(audio->hasClip("slow39"));
    }
  }
}

TEST(Platform, MutedOrHeadlessHasNoSound) {
  SoundBank bank = testSounds();
  std::string error;
  for (const PlatformOptions& o :
       {PlatformOptions{true, false, false, "t"}, PlatformOptions{false, false, true, "t"}}) {
    auto p = createSdlPlatform(o, bank, error);
    if (!p) continue;  // no window on this machine: the headless one still ran
    EXPECT_EQ(p->audio(), nullptr) << "headless " << o.headless << " mute " << o.mute;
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
