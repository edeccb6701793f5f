// The device's senses in the browser: the page keeps the latest devicemotion rotation rate
// (Module.cashlaneMotion, radians per second, once the browser allows it) and vibrates through
// navigator.vibrate where it exists. A sensor reports many times a second, the device still or
// not: a reading older than half a second is no reading (the events stopped, or the page was
// away), so the camera stops turning instead of going on at the last rate.
#include "platform/render/device_senses.h"

#include <emscripten/emscripten.h>

namespace render {
namespace {

EM_JS(int, cashlane_read_motion, (float* out), {
  var m = Module.cashlaneMotion;
  if (!m || !(performance.now() - Module.cashlaneMotionAt < 500)) return 0;
  HEAPF32[(out >> 2) + 0] = m[0];
  HEAPF32[(out >> 2) + 1] = m[1];
  HEAPF32[(out >> 2) + 2] = m[2];
  return 1;
});

EM_JS(void, cashlane_vibrate, (int ms), {
  try {
    if (navigator.vibrate) navigator.vibrate(ms);
  } catch (e) {
  }
});

}  // namespace

bool ReadDeviceRotationRate(Vec3& radiansPerSecond) {
  float rate[3] = {0, 0, 0};
  if (!cashlane_read_motion(rate)) return false;
  radiansPerSecond = Vec3{rate[0], rate[1], rate[2]};
  return true;
}

void VibrateDevice(int ms) { cashlane_vibrate(ms); }

}  // namespace render
