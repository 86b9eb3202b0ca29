// Presses on the interface: names, pointers, key shortcuts and the stick.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/UiSystem.hpp"

namespace sky {
namespace {

// Drives the interface as a player would and reads back which script methods ran. The fixture
// gives each test its own store, engine and Panel; its button helper binds a new Button to that
// Panel, whose list then shows the calls in order. Pointer events and shortcut keys are acted on
// in engine.frame(), so a test runs a frame before it checks them, while click works at once.
// Reborn serves the one test about a binding that outlives its target.
class Panel : public Script {
  SKY_SCRIPT(Panel)
 public:
  // Kept in call order with the argument joined on, so Claim(4) is recorded as "Claim4" while its
  // button is named "Claim#4".
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void Claim(int n) { calls.push_back("Claim" + std::to_string(n)); }
  void Down() { calls.push_back("Down"); }
  void Up() { calls.push_back("Up"); }
};

const MethodTable& Panel::methodTable() {
  // Binding goes by these strings, so a method left out of the table cannot be bound, even though
  // the class has it.
  static const MethodTable t = Methods<Panel>("Panel")
                                   .add("Open", &Panel::Open)
                                   .add("Claim", &Panel::Claim)
                                   .add("Down", &Panel::Down)
                                   .add("Up", &Panel::Up)
                                   .build();
  return t;
}

// A script whose objects always live at one address: the allocator hands the freed place to the
// next one at once, as a real allocator may (the sanitizers would otherwise hold it back).
class Reborn : public Script {
  SKY_SCRIPT(Reborn)
 public:
  // Static, so a call through a stale binding is counted whichever object it lands on.
  static inline int calls = 0;
  void Open() { ++calls; }
  // Returns the same storage each time and keeps no record of its use, so no two Reborn objects
  // may be alive at once.
  static void* operator new(std::size_t size) {
    EXPECT_LE(size, sizeof(place));
    return place;
  }
  static void operator delete(void*) {}

 private:
  // A plain byte array promises no more than byte alignment, while operator new has to return
  // storage fit for the object built in it.
  alignas(std::max_align_t) static inline unsigned char place[512];
};

const MethodTable& Reborn::methodTable() {
  static const MethodTable t = Methods<Reborn>("Reborn").add("Open", &Reborn::Open).build();
  return t;
}

struct Ui : ::testing::Test {
  MemoryStore store;
  // Holds the address of store, so it must be declared after it: members are destroyed in reverse
  // order, and the store then outlives the engine.
  Engine engine{{1, &store, SKY_ASSET_DIR}};
  Panel* panel = nullptr;
  void SetUp() override { panel = &engine.create("panel").add<Panel>(); }
  // The result of bind is dropped here, so a wrong method name still yields a button, only one
  // with nothing in onClick.
  Button& button(const std::string& name, Rect r, const char* method, MethodArg arg = {}) {
    auto& o = engine.create(name);
    o.add<UiRect>(r);
    auto& b = o.add<Button>();
    b.bind(*panel, method, arg);
    return b;
  }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& nb : engine.ui().buttons()) out.push_back(nb.name);
    return out;
  }
};

TEST_F(Ui, ButtonsAreNamedByTheirOperationArgumentAndOrder) {
  button("a", {0, 0, 10, 10}, "Open");
  button("b", {0, 0, 10, 10}, "Claim", MethodArg::of(3));
  button("c", {0, 0, 10, 10}, "Claim", MethodArg::of(4));
  button("d", {0, 0, 10, 10}, "Open");
  auto& hidden = button("e", {0, 0, 10, 10}, "Open");
  // An inactive button is left out of the list; shown, it would be a third "Open".
  hidden.gameObject().setActive(false);
  // The argument makes the name where there is one. The two plain Open buttons would clash, so
  // they are numbered in the order they were made: a is #1 and d is #2.
  EXPECT_EQ(names(), (std::vector<std::string>{"Open#1", "Claim#3", "Claim#4", "Open#2"}));
  EXPECT_TRUE(engine.ui().click("Claim#4"));
  EXPECT_FALSE(engine.ui().click("Open")) << "a shared name always carries its number";
  EXPECT_FALSE(engine.ui().click("Claim#9"));
  EXPECT_EQ(panel->calls, std::vector<std::string>{"Claim4"});
  EXPECT_FALSE(button("f", {}, "NoSuchOperation").onClick.size());
  EXPECT_TRUE(engine.log().contains("NoSuchOperation"));
}

