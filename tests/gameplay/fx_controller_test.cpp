// Effect templates: the newest controller registered; spawned copies remove themselves.
#include "gameplay/fx_controller.h"

#include <gtest/gtest.h>

#include "gameplay/auto_destroy.h"
#include "tests/support/engine_fixture.h"

namespace {

// Registers two effect controllers, spawns a copy from the template of the newer one and follows
// both the copy and the shared Instance pointer until they go. The copy's lifetime comes from the
// AutoDestroy that the template's function puts on its root.
class FXControllerTest : public EngineFixture {};

TEST_F(FXControllerTest, TheNewestReplacesTheOlderAndCopiesCleanUp) {
  auto& first = Create("a").AddComponent<FXController>();
  auto& second = Create("b").AddComponentWith<FXController>([](FXController& fx) {
    fx.dollars = SceneTemplate{"Dollars", {}, {}, [](SceneObject& root) {
                                 root.AddComponentWith<AutoDestroy>([](AutoDestroy& a) { a.sec = 0.5f; });
                               }};
  });
  EXPECT_EQ(FXController::Instance, &second);
  SceneObject& burst = scene().Instantiate(FXController::Instance->dollars, {1, 2, 3}, Quat::Identity());
  const Ref<SceneObject> copy(burst);
  EXPECT_EQ(burst.transform().position(), (Vec3{1, 2, 3}));
  StepSeconds(0.4);
  EXPECT_TRUE(copy);
  StepSeconds(0.2);
  EXPECT_FALSE(copy) << "the copy removed itself";
  Destroy(second.object());
  Step();
  // The older controller still exists, but it does not step back in when the newest goes.
  EXPECT_EQ(FXController::Instance, nullptr);
  (void)first;
}

}  // namespace
