// Test fixture: a fresh engine with a fixed 1/60 s clock, a quiet log kept in memory and an
// in-memory key-value store. Steps frames by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/log/log.h"
#include "platform/store/memory_store.h"

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  // Runs `count` frames of the fixed step.
  void Step(int count = 1);
  // Runs frames until `seconds` of game time have passed (rounded up to whole frames).
  void StepSeconds(double seconds);

  Scene& scene() { return engine->activeScene(); }
  SceneObject& Create(const std::string& name = "object", bool active = true, Transform* parent = nullptr) {
    return scene().CreateObject(name, parent, active);
  }

  static constexpr double kFrame = 1.0 / 60.0;
  std::unique_ptr<Engine> engine;
  MemoryStore store;
};
