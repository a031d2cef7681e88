/*
 * Checks and stores a batch's merged mesh with its members' triangle runs, and holds the registry
 * of enabled batches.
 */
#include "engine/scene3d/far_batch.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene3d/mesh_renderer.h"

namespace eng {

ComponentRegistry& FarBatch::Enabled() {
  static ComponentRegistry registry;
  return registry;
}

bool FarBatch::Set(MeshPtr mesh, std::vector<Member> members) {
  // Without a mesh the limit is zero, so only empty runs at index 0 pass.
  const int indices = mesh ? static_cast<int>(mesh->triangles().size()) : 0;
  for (const Member& m : members)
    if (m.first < 0 || m.count < 0 || m.first % 3 || m.count % 3 || m.first + m.count > indices) {
      Log::Error("Far batch " + gameObject()->name() + ": a member's run lies outside its mesh");
      return false;
    }
  _mesh = std::move(mesh);
  _members = std::move(members);
  // One counter serves all batches, so a Set on one of them moves it for all.
  ++_revision;
  return true;
}

}  // namespace eng
