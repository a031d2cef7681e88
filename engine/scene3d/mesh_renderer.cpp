#include "engine/scene3d/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/transform_bounds.h"

namespace eng {

ComponentRegistry& MeshRenderer::Enabled() {
  static ComponentRegistry registry;
  return registry;
}

MeshFilter* MeshRenderer::filter() const {
  if (MeshFilter* cached = _filter.get()) return cached;
  MeshFilter* found = gameObject()->GetComponent<MeshFilter>();
  _filter = found;
  return found;
}

void MeshRenderer::OnEnable() { transform()->AddWatch(Transform::Watcher::kRenderer); }

void MeshRenderer::OnDisable() { transform()->RemoveWatch(Transform::Watcher::kRenderer); }

Bounds MeshRenderer::bounds() const {
  MeshFilter* filter = this->filter();
  if (!filter || !filter->sharedMesh()) return Renderer::bounds();
  const Bounds& local = filter->sharedMesh()->bounds();
  if (_cached.valid && _cached.local == local && transform()->worldStamp() <= _cached.stamp) return _cached.world;
  _cached = {local, TransformBounds(*transform(), local), Transform::stampNow(), true};
  return _cached.world;
}

}  // namespace eng
