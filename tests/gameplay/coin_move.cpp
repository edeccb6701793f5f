// Flying coins: towards the point in front of the camera where the counter is drawn.
#include "gameplay/coin_move.h"

#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/ui/canvas.h"
#include "tests/support/engine_fixture.h"

namespace {

// Starts coins at various places and checks how they close in on a world point in front of the
// camera, and when they switch themselves off. The fixture builds the camera and the counter
// first, then works out that point itself, so the tests can measure distances to it.
class CoinMoveTest : public EngineFixture {
 protected:
  CoinMoveTest() {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    SceneObject& camera = Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    SceneObject& counter = Create("Coins");
    counter.SetTag("CoinUI");
    counter.transform().SetPosition({360, 1200, 0});  // pixels
    // x and y are pixels, z is the distance from the camera in world units.
    point = Camera::Main()->ScreenToWorldPoint({360, 1200, 5});
  }
  CoinMove& Coin(Vec3 at, const std::string& targetTag) {
    SceneObject& o = Create("Coin");
    o.transform().SetPosition(at);
    return o.AddComponentWith<CoinMove>([&](CoinMove& c) { c._targetTag = targetTag; });
  }
  Vec3 point;
};

TEST_F(CoinMoveTest, ACoinBornAtItsTargetPointHidesInItsFirstFrame) {
  Create("Target").SetTag("CoinTarget");
  CoinMove& coin = Coin(point + Vec3{0, 0, 1}, "CoinTarget");
  // Already known before a frame has run.
  EXPECT_EQ(coin._targetPosition, point);
  Step();
  EXPECT_FALSE(coin.object().activeSelf());
}

TEST_F(CoinMoveTest, ACoinWithoutItsTargetObjectStaysPut) {
  // The counter exists, but no object has this tag, and that alone keeps the coin from moving.
  CoinMove& coin = Coin({0, 0, 40}, "Nowhere");
  Step(30);
  EXPECT_EQ(coin.transform().position(), (Vec3{0, 0, 40}));
  EXPECT_TRUE(coin.object().activeSelf());
}

TEST_F(CoinMoveTest, AFarCoinClosesInAndHidesNearThePoint) {
  Create("Target").SetTag("CoinTarget");
  CoinMove& coin = Coin({0, 0, 60}, "CoinTarget");
  float distance = (coin.transform().position() - point).Length();
  int frames = 0;
  // The frame limit makes a coin that does not arrive fail the test instead of looping forever.
  while (coin.object().activeSelf() && frames < 300) {
    Step();
    ++frames;
    const float now = (coin.transform().position() - point).Length();
    // Strictly nearer in each frame, the hiding one included: neither a pause nor an overshoot
    // passes.
    ASSERT_LT(now, distance);
    distance = now;
  }
  EXPECT_FALSE(coin.object().activeSelf());
  EXPECT_LT(distance, 5.0f);
}

}  // namespace
