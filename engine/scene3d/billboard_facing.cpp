/*
 * Copies the main camera's orientation onto its own transform, and skips frames in which neither
 * world stamp has changed.
 */
#include "engine/scene3d/billboard_facing.h"

#include "engine/core/transform.h"
#include "engine/scene3d/camera.h"

namespace eng {

void BillboardFacing::LateUpdate() {
  Camera* cam = Camera::main();
  if (!cam) return;
  Transform* c = cam->transform();
  const uint64_t cameraStamp = c->worldStamp();
  if (_camera.get() == cam && cameraStamp == _cameraStamp && transform()->worldStamp() == _ownStamp) return;
  transform()->SetRotation(Quaternion::LookRotation(c->forward(), c->up()));
  _camera = cam;
  _cameraStamp = cameraStamp;
  // Read after the rotation, so that this turn is not taken for a movement next time.
  _ownStamp = transform()->worldStamp();
}

}  // namespace eng
