// RunReport: the lines a bot prints about the run.
#include "app/run_report.h"

#include <cmath>
#include <cstdio>

#include "game/level_controller.h"
#include "platform/core/time.h"

namespace {
// Indexed by the integer value of statusPlayer, so the order must follow that enum and the length
// must match the bound of 5 in Watch.
const char* const kStatusNames[] = {"Hobo", "Poor", "Decent", "Rich", "millionaire"};
}

RunReport::~RunReport() {
  // The handler captures this, so it has to be off the player's event before the report is gone.
  if (Player* p = player_.Get()) p->OnContact.Remove(contact_);
}

void RunReport::Watch(Player* player) {
  if (player != player_.Get()) {
    // Must run before player_ and contact_ are overwritten, since the token belongs to the old
    // player's event.
    if (Player* old = player_.Get()) old->OnContact.Remove(contact_);
    player_ = player;
    // With -1 in all three, the new runner's first settled meter and first valid status are
    // printed even if they equal the old runner's.
    meter_ = lastSeen_ = -1;
    status_ = -1;
    if (player) contact_ = player->OnContact.Add([this](const std::string& tag) { Contact(tag); });
  }
  if (!player) return;
  const double now = Time::SinceSceneLoad();
  if (player->slider) {
    const float fill = player->slider->fillAmount;
    // Settled: the same value two frames running, and not the one printed last.
    if (fill == lastSeen_ && std::fabs(fill - meter_) > 1e-6f) {
      std::printf("%s: %5.2f s  meter %.2f\n", prefix_.c_str(), now, fill);
      meter_ = fill;
    }
    // Updated whether or not a line was printed: fills of 0.20, 0.35, 0.50, 0.50 give one line, at
    // the second 0.50.
    lastSeen_ = fill;
  }
  const int status = static_cast<int>(player->statusPlayer);
  if (status != status_ && status >= 0 && status < 5) {
    std::printf("%s: %5.2f s  status %s\n", prefix_.c_str(), now, kStatusNames[status]);
    status_ = status;
  }
}

void RunReport::Contact(const std::string& tag) {
  const Player* p = player_.Get();
  // The value at the moment of contact, perhaps not settled yet; 0 without a slider.
  const float fill = p && p->slider ? p->slider->fillAmount : 0;
  std::printf("%s: %5.2f s  contact %s (meter %.2f)%s\n", prefix_.c_str(), Time::SinceSceneLoad(), tag.c_str(), fill,
              LevelController::Instance && LevelController::Instance->win    ? ", level won"
              : LevelController::Instance && LevelController::Instance->lose ? ", level lost"
                                                                              : "");
}

const char* LevelOutcome() {
  const LevelController* level = LevelController::Instance;
  if (!level) return "no level";
  if (level->win) return "won";
  if (level->lose) return "lost";
  return level->playing ? "running" : "not started";
}
