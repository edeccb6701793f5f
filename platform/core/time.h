// Time: the clock values of the running engine, readable from anywhere on the main thread.
// Inside a physics step, Delta() is the physics step length.
#pragma once

#include <cstdint>

class Time {
 public:
  static float Delta();            // this frame's game time step (scaled), or the physics step
  static float UnscaledDelta();    // this frame's real time step
  static float PhysicsStep();      // length of one physics step (0.02 s by default)
  static void SetPhysicsStep(float seconds);
  static double SinceStart();      // game time since the engine started
  static double UnscaledSinceStart();
  static double SinceSceneLoad();  // game time since the current main scene was loaded
  static float Scale();
  static void SetScale(float scale);
  static int TargetFrameRate();    // -1: no target
  static void SetTargetFrameRate(int fps);
  static uint64_t FrameCount();    // frames begun since start
  static bool InPhysicsStep();
};
