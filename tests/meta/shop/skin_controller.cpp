// The skin controller: textures by skin number, and an unlock that refreshes the progress target.
#include "meta/shop/skin_controller.h"

#include <gtest/gtest.h>

#include "tests/meta/meta_fixture.h"

namespace {

class SkinControllerTest : public MetaFixture {};

TEST_F(SkinControllerTest, AppliesTheStoredSkinsTextureAfterAFifthOfASecond) {
  BuildGame();
  MeshRenderer& body = Create("Body").AddComponent<MeshRenderer>();
  SkinController& skins = Create("Skins").AddComponentWith<SkinController>([&body](SkinController& s) {
    s.material = {&body};
    s.textures = {"", "blonde", "red", "dark"};
  });
  Step(4);  // start-up, and the first video loaded
  EXPECT_EQ(body.material.texture, "");
  StepSeconds(0.25);
  EXPECT_EQ(body.material.texture, "blonde");
  skins.SetSkin(3);
  EXPECT_EQ(body.material.texture, "dark");
  EXPECT_EQ(Doc().Game.CurSkinId.Value(), 3);
  skins.SetSkin(9);  // no texture: the look stays
  EXPECT_EQ(body.material.texture, "dark");
}

TEST_F(SkinControllerTest, UnlockingTheTargetSkinChoosesANewTargetButUnlockRandomDoesNot) {
  BuildGame();
  SkinController& skins = Create("Skins").AddComponent<SkinController>();
  Step(4);  // start-up, and the first video loaded
  Doc().Game.ShowRandomSkin.SetValue(2);
  skins.UnlockSkin(3);
  EXPECT_EQ(Target(), 2);
  skins.UnlockSkin(2);
  EXPECT_TRUE(models[1]->ShopItemData()->IsUnlocked.Value());
  EXPECT_EQ(Target(), 0);  // nothing locked any more

  // UnlockRandom leaves the target alone, even when it unlocks that very skin.
  engine.reset();
  engine = std::make_unique<Engine>();
  models.clear();
  store.SetText("Data", "");
  BuildGame();
  Step(4);  // start-up, and the first video loaded
  Doc().Game.ShowRandomSkin.SetValue(3);
  Doc().ShopData.Items[1]->IsUnlocked.SetValue(true);
  Doc().Game.Coins.SetValue(500);
  shop->UnlockRandom();
  EXPECT_TRUE(models[2]->ShopItemData()->IsUnlocked.Value());
  EXPECT_EQ(Target(), 3);
}

}  // namespace
