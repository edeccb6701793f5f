// StarsUI: the first `count` stars lit.
#include "ui/stars_ui.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace Quorix::UI {
namespace {

// Sets several counts on one row of five stars and compares the sprites from first to last.
class StarsUITest : public EngineFixture {};

TEST_F(StarsUITest, CountLightsThatManyStarsFromTheLeft) {
  StarsUI& ui = Create("Stars").AddComponentWith<StarsUI>([](StarsUI& s) {
    s.starIcon = "star";
    s.starBackgroundIcon = "empty";
  });
  // Added after the component was created, so SetCount has to use the list as it is at the call.
  for (int i = 0; i < 5; ++i) ui.stars.emplace_back(Create("Star").AddComponent<Image>());
  struct Case {
    int count;
    std::vector<std::string> shown;
  };
  // The cases share the row: 0 after 2 must turn lit stars off again, and 7 lights the five there
  // are without running past the end.
  const Case cases[] = {
      {2, {"star", "star", "empty", "empty", "empty"}},
      {0, {"empty", "empty", "empty", "empty", "empty"}},
      {7, {"star", "star", "star", "star", "star"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ui.SetCount(c.count);
    std::vector<std::string> shown;
    for (const Ref<Image>& star : ui.stars) shown.push_back(star->sprite);
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace Quorix::UI
