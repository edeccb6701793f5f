// SceneCollector: a depth-first walk of every scene that composes world matrices on the way
// down, so each object's matrix costs one multiplication.
#include "platform/render/scene_collector.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/camera/camera.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/graphics/blob_shadow.h"
#include "platform/graphics/light.h"
#include "platform/graphics/world_look.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particle_world.h"

namespace render {
namespace {

// Turns the engine's scenes into flat lists that a renderer can draw without touching the scene
// objects. Collect fills the view from camera and light first, then the world look, then walks the
// objects from their roots, and gathers the particles last. That order matters: the look copies
// the light's ambient and sets the shadow plane and strength that the walk uses. Batches are
// emptied but not removed between frames, so their storage is reused and some may be empty.
glm::mat4 LocalMatrix(const Transform& t) {
  const Vec3 p = t.localPosition(), s = t.localScale();
  const Quat q = t.localRotation();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z));
  m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

void CopyColor(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
}

// Projection for a camera that looks along +Z in a left-handed world; clip depth -1..1.
glm::mat4 Projection(const Camera& camera, float aspect) {
  // Keeps the depth range from collapsing: near and far both at 0 become 0.001 and 0.002.
  const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
  if (camera.orthographic) {
    // The orthographic size is half the visible height: 5 at an aspect of 0.5625 shows 10 units by
    // 5.625.
    const float h = camera.orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
  }
  // At 0 or 180 degrees the tangent in the projection would break down.
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
}

}  // namespace

void SceneCollector::Collect(const Engine& engine, float aspect, const Camera* from, bool sprites) {
  // Clears only the instances. A batch whose material is no longer in use stays in the list,
  // empty.
  for (DrawBatch& b : batches_) b.instances.clear();
  instanceCount_ = 0;
  shadows_.clear();
  sprites_ = sprites;
  // Resets every field, so nothing of the last frame's camera, light or look survives when one of
  // them is gone.
  view_ = SceneView{};

  if (const Camera* camera = from ? from : Camera::Main()) {
    const Transform& t = camera->object().transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z)) *
                              glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
    // The camera matrix holds only position and rotation, so scaling the camera's object does not
    // distort the view. A zero or negative aspect counts as square.
    const glm::mat4 viewProjection = Projection(*camera, aspect > 0 ? aspect : 1.0f) * glm::inverse(cameraToWorld);
    std::memcpy(view_.viewProjection, glm::value_ptr(viewProjection), sizeof view_.viewProjection);
    const glm::mat4 inverse = glm::inverse(viewProjection);
    std::memcpy(view_.inverseViewProjection, glm::value_ptr(inverse), sizeof view_.inverseViewProjection);
    view_.cameraPosition[0] = p.x;
    view_.cameraPosition[1] = p.y;
    view_.cameraPosition[2] = p.z;
    view_.cameraRight = q * Vec3::Right();
    view_.cameraUp = q * Vec3::Up();
    view_.cameraForward = q * Vec3::Forward();
    view_.orthographic = camera->orthographic;
    // Must use the same clamp as Projection, or sizes derived from it would not match the picture.
    // A field of view of 60 degrees gives 0.577.
    view_.tanHalfFov = std::tan(std::clamp(camera->fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDegToRad);
    view_.orthographicHalfHeight = camera->orthographicSize;
    view_.hasCamera = true;
  }
  if (const auto* light = engine.FindComponent<DirectionalLight>()) {
    const Vec3 d = light->transform().forward().Normalized();
    view_.lightDirection[0] = d.x;
    view_.lightDirection[1] = d.y;
    view_.lightDirection[2] = d.z;
    CopyColor(view_.lightColor, Color{light->color.r * light->intensity, light->color.g * light->intensity,
                                      light->color.b * light->intensity});
    CopyColor(view_.ambient, light->ambient);
    CopyColor(view_.sky, light->sky);
  } else {
    // Without a light only the direction is replaced; colour, ambient and sky keep the defaults of
    // SceneView.
    const Vec3 d = Vec3{0.3f, -1.0f, 0.5f}.Normalized();
    view_.lightDirection[0] = d.x;
    view_.lightDirection[1] = d.y;
    view_.lightDirection[2] = d.z;
  }

  // Has to come after the light, whose ambient it copies, and before the walk, which needs the
  // shadow settings.
  CollectLook();
  view_.time = static_cast<float>(Time::SinceStart());

  const glm::mat4 identity(1.0f);
  engine.ForEachScene([this, &identity](const Scene& scene) {
    for (const auto& object : scene.objects()) {
      // Walks start at roots only, since Walk reaches the children itself. Starting at a child as
      // well would collect it twice, the second time without its parent's matrix.
      if (!object->transform().parent()) Walk(*object, glm::value_ptr(identity));
    }
  });
  CollectParticles(engine);
}

