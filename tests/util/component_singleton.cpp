// ComponentSingleton: the first one created stays the instance; an empty instance is logged.
#include "util/component_singleton.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace quorix_test {
class Registry : public ComponentSingleton<Registry> {};
}  // namespace quorix_test

namespace {

using quorix_test::Registry;

class ComponentSingletonTest : public EngineFixture {};

TEST_F(ComponentSingletonTest, FirstOfTwoStaysTheInstanceAndTheSecondLives) {
  Registry& first = Create("first").AddComponent<Registry>();
  Registry& second = Create("second").AddComponent<Registry>();
  EXPECT_EQ(Registry::Instance(), &first);
  Step(1);
  EXPECT_TRUE(second.Alive());
  EXPECT_EQ(Registry::Instance(), &first);
  EXPECT_FALSE(Log::Contains(LogLevel::Info, "ComponentSingleton is null"));
}

TEST_F(ComponentSingletonTest, EmptyInstanceLogsTheFullTypeName) {
  Log::Clear();
  EXPECT_EQ(Registry::Instance(), nullptr);
  EXPECT_TRUE(Log::Contains(LogLevel::Info, "quorix_test::Registry ComponentSingleton is null"));
}

// Created inactive, it registers when it is first activated; once removed, it is no longer named.
TEST_F(ComponentSingletonTest, RegistersAtCreationAndLeavesWhenRemoved) {
  SceneObject& sleeper = Create("sleeper", false);
  Registry& registry = sleeper.AddComponent<Registry>();
  EXPECT_EQ(Registry::Instance(), nullptr);
  sleeper.SetActive(true);
  EXPECT_EQ(Registry::Instance(), &registry);
  engine->Destroy(sleeper);
  Step(1);
  EXPECT_EQ(Registry::Instance(), nullptr);
  Registry& next = Create("next").AddComponent<Registry>();
  EXPECT_EQ(Registry::Instance(), &next);
}

}  // namespace
