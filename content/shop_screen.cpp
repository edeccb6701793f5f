// The shop screen: "SKINS", the preview of the selected figure turning slowly in its frame, the
// grid with one cell per skin (picture, name; the price and a lock cover while locked, "OWNED" or
// "SELECTED" once unlocked; a gold frame on the selected one), the buttons (unlock a random skin
// for 500, 100 coins for a video, close) and the line that says why an unlock did not happen.
// The preview figure stands on a stage far from the course, seen by its own camera, and is
// drawn into the preview frame.
#include "content/overlay_screens.h"
#include "content/shop_items.h"
#include "content/ui_parts.h"
#include "gameplay/object_rotate_control.h"
#include "meta/shop/shop.h"
#include "meta/shop/shop_item_records.h"
#include "platform/camera/camera.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/model_view.h"
#include "platform/ui/panel_group.h"
#include "platform/ui/rect_transform.h"
#include "ui/scalable_grid_layout_group.h"

using namespace ui_parts;
using Quorix::Shop::Shop;
using Quorix::Shop::ShopItemView;

namespace {

constexpr Vec3 kStage{0, -400, -400};  // below the ground and behind the start: no course camera sees it
constexpr int kColumns = 3;

void BuildCell(SceneObject& cell) {
  cell.AddComponent<RectTransform>();
  Picture(cell, "rounded", Color{0.2f, 0.24f, 0.35f, 1}, true);
  Button& button = cell.AddComponent<Button>();
  SceneObject& picture = Element(cell, "Picture", {0.5f, 1}, {0, -78}, {130, 130});
  // Until an item fills the cell (filler cells never get one) it shows a skin still unknown.
  Image& image = Picture(picture, "silhouette", Color::White());
  TextLabel& name = Label(Element(cell, "Name", {0.5f, 0}, {0, 58}, {170, 40}), "???", 30, Color::White());
  SceneObject& costRow = Element(cell, "Cost", {0.5f, 0}, {0, 22}, {170, 36});
  Picture(Element(costRow, "Coin", {0, 0.5f}, {40, 0}, {30, 30}), "coin", Color::White());
  TextLabel& cost = Label(Element(costRow, "Number", {0, 0.5f}, {100, 0}, {90, 36}), "???", 28,
                          Color{1, 0.88f, 0.4f, 1}, true, TextAlign::Left);
  TextLabel& state = Label(Element(cell, "Owned", {0.5f, 0}, {0, 22}, {170, 36}), "OWNED", 26,
                           Color{0.55f, 0.95f, 0.6f, 1});
  SceneObject& curtain = Filling(cell, "LockCover");
  Picture(curtain, "rounded", Color{0.05f, 0.06f, 0.1f, 0.72f});
  Picture(Element(curtain, "Lock", kCentre, {0, 20}, {90, 90}), "lock", Color::White());
  SceneObject& frame = Filling(cell, "SelectionFrame");
  frame.GetComponent<RectTransform>()->sizeDelta = {14, 14};
  Image& outline = Picture(frame, "frame", Color{1, 0.82f, 0.2f, 1});
  cell.AddComponentWith<ShopItemView>([&](ShopItemView& v) {
    v.image = &image;
    v.outline = &outline;
    v.curtain = curtain.GetComponent<RectTransform>();
    v.nameText = &name;
    v.costText = &cost;
    v.priceTag = costRow.GetComponent<RectTransform>();
    v.stateText = &state;
    v.button = &button;
  });
}

}  // namespace

