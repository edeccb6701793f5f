// What the passes drawn blended over the scene's meshes (sprites, world canvases) share: the
// GL state (tested against the scene's depth without writing it, alpha blended) and the fog
// towards the sky's horizon colour.
#pragma once

#include "platform/render/scene_collector.h"
#include "platform/render/shader_program.h"

namespace render {

// The uCamera, uFogColor and uFogRange uniforms of a world shader (the mesh and ground passes
// fade into the fog the same way).
struct FogUniforms {
  int camera = -1, color = -1, range = -1;
  void Find(const ShaderProgram& shader);
  // Into the program in use.
  void Set(const SceneView& view) const;
};

// Depth tested but not written, alpha blended; End puts back the state the other passes expect.
void BeginBlendedWorldPass();
void EndBlendedWorldPass();

}  // namespace render
