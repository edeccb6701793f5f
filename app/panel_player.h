// PanelPlayer: the part of the play bot that works the screens around the run as a player
// would, pressing their controls through the pointer: on the win panel it takes the x3 video
// offer or declines it, on the lose panel it restarts, on the skin progress panel it claims the
// skin gift through its video or skips it, sometimes it opens the shop before a level (unlocks a
// skin when it can pay, picks an unlocked skin, watches the coin video) and closes it, and it
// watches or closes the ads that show. Its choices come from its seed.
//
// It prints one line per thing it does that changes the coins, for the run's log:
//   play: x3 video watched at level L       (the win panel then pays 4 x (100 + 10 L))
//   play: declined the x3 offer at level L  (the win panel pays 100 + 10 L)
//   play: skin gift watched, target T       (T 0: 1000 coins; T > 0: skin T)
//   play: shop unlock for 500
//   play: shop video watched for 100
// and plainer lines for the rest (videos closed early, skips, shop visits, interstitials).
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "platform/core/object.h"

class Button;
class LevelController;
class SceneObject;

class PanelPlayer {
 public:
  explicit PanelPlayer(uint64_t seed);

  // Looks at the screens and acts; true while a panel, the shop or an ad needs it (the course
  // pilot then keeps its finger off the screen).
  bool BeforeFrame();

 private:
  enum class Video { None, X3, Gift, ShopCoins };

  bool HandleAd();
  bool HandleWinPanel();
  bool HandleLosePanel();
  bool HandleSkinProgress();
  bool HandleShop();
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  // Presses and releases the pointer over the middle of the element; waits a little after.
  void Press(const SceneObject& element);
  static bool Ready(const Button* button);
  static int32_t StoredLevel();
  static int32_t StoredTarget();

  std::mt19937_64 random_;
  int cooldown_ = 0;           // frames to wait after a press
  Video video_ = Video::None;  // which offer the open video belongs to
  bool watchToEnd_ = true;
  int waitForVideo_ = 0;       // frames left for an offered video to open
  int32_t videoLevel_ = 0, videoTarget_ = 0;

  // The win panel's choice for the showing in progress: 0 undecided, 1 x3, 2 decline.
  int winChoice_ = 0;
  bool x3Tried_ = false;
  int giftChoice_ = 0;         // 0 undecided, 1 claim, 2 skip
  Ref<LevelController> shopDecidedFor_;
  int shopStep_ = -1;          // -1 shop closed by us
};
