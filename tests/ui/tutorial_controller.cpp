// TutorialController: the first level's hints play once its content is in place, and the first
// level end of a run records the tutorial as passed with an immediate write.
#include "ui/tutorial_controller.h"

#include <gtest/gtest.h>

#include "game/game_c.h"
#include "game/level_controller.h"
#include "platform/ui/panel_group.h"
#include "save/sls.h"
#include "services/analytics_helper.h"
#include "tests/support/engine_fixture.h"
#include "ui/tutorial.h"

namespace Quorix::UI {
namespace {

// A hint that counts its plays.
class CountingHint : public TutorialItem {
 public:
  int plays = 0;
  void Play() override {
    TutorialItem::Play();
    ++plays;
  }
};

class TutorialControllerTest : public EngineFixture {
 protected:
  TutorialControllerTest() { AnalyticsHelper::UseStore(&store); }
  ~TutorialControllerTest() override {
    engine.reset();
    AnalyticsHelper::UseStore(nullptr);
  }

  // The main scene's part: save, game controller and the tutorial controller with one hint of
  // its own. Two frames later the game controller has started the stored level.
  void Start(const std::string& storedText = "") {
    if (!storedText.empty()) store.SetText("Data", storedText);
    Create("Save").AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &store; });
    Create("GameC").AddComponent<GameC>();
    ownHint = &Create("Own hint").AddComponent<CountingHint>();
    controller = &Create("Tutorial").AddComponentWith<TutorialController>(
        [this](TutorialController& c) { c.tutorialItems = {ownHint}; });
    Step(3);
  }

  // A level's content: its outcome object and a hint panel with one hidden hint.
  LevelController& LoadLevelContent() {
    SceneObject& panel = Create("Panel");
    PanelGroup& group = panel.AddComponent<PanelGroup>();
    Tutorial& tutorial = panel.AddComponentWith<Tutorial>([&group](Tutorial& t) { t.canvasGroup = &group; });
    levelHint = &Create("Hint", false, &panel.transform()).AddComponent<CountingHint>();
    LevelController& level =
        Create("Level").AddComponentWith<LevelController>([&tutorial](LevelController& l) { l.tutorial = &tutorial; });
    Step();
    return level;
  }

  std::vector<int32_t> Passed() const { return SLS::Data()->TutorialData.Passed.Value(); }
  std::string StoredText() const { return store.GetTextOr("Data", ""); }

  CountingHint* ownHint = nullptr;
  CountingHint* levelHint = nullptr;
  TutorialController* controller = nullptr;
};

TEST_F(TutorialControllerTest, HidesItsHintsAndPlaysTheFirstLevelsHintsOnceItIsInPlace) {
  Start();
  EXPECT_FALSE(ownHint->object().activeSelf());
  LoadLevelContent();
  EXPECT_EQ(levelHint->plays, 1);
  EXPECT_TRUE(levelHint->object().activeSelf());
  ASSERT_EQ(controller->tutorialItems.size(), 1u);
  EXPECT_EQ(controller->tutorialItems[0].Get(), levelHint);

  LoadLevelContent();  // a restart or the next level: no hints
  EXPECT_EQ(levelHint->plays, 0);
}

TEST_F(TutorialControllerTest, NoHintsOnceTheTutorialIsPassedOrPastTheFirstLevel) {
  struct Case {
    const char* name;
    std::string stored;
  };
  SaveLoadData passed;
  passed.TutorialData.Passed.value = {0};
  SaveLoadData later;
  later.Game.Level.value = 3;
  const Case cases[] = {{"passed", SaveText(passed)}, {"level 4", SaveText(later)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine.reset();  // a fresh launch on that save
    engine = std::make_unique<Engine>();
    Start(c.stored);
    LoadLevelContent();
    EXPECT_EQ(levelHint->plays, 0);
  }
}

TEST_F(TutorialControllerTest, FirstLevelEndAddsZeroAndWritesAtOnceASecondAddsNothing) {
  Start();
  LevelController& level = LoadLevelContent();
  level.playing = true;
  level.SetLose();  // won or lost alike
  Step();
  EXPECT_EQ(Passed(), std::vector<int32_t>{0});
  EXPECT_NE(StoredText().find(R"("Passed":{"Value":[0]})"), std::string::npos) << "written at once";

  LevelController& next = LoadLevelContent();
  next.playing = true;
  next.SetWin();
  GameC::Instance->LevelEnd(true);
  Step();
  EXPECT_EQ(Passed(), std::vector<int32_t>{0});
}

TEST_F(TutorialControllerTest, TheGameControllersLevelEndAlsoPasses) {
  Start();
  LoadLevelContent();
  GameC::Instance->LevelEnd(false);
  EXPECT_EQ(Passed(), std::vector<int32_t>{0});
  EXPECT_NE(StoredText().find(R"("Passed":{"Value":[0]})"), std::string::npos);
}

TEST_F(TutorialControllerTest, ALaterRunDoesNotAddTheNumberAgain) {
  SaveLoadData passed;
  passed.TutorialData.Passed.value = {0};
  passed.Game.Level.value = 2;
  Start(SaveText(passed));
  LevelController& level = LoadLevelContent();
  level.playing = true;
  level.SetWin();
  Step();
  EXPECT_EQ(Passed(), std::vector<int32_t>{0});
}

}  // namespace
}  // namespace Quorix::UI
