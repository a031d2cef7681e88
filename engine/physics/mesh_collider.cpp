/*
 * On waking, keeps a mesh that was set before and otherwise borrows the mesh filter's, if the
 * object has one.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/core/game_object.h"
#include "engine/scene3d/mesh_filter.h"

namespace eng {

void MeshCollider::Awake() {
  if (_mesh) return;
  if (auto* filter = gameObject()->GetComponent<MeshFilter>()) _mesh = filter->sharedMesh();
}

}  // namespace eng
