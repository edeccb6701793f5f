// ModelView: a UI element that shows what a camera sees, drawn into the element's rectangle in
// its place in the UI (over what is drawn before it, under what is drawn after). The camera's
// aspect is the element's. For 3D previews inside a screen; it takes no pointer.
#pragma once

#include "platform/camera/camera.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/math/color.h"

class ModelView : public Component {
 public:
  Ref<Camera> camera;                      // the view to show
  Color background{0.55f, 0.72f, 0.9f, 1};  // behind the models; alpha 0 keeps what is below
  const char* KindName() const override { return "ModelView"; }
};
