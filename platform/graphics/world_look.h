// WorldLook: how the world around the road looks in a level: the sky's gradient down to the
// horizon, the ground on both sides of the road (grass, water or sand in the level's colours),
// the distance fog that melts the far course into the horizon, the soft light from the sky and
// the ground, the rim that lifts figures off the background, and the blob shadows. Plain data
// that the windowed renderer reads. The game's default look sits in the main scene and a level
// may bring its own: the one enabled most recently is in force. Without any, the renderer draws
// a flat sky and nothing around the road.
#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

enum class GroundKind { Grass, Water, Sand };

class WorldLook : public Component {
 public:
  Color skyTop{0.29f, 0.56f, 0.93f, 1};
  Color skyHorizon{0.80f, 0.90f, 0.98f, 1};  // also the fog's colour, so the far ground meets the sky
  GroundKind groundKind = GroundKind::Grass;
  Color ground{0.46f, 0.74f, 0.33f, 1};        // main colour of the ground
  Color groundDetail{0.40f, 0.66f, 0.28f, 1};  // second colour: mowing stripes, wave crests, ripples
  float groundHeight = -0.22f;  // world height of the ground (the road's top is at 0)
  float fogStart = 30;          // distance from the camera where the fog begins...
  float fogEnd = 110;           // ...and where it hides everything
  Color skyLight{0.40f, 0.42f, 0.46f, 1};     // ambient light on faces turned up...
  Color groundLight{0.24f, 0.24f, 0.23f, 1};  // ...and on faces turned down
  float rim = 0.22f;            // strength of the light along silhouettes
  // Also what the renderer uses without a look; plain constants, as making a component to read
  // them from would make and remove an engine object every frame.
  static constexpr float kDefaultShadowHeight = 0.015f;
  static constexpr float kDefaultShadowStrength = 0.38f;
  float shadowHeight = kDefaultShadowHeight;      // the blob shadows lie on this plane (just above the road)
  float shadowStrength = kDefaultShadowStrength;  // darkness of a shadow's centre, 0..1

  // The look in force: of the enabled ones, the one enabled last; null when none.
  static const WorldLook* Current();

  void OnEnabled() override;
  void OnDisabled() override;
  const char* KindName() const override { return "WorldLook"; }
};