TEST_F(Ui, ABindingWhoseTargetWentNeverCallsANewScriptAtTheSameAddress) {
  auto& first = engine.create("first").add<Reborn>();
  auto& o = engine.create("button");
  auto& b = o.add<Button>();
  ASSERT_TRUE(b.bind(first, "Open"));
  engine.destroy(first.gameObject());
  // destroy leaves the object in the engine until the frame ends, so this frame is what frees the
  // place for the second script. From here on first may be compared by address but not used.
  engine.frame();
  auto& second = engine.create("second").add<Reborn>();
  ASSERT_EQ(static_cast<Script*>(&second), static_cast<Script*>(&first)) << "the place is reused";
  Reborn::calls = 0;
  // True means that a shown button of that name was pressed, not that a method ran.
  EXPECT_TRUE(engine.ui().click("Open"));
  EXPECT_EQ(Reborn::calls, 0) << "the button was bound to the first script, not the second";
  // The counterpart: the same button reaches the script once it is bound to it, so the zero above
  // is due to the lost target alone.
  ASSERT_TRUE(b.bind(second, "Open"));
  engine.ui().click("Open");
  EXPECT_EQ(Reborn::calls, 1);
}

TEST_F(Ui, PointerClicksTheTopmostButtonOnlyWhenReleasedOverIt) {
  button("under", {0, 0, 100, 100}, "Open");
  auto& over = button("over", {50, 50, 100, 100}, "Claim", MethodArg::of(1));
  // The point 60,60 lies in both buttons, since under spans 0 to 100 and over spans 50 to 150; the
  // later one is on top and takes the click.
  engine.input().pushPointer({PointerEvent::Type::Down, -1, {60, 60}});
  engine.input().pushPointer({PointerEvent::Type::Up, -1, {60, 60}});
  engine.frame();
  EXPECT_EQ(panel->calls, std::vector<std::string>{"Claim1"});
  // Dragged off before letting go: no click.
  engine.input().pushPointer({PointerEvent::Type::Down, 3, {60, 60}});
  engine.input().pushPointer({PointerEvent::Type::Up, 3, {400, 400}});
  engine.frame();
  EXPECT_EQ(panel->calls.size(), 1u);
  over.interactable = false;
  engine.input().pushPointer({PointerEvent::Type::Down, -1, {60, 60}});
  engine.input().pushPointer({PointerEvent::Type::Up, -1, {60, 60}});
  engine.frame();
  EXPECT_EQ(panel->calls.back(), "Open") << "a locked button lets the press through";
}

TEST_F(Ui, ShortcutKeysPressAndHoldTheirButton) {
  auto& guard = button("guard", {0, 0, 10, 10}, "Open");
  guard.bindDown(*panel, "Down");
  guard.bindUp(*panel, "Up");
  guard.shortcut = "L";
  engine.input().setKey("L", true);
  engine.frame();
  engine.frame();  // held: nothing more
  engine.input().setKey("L", false);
  engine.frame();
  // The order matters as well: the press handler, then the click, then the release handler, each
  // once although the key was held for two frames.
  EXPECT_EQ(panel->calls, (std::vector<std::string>{"Down", "Open", "Up"}));
}

TEST_F(Ui, StickReadsDragWithADeadZoneAndReportsItsPress) {
  auto& area = engine.create("stick");
  area.add<UiRect>(Rect{0, 300, 600, 468});
  auto& stick = area.add<VirtualJoystick>();
  stick.radius = 100;
  stick.bindPress(*panel, "Down");
  Input& in = engine.input();
  in.pushPointer({PointerEvent::Type::Down, 0, {200, 500}});
  // Ten units from the press point is a tenth of the radius, little enough to read as zero.
  in.pushPointer({PointerEvent::Type::Move, 0, {210, 500}});  // inside the dead zone
  engine.frame();
  EXPECT_EQ(panel->calls, std::vector<std::string>{"Down"});
  EXPECT_EQ(in.axis("Horizontal"), 0.f);
  // From the press at 200,500 this is 200 right and 100 up, as y grows downward. That is beyond
  // the radius of 100; cut to length one, the direction is about 0.89 and 0.45, above both limits
  // below.
  in.pushPointer({PointerEvent::Type::Move, 0, {400, 400}});  // far right and up: clamped
  engine.frame();
  EXPECT_GT(in.axis("Horizontal"), 0.8f);
  EXPECT_GT(in.axis("Vertical"), 0.3f);
  in.pushPointer({PointerEvent::Type::Up, 0, {400, 400}});
  engine.frame();
  EXPECT_EQ(in.axis("Horizontal"), 0.f);
  // No frame is run before the next check, because axis reads the key's state directly.
  in.setKey("Left", true);
  EXPECT_EQ(in.axis("Horizontal"), -1.f) << "keys steer when the stick is centred";
  // The area spans x from 0 to 600, so 900 misses it although y is within its range.
  in.pushPointer({PointerEvent::Type::Down, 1, {900, 500}});  // outside its area
  engine.frame();
  EXPECT_FALSE(stick.held());
}

}  // namespace
}  // namespace sky
