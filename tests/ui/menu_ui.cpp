// The menu overlay: level-end panels, the black cover around loads, the restart control.
#include "ui/menu_ui.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "tests/ui/ui_fixture.h"

namespace {

// Runs the overlay inside a real engine and checks its effects on panels, cover, button and
// pointer hits. BuildOverlay assigns the cover and the restart button only after the overlay
// exists, so these tests depend on a frame step before anything is checked. The load source chosen
// in BuildMain decides whether a load ends.
class MenuUITest : public UiFixture {};

TEST_F(MenuUITest, LevelEndOpensTheWinOrTheLosePanel) {
  struct Case {
    bool won;
    int wins, loses;
  } cases[] = {{true, 1, 0}, {false, 0, 1}};
  for (const Case& c : cases) {
    // The old engine is destroyed before the next is constructed; assignment alone would have both
    // alive for a moment.
    engine.reset();
    engine = std::make_unique<Engine>();
    BuildOverlay();
    Step(2);
    game->LevelEnd(c.won);
    EXPECT_EQ(winShown->shows, c.wins) << c.won;
    EXPECT_EQ(loseShown->shows, c.loses) << c.won;
  }
}

TEST_F(MenuUITest, TheCoverTurnsOpaqueAndStartsFadingInTheSameFrameOfATemplateLoad) {
  BuildOverlay();
  Step(2);
  // The template source loads inside the start: cover opaque, then fading from 1.
  EXPECT_FLOAT_EQ(black->color.a, 1);
  EXPECT_TRUE(restart->interactable);
  Step();
  EXPECT_LT(black->color.a, 1);
  EXPECT_GT(black->color.a, 0);
  // 0.2 s is 12 frames, which with the frame above covers the whole 0.2 s fade.
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(black->color.a, 0);
  EXPECT_FLOAT_EQ(black->color.r, 0);
}

TEST_F(MenuUITest, ALoadThatNeverEndsLeavesTheCoverOpaqueAndRestartDisabled) {
  // BuildOverlay cannot pass a source on, so the cover and button are built by hand here, before
  // the first step.
  BuildMain(3, Source::None);
  SceneObject& menu = *engine->activeScene().Find("MenuUI");
  SceneObject& cover = Create("Black", true, &menu.transform());
  cover.AddComponent<RectTransform>();
  black = &cover.AddComponentWith<Image>([](Image& i) { i.color = Color(0, 0, 0, 0); });
  SceneObject& restartObject = Create("Restart", true, &menu.transform());
  restart = &restartObject.AddComponent<Button>();
  MenuUI::Instance->blackImage = black;
  MenuUI::Instance->restartButton = restart;
  // 60 frames are one second, five times the fade, so a fade started without a loaded level would
  // show.
  Step(60);
  EXPECT_FLOAT_EQ(black->color.a, 1);
  EXPECT_FALSE(restart->interactable);
}

TEST_F(MenuUITest, TheCoverNeverTakesThePointerEvenWhenOpaque) {
  BuildOverlay();
  engine->activeScene().Find("MenuUI")->AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = 10; });
  // The steering area under the overlay, as the input layer has it.
  SceneObject& steering = Create("Steering");
  steering.AddComponent<Canvas>();
  SceneObject& area = Create("Area", true, &steering.transform());
  area.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  area.AddComponent<Image>();
  Step(2);
  ASSERT_FLOAT_EQ(black->color.a, 1);
  // The full-size cover and the steering area overlap here, while the restart button sits 500
  // units lower.
  const Vec2 centre = Canvas::ScreenSize() * 0.5f;
  EXPECT_EQ(engine->System<UiEventSystem>().ElementAt(centre), &area);
}

TEST_F(MenuUITest, AnOverlayBuiltWithACoverSwitchesItsPointerTargetOff) {
  BuildMain();
  engine->Build([&] {
    SceneObject& second = Create("Second overlay");
    Image& cover = second.AddComponent<Image>();
    cover.raycastTarget = true;
    // Set during the build, the cover is already known when this overlay's OnCreated runs.
    second.AddComponentWith<MenuUI>([&cover](MenuUI& m) { m.blackImage = &cover; });
  });
  Step();
  EXPECT_FALSE(engine->activeScene().Find("Second overlay")->GetComponent<Image>()->raycastTarget);
  EXPECT_NE(MenuUI::Instance->object().name(), "Second overlay");  // the first overlay stays
}

}  // namespace
