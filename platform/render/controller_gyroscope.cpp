// GameControllers: the gyroscope of a controller that has one, else the device's own, reported
// once per frame.
#include "platform/input/gyroscope.h"
#include "platform/render/device_senses.h"
#include "platform/render/game_controllers.h"

namespace render {

void GameControllers::FeedGyroscope() {
  for (SDL_GameController* c : controllers_) {
    if (!SDL_GameControllerHasSensor(c, SDL_SENSOR_GYRO)) continue;
    if (!SDL_GameControllerIsSensorEnabled(c, SDL_SENSOR_GYRO) &&
        SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_GYRO, SDL_TRUE) != 0) {
      continue;
    }
    float rate[3] = {0, 0, 0};  // radians per second: pitch, yaw, roll
    if (SDL_GameControllerGetSensorData(c, SDL_SENSOR_GYRO, rate, 3) == 0) {
      Gyroscope::Report(Vec3{rate[0], rate[1], rate[2]});
      return;
    }
  }
  // A phone's own sensor (in the browser), where there is no controller's.
  Vec3 rate;
  if (ReadDeviceRotationRate(rate)) {
    Gyroscope::Report(rate);
    return;
  }
  Gyroscope::ReportNone();
}

}  // namespace render