Shop& AddShopScreen(SceneObject& overlay, Button& openButton) {
  Scene& scene = overlay.scene();
  // The stage: a light figure turntable and the camera that looks at it; on while the shop is.
  SceneObject& stage = scene.CreateObject("ShopStage", nullptr, false);
  stage.transform().SetPosition(kStage);
  SceneObject& turntable = scene.CreateObject("Turntable", &stage.transform());
  // The figure faces +Z: turned round, it starts facing the camera, on the sunlit side.
  turntable.transform().SetLocalEulerAngles({0, 180, 0});
  turntable.AddComponentWith<ObjectRotateControl>([](ObjectRotateControl& r) {
    r._isLoop = true;
    r._rotateValue = {0, 360, 0};
    r._rotateSpeed = 12;  // one slow turn every 12 seconds
  });
  SceneObject& eye = scene.CreateObject("PreviewCamera", &stage.transform());
  eye.transform().SetLocalPosition({0, 1.25f, -3.6f});
  eye.transform().SetLocalEulerAngles({6, 0, 0});
  Camera& camera = eye.AddComponentWith<Camera>([](Camera& c) {
    c.fieldOfView = 34;
    c.farClipPlane = 12;
  });

  PanelGroup* group = nullptr;
  SceneObject& screen = Panel(overlay, "Shop", Color{0.09f, 0.11f, 0.18f, 1}, group);
  group->alpha = 1;
  Label(Element(screen, "Title", kTop, {0, -250}, {400, 70}), "SKINS", 60, Color{1, 0.88f, 0.3f, 1});

  SceneObject& frame = Element(screen, "Preview", kTop, {0, -470}, {520, 330});
  Picture(frame, "rounded", Color{0.55f, 0.72f, 0.9f, 1});
  SceneObject& view = Filling(frame, "View");
  view.GetComponent<RectTransform>()->sizeDelta = {-16, -16};
  view.AddComponentWith<ModelView>([&camera](ModelView& m) { m.camera = &camera; });

  SceneObject& grid = Element(screen, "Grid", kTop, {0, -860}, {640, 420});
  // The cells and gaps scale with the grid's width; the cells keep the shape of a card.
  grid.AddComponentWith<ScalableGridLayoutGroupData>([](ScalableGridLayoutGroupData& d) {
    d.spacingPercent = 8;
    d.aspectRatio = ScalableGridItemAspectRatio::WidthControlHeight;
    d.ratio = 200.0f / 190.0f;
  });
  grid.AddComponentWith<ScalableGridLayoutGroup>([](ScalableGridLayoutGroup& g) { g.constraintCount = kColumns; });

  const float y = 84;
  Button& unlock = LabelledButton(screen, "UnlockButton", "UNLOCK " + std::to_string(Shop::kUnlockCost), {0.5f, 0},
                                  {-226, y}, {220, 100}, Color{0.98f, 0.74f, 0.16f, 1}, Color{0.3f, 0.18f, 0.02f, 1}, 34);
  PanelGroup& unlockGroup = unlock.object().AddComponent<PanelGroup>();
  Button& video = LabelledButton(screen, "VideoButton", "   +" + std::to_string(Shop::kVideoReward), {0.5f, 0},
                                 {0, y}, {220, 100}, Color{0.2f, 0.72f, 0.32f, 1}, Color::White(), 38);
  Picture(Element(video.object(), "Video", {0, 0.5f}, {48, 0}, {64, 64}), "video", Color::White());
  Button& close = LabelledButton(screen, "CloseButton", "CLOSE", {0.5f, 0}, {226, y}, {220, 100},
                                 Color{0.3f, 0.34f, 0.44f, 1}, Color::White(), 38);
  TextLabel& notice = Label(Element(screen, "Notice", {0.5f, 0}, {0, y + 100}, {660, 50}), "", 32,
                            Color{1, 0.62f, 0.45f, 1});

  Shop& shop = screen.AddComponentWith<Shop>([&](Shop& s) {
    s.container = &grid;
    s.renderContainer = &turntable;
    s.itemPrefab = SceneTemplate{"ShopCell", {}, {}, BuildCell};
    s.data = ShopItems();
    s.fakeCount = 0;  // the grid shows the skins there are, and no cell that can never be had
    s.shopButtons = {&unlock, &video};
    s.unlockButton = &unlock;
    s.unlockGroup = &unlockGroup;
    s.notice = &notice;
  });
  // The item records exist from the start, whether or not the shop is ever opened.
  overlay.AddComponentWith<Quorix::Shop::ShopItemRecords>([&shop](Quorix::Shop::ShopItemRecords& r) { r.shop = &shop; });
  unlock.onClick.Add(&shop, &Shop::UnlockRandom);
  video.onClick.Add(&shop, &Shop::AddMoney);

  Ref<SceneObject> screenRef(screen), stageRef(stage);
  Ref<Shop> shopRef(shop);
  openButton.onClick.Add([screenRef, stageRef, shopRef] {
    if (stageRef) stageRef->SetActive(true);
    if (screenRef) screenRef->SetActive(true);
    if (shopRef) shopRef->Show();
  });
  close.onClick.Add([screenRef, stageRef] {
    if (screenRef) screenRef->SetActive(false);
    if (stageRef) stageRef->SetActive(false);
  });
  return shop;
}
