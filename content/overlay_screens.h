// The screens of the menu overlay, each built in its own file as an authored screen would be,
// and assembled by menu_overlay.cpp in drawing order (later ones draw over earlier ones).
#pragma once

class Button;
class CoinsAnimator;
class DailyMission;
class Image;
class LoseUI;
class RectTransform;
class SceneObject;
class TextLabel;
class WinUI;
namespace Quorix::Shop {
class Shop;
}

// The skin progress panel.                                          skin_progress_panel.cpp
DailyMission& AddSkinProgressPanel(SceneObject& overlay);
// The win panel; it hands over to `mission`.                        win_panel.cpp
WinUI& AddWinPanel(SceneObject& overlay, DailyMission& mission);
// The lose panel.                                                   lose_panel.cpp
LoseUI& AddLosePanel(SceneObject& overlay);
// The shop screen, opened by `openButton`, with its preview stage in the world.  shop_screen.cpp
Quorix::Shop::Shop& AddShopScreen(SceneObject& overlay, Button& openButton);
// The level label, the coin counter and the restart control at the top.  top_bar.cpp
struct TopBar {
  Button* restart = nullptr;
  RectTransform* coinIcon = nullptr;  // where flying coins arrive
};
TopBar AddTopBar(SceneObject& overlay);
// The flying-coins layer over everything but the cover; coins fly to `target`.  flying_coins.cpp
CoinsAnimator& AddFlyingCoins(SceneObject& overlay, const RectTransform& target, SceneObject*& winSource);
// The black cover over the whole view, with the loading text.       black_cover.cpp
Image& AddBlackCover(SceneObject& overlay);
