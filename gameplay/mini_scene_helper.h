// MiniSceneHelper: moves the main camera onto authored camera positions for a scripted scene.
// StartScene and StopScene show and hide the helper's object; SetCamera parents the camera to a
// position and glides it there (or puts it there at once for a time of 0), then calls back.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

class MiniSceneHelper : public Component {
 public:
  std::vector<Ref<SceneObject>> CameraPositions;

  void StartScene();
  void StopScene();
  // Moves the main camera to CameraPositions[position] over `time` seconds.
  void SetCamera(int position, float time, std::function<void()> callback);

  void OnFirstFrame() override;
  const char* KindName() const override { return "MiniSceneHelper"; }

 private:
  Routine Glide(Ref<SceneObject> camera, float time, std::function<void()> callback);
};
