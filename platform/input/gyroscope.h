// Gyroscope: the device's rotation rate in radians per second about its own axes (x pitch, y yaw,
// z roll). The windowed program reports the gyroscope of a game controller that has one once
// per frame; without such a controller, and in headless runs, there is no sensor and the rate
// is zero. The game enables it before reading; while disabled it reads zero too.
#pragma once

#include "platform/math/vec.h"

class Gyroscope {
 public:
  static void SetEnabled(bool enabled);
  static bool Enabled();
  // The rate with the sensor's bias removed; zero while disabled or without a sensor.
  static Vec3 RotationRateUnbiased();
  // True while a sensor reports.
  static bool Available();

  // For the program: this frame's reading, or that there is no sensor (any more).
  static void Report(Vec3 radiansPerSecond);
  static void ReportNone();
};