void SceneCollector::CollectLook() {
  const WorldLook* look = WorldLook::Current();
  shadowHeight_ = look ? look->shadowHeight : WorldLook::kDefaultShadowHeight;
  shadowStrength_ = std::clamp(look ? look->shadowStrength : WorldLook::kDefaultShadowStrength, 0.0f, 1.0f);
  // Without a look, the flat ambient of the light serves both halves of the sky.
  std::copy(view_.ambient, view_.ambient + 3, view_.skyLight);
  std::copy(view_.ambient, view_.ambient + 3, view_.groundLight);
  if (!look) return;
  view_.hasLook = true;
  CopyColor(view_.skyTop, look->skyTop);
  CopyColor(view_.skyHorizon, look->skyHorizon);
  view_.groundKind = static_cast<int>(look->groundKind);
  CopyColor(view_.ground, look->ground);
  CopyColor(view_.groundDetail, look->groundDetail);
  view_.groundHeight = look->groundHeight;
  view_.fogStart = std::max(0.0f, look->fogStart);
  // Keeps the end beyond the start, because a smooth step over an empty or reversed range is
  // undefined. A start of 50 with an end of 20 gives an end of 50.001.
  view_.fogEnd = std::max(view_.fogStart + 1e-3f, look->fogEnd);
  CopyColor(view_.skyLight, look->skyLight);
  CopyColor(view_.groundLight, look->groundLight);
  view_.rim = std::max(0.0f, look->rim);
}

// Finds the batch by a linear search, or appends one. The reference holds only until the next
// append, which may move the vector.
SpriteBatch& SceneCollector::ParticleBatchFor(const std::string& texture) {
  for (SpriteBatch& b : particleBatches_) {
    if (b.texture == texture) return b;
  }
  SpriteBatch& b = particleBatches_.emplace_back();
  b.texture = texture;
  return b;
}

void SceneCollector::CollectParticles(const Engine& engine) {
  for (SpriteBatch& b : particleBatches_) b.instances.clear();
  particleCount_ = 0;
  // Without sprites the world counts as missing, and the particle batches stay cleared.
  const ParticleWorld* world = sprites_ ? engine.FindSystem<ParticleWorld>() : nullptr;
  if (!world) return;
  const ParticleSystem* lastOwner = nullptr;
  SpriteBatch* batch = nullptr;
  for (const Particle& p : world->particles()) {
    const ParticleSystem& owner = world->Owner(p);
    if (&owner != lastOwner) {  // particles of one system mostly come together
      lastOwner = &owner;
      // Looked up again at each change of owner, the only place where the vector can grow, so the
      // pointer is never stale.
      batch = &ParticleBatchFor(owner.texture);
    }
    const Color c = world->ColorOf(p);
    const float size = world->SizeOf(p);
    // Invisible particles are dropped here, so the count covers only those to be drawn.
    if (c.a <= 0 || size <= 0) continue;
    batch->instances.push_back(SpriteInstance{{p.position.x, p.position.y, p.position.z}, size, {c.r, c.g, c.b, c.a}});
    ++particleCount_;
  }
}

