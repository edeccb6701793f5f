// MovingBody: marks an object that moves by setting its position (the runner, enemies, flying
// coins). Its colliders are tested against every other collider in each physics step, from
// their placement at that moment.
#pragma once

#include "platform/core/component.h"

class MovingBody final : public Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  const char* KindName() const override { return "MovingBody"; }
};
