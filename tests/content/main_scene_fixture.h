// Test fixture: the whole main scene as the program builds it, on an in-memory store, with the
// screen at the canvas's reference size; helpers to tap a named element as a player would.
#pragma once

#include <string>

#include "content/main_scene.h"
#include "platform/audio/sound.h"
#include "platform/core/scene_object.h"
#include "platform/haptics/haptics.h"
#include "platform/input/pointer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "save/sls.h"
#include "services/analytics_helper.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_http_server.h"

class MainSceneFixture : public EngineFixture {
 protected:
  MainSceneFixture() {
    Canvas::SetScreenSize(Canvas::kReferenceResolution);
    env.settings.echoServer = RefusedUrl();  // the ads' reachability probe stays on the machine
  }
  ~MainSceneFixture() override {
    engine.reset();
    Sound::SetEnabled(true);
    Haptics::SetOn(true);
    AnalyticsHelper::UseStore(nullptr);  // the main scene points it at this fixture's store
  }

  // Builds the main scene on a store that holds `saveText` ("" none) and lets the first level
  // come in.
  void Start(const std::string& saveText = "") {
    if (!saveText.empty()) store.SetText("Data", saveText);
    env.store = &store;
    env.engineDateTime = true;
    // Loaded as the program loads it: the objects wake after the whole scene is built.
    engine->LoadScene(engine->RegisterScene("Main", [this](Scene& s) { BuildMainScene(s, env); }));
    StepSeconds(0.5);
  }

  // The first object of that name, active or not; null when none.
  SceneObject* Find(const std::string& name) const {
    SceneObject* found = nullptr;
    engine->ForEachScene([&](const Scene& s) {
      for (const auto& o : s.objects()) {
        if (!found && o->name() == name) found = o.get();
      }
    });
    return found;
  }
  Vec2 ScreenCentre(const std::string& name) const {
    SceneObject* o = Find(name);
    return o ? Canvas::CanvasToScreen(o->GetComponent<RectTransform>()->WorldRect().center()) : Vec2{-1, -1};
  }
  // A press and release on the element's centre, then one frame.
  void Tap(const std::string& name) {
    const Vec2 at = ScreenCentre(name);
    Pointer::Press(at);
    Pointer::Release();
    Step();
  }

  GameEnvironment env;
};
