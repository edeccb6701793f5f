// PointerTranslator: one primary pointer out of SDL's mouse and touch streams.
#include "platform/render/pointer_translator.h"

namespace render {

// Lets one source, mouse or finger, own the pointer from press to release. A press claims source_
// only while it is None, and moves and releases count only from the owner. Accepted events store
// their converted position in last_, which Cancel reuses for its release. Both conversions depend
// on the sizes set here, so they must be current before events are translated; a size with a zero
// or negative side is ignored, which keeps FromWindow from dividing by zero.
void PointerTranslator::SetWindowSize(Vec2 windowPoints, Vec2 drawablePixels) {
  if (windowPoints.x > 0 && windowPoints.y > 0) window_ = windowPoints;
  if (drawablePixels.x > 0 && drawablePixels.y > 0) drawable_ = drawablePixels;
}

Vec2 PointerTranslator::FromWindow(float x, float y) const {
  // With an 800x600 window and a 1600x1200 drawable both factors are 2, so a mouse at (100, 50)
  // lands on (200, 1100).
  const float sx = drawable_.x / window_.x, sy = drawable_.y / window_.y;
  return {x * sx, drawable_.y - y * sy};
}

// Touch y runs downwards from 0 to 1, hence the flip: (0.25, 0.25) on a 1600x1200 drawable becomes
// (400, 900).
Vec2 PointerTranslator::FromTouch(float x, float y) const { return {x * drawable_.x, (1.0f - y) * drawable_.y}; }

std::optional<PointerChange> PointerTranslator::Translate(const SDL_Event& e) {
  using Kind = PointerChange::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      if (source_ != Source::None) return std::nullopt;
      source_ = Source::Mouse;
      last_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return PointerChange{Kind::Press, last_};
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || source_ != Source::Mouse) return std::nullopt;
      last_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return PointerChange{Kind::Move, last_};
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      if (source_ != Source::Mouse) return std::nullopt;
      source_ = Source::None;
      last_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return PointerChange{Kind::Release, last_};
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::None) return std::nullopt;
      source_ = Source::Finger;
      // Remembered so that a second finger can neither move the pointer nor release it.
      finger_ = e.tfinger.fingerId;
      last_ = FromTouch(e.tfinger.x, e.tfinger.y);
      return PointerChange{Kind::Press, last_};
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::Finger || e.tfinger.fingerId != finger_) {
        return std::nullopt;
      }
      last_ = FromTouch(e.tfinger.x, e.tfinger.y);
      return PointerChange{Kind::Move, last_};
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || source_ != Source::Finger || e.tfinger.fingerId != finger_) {
        return std::nullopt;
      }
      source_ = Source::None;
      last_ = FromTouch(e.tfinger.x, e.tfinger.y);
      return PointerChange{Kind::Release, last_};
    default:
      return std::nullopt;
  }
}

std::optional<PointerChange> PointerTranslator::Cancel() {
  if (source_ == Source::None) return std::nullopt;
  // With the owner cleared, the real button or finger release that may follow is dropped, so the
  // press gets just one release.
  source_ = Source::None;
  return PointerChange{PointerChange::Kind::Release, last_};
}

}  // namespace render
