/*
 * Decides per frame which renderers are drawn from their far batch, and collects the index ranges
 * to draw for them. Begin refreshes the renderer lookup when needed and empties the groups, then
 * TakeFar is asked about one renderer at a time. The far flag is kept in the batch's member, so it
 * carries over from frame to frame.
 */
#include "engine/render/far_levels.h"

#include <algorithm>

#include "engine/scene3d/far_batch.h"
#include "engine/scene3d/mesh_renderer.h"

namespace eng::render {

void FarLevels::LookUp() {
  ComponentRegistry& registry = FarBatch::Enabled();
  const std::vector<Component*>& all = registry.All();
  // The lookup is rebuilt only when one of the two revisions has moved since last time.
  if (_looked && _registry == registry.revision() && _revision == FarBatch::revision()) return;
  _looked = true;
  _registry = registry.revision();
  _revision = FarBatch::revision();
  _places.clear();
  for (Component* c : all) {
    auto* batch = static_cast<FarBatch*>(c);
    if (!batch->mesh()) continue;
    for (size_t i = 0; i < batch->members().size(); ++i)
      if (const MeshRenderer* r = batch->members()[i].renderer.get()) _places[r] = {batch, i};
  }
}

void FarLevels::Begin(Vector3 eye, float tanHalfFov) {
  LookUp();
  _eye = eye;
  _tanHalfFov = tanHalfFov > 0 ? tanHalfFov : 1;
  _groups.clear();
  _groupOf.clear();
}

bool FarLevels::TakeFar(const MeshRenderer& renderer, bool covered) {
  if (_places.empty()) return false;
  auto it = _places.find(&renderer);
  if (it == _places.end()) return false;
  FarBatch& batch = *it->second.batch;
  FarBatch::Member& member = batch.members()[it->second.member];
  if (member.renderer.get() != &renderer) return false;  // a renderer made later at a dead member's address
  // The share of the view's height that the bounds' sphere spans.
  const Bounds box = renderer.bounds();
  // The floor avoids a division by zero when the eye sits at the centre.
  const float distance = std::max(Vector3::Distance(_eye, box.center), 1e-3f);
  const float share = box.extents.magnitude() / (distance * _tanHalfFov);
  // Two limits prevent flicker: with farBelow 0.05 and nearAbove 0.08, a share of 0.06 keeps
  // whichever state the member had.
  member.far = member.far ? share < batch.nearAbove : share < batch.farBelow;
  if (!member.far) return false;
  if (member.count == 0) return true;
  const Material* material = renderer.sharedMaterial().get();
  // The map stores an index because growing the vector may move the groups.
  auto [at, added] = _groupOf.try_emplace({&batch, material, covered}, _groups.size());
  if (added) _groups.push_back(Group{&batch, material, &renderer, covered, {}});
  auto& runs = _groups[at->second].runs;
  const int begin = member.first, end = member.first + member.count;
  // Runs [0, 30) and [30, 60) merge into [0, 60). Only the last run is compared, so members
  // arriving out of index order stay separate.
  if (!runs.empty() && runs.back().second == begin) runs.back().second = end;
  else runs.emplace_back(begin, end);
  return true;
}

}  // namespace eng::render
