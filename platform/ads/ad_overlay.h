// AdOverlay: what a shown ad looks like: a full-screen canvas above every other canvas (windowed
// and headless alike) with an "Ad" label, the ad's picture, a countdown and a progress bar, and
// a close control that appears after a few seconds. The simulated ad network opens it, steps it
// in every held frame and is told through OnCloseClicked / OnContentClicked what the viewer did.
//
// For bots and tests: AdOverlay::Find() is the open overlay (null when no ad shows); press the
// close control at CloseControlPosition() with Pointer::Press / Pointer::Release once
// CloseControlShown(). Finished() tells whether the ad has run to its end (for a rewarded video:
// its reward is granted).
#pragma once

#include <functional>

#include "platform/ads/ad_network.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/vec.h"

class Scene;
class SceneObject;
class TextLabel;
class Image;

class AdOverlay : public Component {
 public:
  // Above every canvas the game makes (the pause screen uses 100).
  static constexpr int kSortOrder = 1000000;

  // The overlay of the open ad; null when none is open.
  static AdOverlay* Find();
  // Builds the overlay tree (inactive) in `scene`.
  static AdOverlay& Build(Scene& scene);

  // Shows it for an ad of `lengthSeconds`, with its close control from `closeAfterSeconds` (at
  // the latest at the end).
  void Open(AdFormat format, double lengthSeconds, double closeAfterSeconds);
  void Close();
  // Advances the countdown by `seconds` of real time.
  void Advance(double seconds);

  bool isOpen() const;
  AdFormat format() const { return format_; }
  double elapsed() const { return elapsed_; }
  double remaining() const;
  bool Finished() const { return elapsed_ + 1e-9 >= length_; }
  bool CloseControlShown() const;
  // The middle of the close control in screen pixels, for Pointer::Press.
  Vec2 CloseControlPosition() const;
  // The middle of the ad's picture (pressing it is a click on the ad).
  Vec2 ContentPosition() const;
  // The countdown as shown, e.g. "Reward in 12 s".
  const std::string& CountdownText() const;

  std::function<void()> OnCloseClicked;
  std::function<void()> OnContentClicked;

  const char* KindName() const override { return "AdOverlay"; }

 private:
  void Refresh();

  AdFormat format_ = AdFormat::Interstitial;
  double length_ = 0, closeAfter_ = 0, elapsed_ = 0;
  Ref<SceneObject> closeControl_, content_;
  Ref<TextLabel> countdown_, title_;
  Ref<Image> progress_;
};
