// HumanPilot: the course pilot with a person's limits (skill_profile.h). It plans its line as the
// play pilot does, but only as far ahead as it looks, and acts on what it saw a reaction time
// ago; its aim wanders, its drags are uneven and go on a little past the aim, a resting finger
// drifts; now and then it looks away and steers on what it saw last, and now and then money
// beats caution and it cuts close to a hazard or through one for the money beside it. The same
// profile and seed give the same run.
#pragma once

#include <cstdint>
#include <deque>

#include "app/course_pilot.h"
#include "app/pilot_random.h"
#include "app/skill_profile.h"

class HumanPilot final : public CoursePilot {
 public:
  HumanPilot(const SkillProfile& profile, uint64_t seed);

 protected:
  void Steer(float error, float left) override;
  void Hold() override;
  int SettleFrames() override { return settleFrames_; }

 private:
  // Game seconds since the previous frame the pilot looked.
  float FrameStep();
  // Starts and ends the moments of looking away and of greed.
  void UpdateMoods(float dt);
  void Rest();  // the finger rests, drifting a little

  struct Aim {
    double time;
    float fromLeftWall;  // where the plan wanted the runner, across the road
  };

  SkillProfile profile_;
  PilotRandom random_;
  int settleFrames_;
  Judgement calm_, greedy_;
  std::deque<Aim> planned_;  // the plans of the last reaction time, oldest first
  bool perceiving_ = false;  // perceived_ holds an aim
  float perceived_ = 0;      // the aim acted on, from the left wall
  double lastLook_ = -1;
  float lapseLeft_ = 0, greedLeft_ = 0;
  float wobble_ = 0;
  float lastPixels_ = 0, overshootLeft_ = 0;
};