// Depth first: an object's world matrix is its parent's times its own and is passed down to the
// children. An inactive object ends the walk for its whole subtree.
void SceneCollector::Walk(const SceneObject& object, const float* parentMatrix) {
  if (!object.activeInHierarchy()) return;
  const glm::mat4 world = glm::make_mat4(parentMatrix) * LocalMatrix(object.transform());
  for (const auto& component : object.components()) {
    if (const auto* shadow = dynamic_cast<const BlobShadow*>(component.get())) {
      // Shadows need only the object's position and go to their own list, not to a mesh batch.
      if (sprites_ && shadow->isActiveAndEnabled()) AddShadow(*shadow, glm::value_ptr(world));
      continue;
    }
    const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
    if (!renderer || !renderer->isActiveAndEnabled()) continue;
    MeshInstance instance;
    std::memcpy(instance.model, glm::value_ptr(world), sizeof instance.model);
    // A flattened object (a scale of 0 on some axis) has no inverse; its own matrix will do.
    const glm::mat3 linear(world);
    // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly.
    // With a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), tilted as the stretched
    // surface is; its length is left to the shader.
    const glm::mat3 normal = std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    std::memcpy(instance.normal, glm::value_ptr(normal), sizeof instance.normal);
    const Color c = renderer->material.color;
    instance.color[0] = c.r;
    instance.color[1] = c.g;
    instance.color[2] = c.b;
    instance.color[3] = c.a;
    BatchFor(*renderer).instances.push_back(instance);
    ++instanceCount_;
  }
  for (const Transform* child : object.transform().children()) Walk(child->object(), glm::value_ptr(world));
}

void SceneCollector::AddShadow(const BlobShadow& shadow, const float* worldMatrix) {
  // In a column-major matrix, elements 12 to 14 are the translation.
  const glm::vec3 at(worldMatrix[12], worldMatrix[13], worldMatrix[14]);
  const float radius = std::max(0.0f, shadow.radius);
  // Also guards the division by the radius below.
  if (radius <= 0) return;
  // Lighter and a little wider as the object rises above the plane; gone well above it.
  const float height = std::max(0.0f, at.y - shadowHeight_);
  // The shadow is gone at a height of six radii. With radius 0.5 and height 1.5, fade is 1 - 1.5 /
  // 3 = 0.5, and the size below becomes 2 * 0.5 * (1 + 0.3 * 0.5) = 1.15. An object below the
  // plane counts as height 0 and gets full strength.
  const float fade = std::clamp(1.0f - height / (6.0f * radius), 0.0f, 1.0f);
  const float alpha = std::clamp(shadow.strength, 0.0f, 1.0f) * shadowStrength_ * fade;
  if (alpha <= 0) return;
  shadows_.push_back(SpriteInstance{{at.x, shadowHeight_, at.z}, 2 * radius * (1 + 0.3f * (1 - fade)), {0, 0, 0, alpha}});
}

DrawBatch& SceneCollector::BatchFor(const MeshRenderer& renderer) {
  const Material& m = renderer.material;
  // Only the colour's alpha decides; see-through pixels in a texture do not make a batch
  // transparent.
  const bool transparent = m.color.a < 1.0f;
  for (DrawBatch& b : batches_) {
    if (b.mesh == renderer.mesh && b.unlit == m.unlit && b.transparent == transparent && b.texture == m.texture) {
      return b;
    }
  }
  // Opaque batches stay ahead of the see-through ones; a new batch joins the end of its kind.
  auto at = batches_.end();
  if (!transparent) {
    // With batches opaque, opaque, transparent, a new opaque one goes in third place. Inserting
    // can move the other batches, so a reference returned earlier must not be kept.
    at = std::find_if(batches_.begin(), batches_.end(), [](const DrawBatch& b) { return b.transparent; });
  }
  DrawBatch& b = *batches_.emplace(at);
  b.mesh = renderer.mesh;
  b.texture = m.texture;
  b.unlit = m.unlit;
  b.transparent = transparent;
  return b;
}

}  // namespace render
