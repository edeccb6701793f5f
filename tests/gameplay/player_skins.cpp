// The figure of the stored skin: which figure shows, which outfits the runner switches, and a
// stored id that names no figure.
#include "gameplay/player_skins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/animator_states.h"
#include "gameplay/player.h"
#include "gameplay/player_animator.h"
#include "save/save_load_system.h"
#include "save/sls.h"
#include "tests/support/engine_fixture.h"

namespace {

using Objects = std::vector<Ref<SceneObject>>;

// The fixture builds a runner whose Player, PlayerAnimator and PlayerSkins work on three figures,
// each with its own Animator, five outfits and five hair objects. Player and PlayerAnimator read
// the same meter, fixed at 0.6. A test writes a skin id to the save, calls SetSkins to apply it,
// then checks which figure is active and which Animator the two runner components now hold.
class PlayerSkinsTest : public EngineFixture {
 protected:
  PlayerSkinsTest() {
    Create("Save").AddComponentWith<SaveLoadSystem>([this](SaveLoadSystem& s) { s.store = &store; });
    meter = &Create("Meter").AddComponentWith<Image>([](Image& i) { i.fillAmount = 0.6f; });
    SceneObject& runner = Create("Runner");
    player = &runner.AddComponentWith<Player>([this](Player& p) { p.slider = meter; });
    walk = &runner.AddComponentWith<PlayerAnimator>([this](PlayerAnimator& a) { a.slider = meter; });
    for (int g = 0; g < 3; ++g) {
      SceneObject& figure = Create("Figure " + std::to_string(g + 1), true, &runner.transform());
      figure.AddComponent<Animator>();
      figures.emplace_back(figure);
      // The place in these lists is the status number, so entry 2 is worn at status decent, for
      // outfit and hair alike.
      for (int s = 0; s < 5; ++s) {
        outfits[g].emplace_back(Create("outfit", true, &figure.transform()));
        hair[g].emplace_back(Create("hair", true, &figure.transform()));
      }
    }
    // Added after the loop, since the callback hands over the figure and outfit lists, which have
    // to be filled by then.
    skins = &runner.AddComponentWith<PlayerSkins>([this](PlayerSkins& s) {
      s.girls = figures;
      s.player = player;
      s.playerAnimator = walk;
      s.skinsBlonde = outfits[0];
      s.hairBlonde = hair[0];
      s.skinsRed = outfits[1];
      s.hairRed = hair[1];
      s.skinsDark = outfits[2];
      s.hairDark = hair[2];
    });
  }
  // Changes the saved id only; the figures follow when SetSkins is called.
  void StoreSkin(int32_t id) { SLS::Data()->Game.CurSkinId.SetValue(id); }
  Animator* AnimatorOf(int figure) { return figures[static_cast<size_t>(figure)]->GetComponent<Animator>(); }
  // Counts over the whole log, so a test compares with a count taken beforehand instead of
  // expecting a fixed number.
  static size_t Warnings() {
    size_t n = 0;
    for (const LogLine& line : Log::Lines()) n += line.text.find("stored skin id") != std::string::npos ? 1 : 0;
    return n;
  }

  Image* meter = nullptr;
  Player* player = nullptr;
  PlayerAnimator* walk = nullptr;
  PlayerSkins* skins = nullptr;
  Objects figures;
  Objects outfits[3], hair[3];
};

TEST_F(PlayerSkinsTest, SkinTwoShowsTheSecondFigureAndTheRunnerSwitchesTheRedSet) {
  Step();  // SetSkins before the first frame, with the stored 1
  EXPECT_EQ(skins, PlayerSkins::Instance);
  StoreSkin(2);
  skins->SetSkins();
  // Ids count from 1 and figures from 0: id 2 shows index 1 and hides 0 and 2.
  for (int g = 0; g < 3; ++g) EXPECT_EQ(figures[static_cast<size_t>(g)]->activeSelf(), g == 1) << g;
  EXPECT_EQ(player->animator.Get(), AnimatorOf(1));
  EXPECT_EQ(walk->animator.Get(), AnimatorOf(1));
  EXPECT_TRUE(AnimatorOf(1)->GetBool(AnimatorStates::idle));
  EXPECT_EQ(player->statusPlayer, StatusPlayer::decent) << "the status follows the meter at once";
  StepSeconds(0.1);  // physics steps switch the outfit of the status
  for (int s = 0; s < 5; ++s) {
    EXPECT_EQ(outfits[1][static_cast<size_t>(s)]->activeSelf(), s == 2) << s;
    EXPECT_EQ(hair[1][static_cast<size_t>(s)]->activeSelf(), s == 2) << s;
  }
  EXPECT_TRUE(AnimatorOf(1)->GetBool(AnimatorStates::normWalk)) << "the walk driver uses the new figure";
}

TEST_F(PlayerSkinsTest, AStoredIdOfNoFigureShowsTheFirstOnceWarnedAndKeepsTheStoredValue) {
  // The valid ids are 1 to 3, so 0 and 4 lie just outside on both sides.
  for (const int32_t id : {0, 4, -3, 1000}) {
    SCOPED_TRACE(id);
    // Taken anew for each id, as a warning about 0 must not silence the one about 4.
    const size_t before = Warnings();
    StoreSkin(id);
    skins->SetSkins();
    skins->SetSkins();  // the shop applies again: no second warning
    EXPECT_EQ(Warnings(), before + 1);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(figures[static_cast<size_t>(g)]->activeSelf(), g == 0) << g;
    EXPECT_EQ(player->animator.Get(), AnimatorOf(0));
    // The fallback affects only what is shown; the save still holds the unusable id.
    EXPECT_EQ(SLS::Data()->Game.CurSkinId.Value(), id);
  }
}

TEST_F(PlayerSkinsTest, ANewFigureAfterAWinStandsIdleAndDoesNotDance) {
  Step();
  // The flag is set by hand on the old figure's Animator, as a win would leave it. Id 3 then
  // brings in index 2, whose own Animator must start from idle.
  AnimatorOf(0)->SetBool(AnimatorStates::dance, true);
  StoreSkin(3);
  skins->SetSkins();
  EXPECT_TRUE(AnimatorOf(2)->GetBool(AnimatorStates::idle));
  EXPECT_FALSE(AnimatorOf(2)->GetBool(AnimatorStates::dance));
}

}  // namespace
