/*
 * Finds the mesh filter beside a renderer and turns the mesh's local bounds into a world box,
 * keeping both results between calls. bounds() goes through filter() and falls back to the base
 * class's point box when there is no filter or no mesh.
 */
#include "engine/scene3d/mesh_renderer.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/transform_bounds.h"

namespace eng {

ComponentRegistry& MeshRenderer::Enabled() {
  static ComponentRegistry registry;
  return registry;
}

MeshFilter* MeshRenderer::filter() const {
  // A freed filter's place may hold another component by now: it is taken again only as a MeshFilter.
  if (_filter && gameObject()->HasLiveComponent(_filter) && typeid(*_filter) == typeid(MeshFilter))
    return static_cast<MeshFilter*>(_filter);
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
  // Comparing the local box by value also notices a swapped mesh or filter, and a world stamp
  // above the cached one means the transform has moved since.
  if (_cached.stamp && _cached.local == local && transform()->worldStamp() <= _cached.stamp) return _cached.world;
  _cached = {local, TransformBounds(*transform(), local), Transform::stampNow()};
  return _cached.world;
}

}  // namespace eng
