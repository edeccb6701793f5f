// The shown ad's overlay, built from UI elements so that the UI renderer draws it and the
// pointer dispatch hands it the presses.
#include "platform/ads/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/core.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace {

constexpr Color kBackdrop{0.06f, 0.06f, 0.09f, 1};
constexpr Color kRewardedPicture{0.18f, 0.52f, 0.92f, 1};
constexpr Color kInterstitialPicture{0.93f, 0.45f, 0.24f, 1};
constexpr Color kBadge{0.98f, 0.80f, 0.16f, 1};
constexpr Color kDark{0.1f, 0.1f, 0.12f, 1};

// Placement of an element in its parent. With the pivot equal to the anchor, the position is the
// offset from that point: the badge uses {0, 1} for both and {24, -24}, so it sits 24 units in
// from the top left corner.
struct Place {
  Vec2 anchor, pivot, position, size;
};

// Both anchors are set to the same point, so the element does not stretch with its parent and
// sizeDelta is its actual size.
SceneObject& Element(Scene& scene, const char* name, SceneObject& parent, const Place& p) {
  SceneObject& o = scene.CreateObject(name, &parent.transform());
  o.AddComponentWith<RectTransform>([&p](RectTransform& r) {
    r.anchorMin = r.anchorMax = p.anchor;
    r.pivot = p.pivot;
    r.anchoredPosition = p.position;
    r.sizeDelta = p.size;
  });
  return o;
}

// The label fills its parent, so the box made by Element decides where the text goes. Build keeps
// the returned reference for the texts that change later.
TextLabel& Label(Scene& scene, SceneObject& parent, const char* text, float size, Color color, bool bold) {
  SceneObject& o = scene.CreateObject(std::string("Label ") + text, &parent.transform());
  o.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
  return o.AddComponentWith<TextLabel>([&](TextLabel& t) {
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
  });
}

// A missing element, or one without a RectTransform, gives the zero vector, which a caller cannot
// tell from a real position at the origin.
Vec2 ScreenCenterOf(const Ref<SceneObject>& element) {
  if (!element) return {};
  const RectTransform* r = element->GetComponent<RectTransform>();
  return r ? Canvas::CanvasToScreen(r->WorldRect().center()) : Vec2{};
}

}  // namespace

AdOverlay* AdOverlay::Find() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->FindComponent<AdOverlay>() : nullptr;
}

// Creates the whole element tree in one engine Build call and keeps references to the parts that
// Open and Refresh change. The callback fills the local `overlay`, which is dereferenced at the
// end, so it has to have run by the time Build returns.
AdOverlay& AdOverlay::Build(Scene& scene) {
  AdOverlay* overlay = nullptr;
  scene.engine().Build([&] {
    SceneObject& root = scene.CreateObject("AdOverlay", nullptr, false);
    root.AddComponentWith<Canvas>([](Canvas& c) { c.sortOrder = kSortOrder; });
    // Assigned before the click handlers below are made, since they copy this pointer.
    overlay = &root.AddComponent<AdOverlay>();

    // Covers the whole screen, so that no press reaches the game below.
    SceneObject& backdrop = scene.CreateObject("Backdrop", &root.transform());
    backdrop.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    backdrop.AddComponentWith<Image>([](Image& i) { i.color = kBackdrop; });

    SceneObject& content = Element(scene, "Picture", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {600, 640}});
    content.AddComponentWith<Image>([](Image& i) { i.color = kRewardedPicture; });
    // The handler looks up OnContentClicked at the time of the click, so it can be set or replaced
    // after the overlay is built; while unset, clicks do nothing.
    content.AddComponent<Button>().onClick.Add([overlay] {
      if (overlay->OnContentClicked) overlay->OnContentClicked();
    });
    SceneObject& titleBox = Element(scene, "Title", content, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {560, 120}});
    overlay->title_ = Ref<TextLabel>(Label(scene, titleBox, "Rewarded video", 60, Color::White(), true));
    SceneObject& tagBox = Element(scene, "Tagline", content, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {560, 80}});
    Label(scene, tagBox, "Simulated ad network", 34, Color(1, 1, 1, 0.85f), false);

    SceneObject& badge = Element(scene, "Badge", root, {{0, 1}, {0, 1}, {24, -24}, {96, 60}});
    badge.AddComponentWith<Image>([](Image& i) {
      i.color = kBadge;
      // Takes no presses itself, so a press on the badge goes to whatever lies beneath it.
      i.raycastTarget = false;
    });
    Label(scene, badge, "Ad", 38, kDark, true);

    SceneObject& countdown = Element(scene, "Countdown", root, {{0.5f, 1}, {0.5f, 1}, {0, -24}, {420, 80}});
    // Starts empty; Refresh writes the text from the time left.
    overlay->countdown_ = Ref<TextLabel>(Label(scene, countdown, "", 44, Color::White(), true));

    SceneObject& bar = Element(scene, "Progress", root, {{0.5f, 0}, {0.5f, 0}, {0, 96}, {600, 24}});
    bar.AddComponentWith<Image>([](Image& i) {
      i.color = Color(1, 1, 1, 0.2f);
      i.raycastTarget = false;
    });
    SceneObject& fill = scene.CreateObject("Fill", &bar.transform());
    fill.AddComponentWith<RectTransform>([](RectTransform& r) { r.Fill(); });
    overlay->progress_ = Ref<Image>(fill.AddComponentWith<Image>([](Image& i) {
      i.color = kBadge;
      i.fillMethod = FillMethod::Horizontal;
      // Starts empty and grows to 1 as Refresh passes in the played share of the ad.
      i.fillAmount = 0;
      i.raycastTarget = false;
    }));

    SceneObject& close = Element(scene, "Close", root, {{1, 1}, {1, 1}, {-24, -24}, {92, 92}});
    // Hidden until Refresh finds that the closing time has been reached.
    close.SetActive(false);
    close.AddComponentWith<Image>([](Image& i) { i.color = Color(0.92f, 0.92f, 0.94f, 1); });
    close.AddComponent<Button>().onClick.Add([overlay] {
      if (overlay->OnCloseClicked) overlay->OnCloseClicked();
    });
    Label(scene, close, "X", 52, kDark, true);

    overlay->closeControl_ = Ref<SceneObject>(close);
    overlay->content_ = Ref<SceneObject>(content);
  });
  return *overlay;
}

