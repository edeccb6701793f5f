// The device's senses on the desktop: none (a controller's gyroscope and rumble serve instead).
#include "platform/render/device_senses.h"

namespace render {

bool ReadDeviceRotationRate(Vec3&) { return false; }
void VibrateDevice(int) {}

}  // namespace render
