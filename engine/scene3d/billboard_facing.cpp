#include "engine/scene3d/billboard_facing.h"

#include "engine/core/transform.h"
#include "engine/scene3d/camera.h"

namespace eng {

void BillboardFacing::LateUpdate() {
  Camera* cam = Camera::main();
  if (!cam) return;
  Transform* c = cam->transform();
  transform()->SetRotation(Quaternion::LookRotation(c->forward(), c->up()));
}

}  // namespace eng
