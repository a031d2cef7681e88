#include "engine/scene3d/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/scene3d/mesh_filter.h"
#include "engine/scene3d/transform_bounds.h"

namespace eng {

Bounds MeshRenderer::bounds() const {
  auto* filter = gameObject()->GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh()) return Renderer::bounds();
  return TransformBounds(*transform(), filter->sharedMesh()->bounds());
}

}  // namespace eng
