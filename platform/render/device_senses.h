// The phone's own senses where the target has them: the browser's device-motion rotation rate
// and its vibration call. The desktop has neither: no reading, and vibrating does nothing.
#pragma once

#include "platform/math/vec.h"

namespace render {

// The latest rotation rate in radians per second about the device's axes (x pitch, y yaw,
// z roll); false while there is none (no sensor, no permission, no reading yet).
bool ReadDeviceRotationRate(Vec3& radiansPerSecond);
// Vibrates the device for `ms` milliseconds where it can.
void VibrateDevice(int ms);

}  // namespace render