// Restarts the overlay for a new ad, so one overlay can serve many. The length is settled first
// because it is the upper bound for the closing time: a length of 30 with closing after 45 gives
// 30, and a negative length becomes 0, which also makes the closing time 0.
void AdOverlay::Open(AdFormat format, double lengthSeconds, double closeAfterSeconds) {
  format_ = format;
  length_ = std::max(0.0, lengthSeconds);
  closeAfter_ = std::clamp(closeAfterSeconds, 0.0, length_);
  elapsed_ = 0;
  if (title_) title_->text = format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial";
  if (content_) {
    if (Image* picture = content_->GetComponent<Image>()) {
      picture->color = format == AdFormat::Rewarded ? kRewardedPicture : kInterstitialPicture;
    }
  }
  object().SetActive(true);
  // Replaces the countdown, bar and close control left over from the previous ad.
  Refresh();
}

void AdOverlay::Close() { object().SetActive(false); }

bool AdOverlay::isOpen() const { return object().activeInHierarchy(); }

// Time moves only through this call. The test is written as a negation so that NaN is rejected
// along with zero and negative steps.
void AdOverlay::Advance(double seconds) {
  if (!isOpen() || !(seconds > 0)) return;
  // Stops at the length: 14.9 of 15 seconds plus a step of 0.5 gives 15, so the played share never
  // passes 1.
  elapsed_ = std::min(length_, elapsed_ + seconds);
  Refresh();
}

double AdOverlay::remaining() const { return std::max(0.0, length_ - elapsed_); }

// Asks for activity in the hierarchy, so the answer is false while the overlay is closed even if
// the control itself was left switched on.
bool AdOverlay::CloseControlShown() const { return closeControl_ && closeControl_->activeInHierarchy(); }

Vec2 AdOverlay::CloseControlPosition() const { return ScreenCenterOf(closeControl_); }

Vec2 AdOverlay::ContentPosition() const { return ScreenCenterOf(content_); }

const std::string& AdOverlay::CountdownText() const {
  // The function returns a reference, so the fallback must outlive the call; a local string would
  // dangle.
  static const std::string none;
  return countdown_ ? countdown_->text : none;
}

void AdOverlay::Refresh() {
  // Rounds up, so 12.3 seconds left reads 13. The small subtraction absorbs floating point error
  // from summed steps: 12.0000000001 reads 12 instead of 13.
  const int seconds = static_cast<int>(std::ceil(remaining() - 1e-9));
  if (countdown_) {
    if (format_ == AdFormat::Rewarded) {
      countdown_->text = Finished() ? "Reward granted" : "Reward in " + std::to_string(seconds) + " s";
    } else {
      countdown_->text = Finished() ? "Ad finished" : "Ends in " + std::to_string(seconds) + " s";
    }
  }
  // An ad of length 0 shows a full bar, which also avoids dividing zero by zero.
  if (progress_) progress_->SetFillAmount(length_ > 0 ? static_cast<float>(elapsed_ / length_) : 1.0f);
  // The same tolerance on the closing time: with closing after 5 seconds, a sum of 4.9999999999
  // already counts. A closing time of 0 shows the control as soon as the ad opens.
  if (closeControl_) closeControl_->SetActive(elapsed_ + 1e-9 >= closeAfter_);
}
