// Every resource the game can ask for loads, and every animation event names an operation that
// the scripts on its object declare.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/resources/Resources.hpp"
#include "support/SceneHarness.hpp"

namespace sky {
namespace {

TEST(GameData, EveryAnimationSetLoadsAndEveryEventResolves) {
  test::SceneHarness h;
  Resources& res = h.engine().resources();
  // Errors are counted as a difference from here, so anything the harness logged while starting up
  // is not blamed on the controllers.
  const int errorsBefore = h.engine().log().errorCount();
  for (const auto& path : res.controllerPaths()) {
    auto c = res.controller(path);
    EXPECT_TRUE(c) << path;
    if (c) {
      EXPECT_FALSE(c->scripts.empty()) << path << " names no script class for its events";
    }
  }
  // The lambda is called only when the counts differ, since gtest evaluates a streamed message
  // only on failure.
  EXPECT_EQ(h.engine().log().errorCount(), errorsBefore) << [&] {
    std::string all;
    for (const auto& l : h.engine().log().lines()) all += l.text + "\n";
    return all;
  }();
}

TEST(GameData, EveryTemplateBuildsAndItsAnimatorAcceptsItsSet) {
  test::SceneHarness h;
  h.start("Menu");
  Resources& res = h.engine().resources();
  for (const auto& path : res.templatePaths()) {
    const int errorsBefore = h.engine().log().errorCount();
    GameObject* o = h.engine().instantiate(path, {100, 100, 0});
    ASSERT_NE(o, nullptr) << path;
    // This walks all the engine's objects, so animators on the new object's children are tried as
    // well.
    for (const auto& c : h.engine().objects()) {
      if (auto* a = c->get<Animator>(); a && a->controller()) {
        // The shared_ptr borrows the controller the animator already uses. Its deleter does
        // nothing, because the default one would free an object this test does not own.
        EXPECT_TRUE(a->setController(
            std::shared_ptr<const AnimatorController>(a->controller(), [](auto*) {})))
            << path;
      }
    }
    EXPECT_EQ(h.engine().log().errorCount(), errorsBefore) << path;
    h.engine().destroy(*o);
    h.engine().frame();
  }
}

}  // namespace
}  // namespace sky
