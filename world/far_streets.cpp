/*
 * Gathers the buildings that have a far mesh, groups them by street and merges each group into one
 * batch per material. LateUpdate leaves early while nothing has changed, then sorts the gathered
 * list so that a street's buildings form one run, and compares each run with the entries
 * remembered from the last build. Only streets that differ go to Rebuild, and streets with no
 * buildings left lose their batches. Merged vertices are stored in this component's local space,
 * since the batches are its children; Chain does that conversion.
 */
#include "world/far_streets.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene3d/cull_stamp.h"
#include "engine/scene3d/far_batch.h"
#include "world/city_in_making.h"
#include "world/far_model.h"
#include "world/team_color_setter.h"

using eng::MeshRenderer;
using eng::Quaternion;
using eng::Vector3;

namespace {

// A transform's chain of local values, leaf first, taken once so that many points go through it without
// walking the parents again; each step is the same arithmetic as Transform's own. A step that leaves points
// where they are (no offset, turn or scale) is left out, and a step's identity turn or unit scale is not
// applied: both give the same values (a zero's sign aside).
struct Chain {
  struct Step {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    bool turns, scales;
  };
  std::vector<Step> steps;
  Quaternion rotation;

  // Walks from the leaf to the root and keeps the steps in that order, which ToWorld and FromWorld
  // rely on. The world rotation is kept apart for normals, which need no offset.
  void Take(const eng::Transform& t) {
    steps.clear();
    for (const eng::Transform* s = &t; s; s = s->parent()) {
      const Step step{s->localPosition(), s->localRotation(), s->localScale(), s->localRotation() != Quaternion::identity(),
                      s->localScale() != Vector3::one()};
      if (step.turns || step.scales || step.position != Vector3::zero()) steps.push_back(step);
    }
    rotation = t.rotation();
  }
  // Applies scale, then turn, then offset at each level, leaf first. With scale 2 and offset (10,
  // 0, 0), the point (1, 0, 0) becomes (12, 0, 0).
  Vector3 ToWorld(Vector3 p) const {
    for (const Step& s : steps) {
      if (s.scales) p = Vector3::Scale(s.scale, p);
      if (s.turns) p = s.rotation * p;
      p = s.position + p;
    }
    return p;
  }
  // Undoes ToWorld, so both the levels and the operations inside a level run backwards: (12, 0, 0)
  // loses the offset to give (2, 0, 0), then the scale to give (1, 0, 0).
  Vector3 FromWorld(Vector3 p) const {
    // An axis scaled to zero cannot be inverted; it gives 0 here instead of an infinity or NaN in
    // the merged mesh.
    auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    for (auto s = steps.rbegin(); s != steps.rend(); ++s) {
      p = p - s->position;
      if (s->turns) p = Quaternion::Inverse(s->rotation) * p;
      if (s->scales) p = {safe(p.x, s->scale.x), safe(p.y, s->scale.y), safe(p.z, s->scale.z)};
    }
    return p;
  }
};

}  // namespace

void FarStreets::CityBuildings(std::vector<Building>& buildings) {
  for (TeamColorSetter* setter : TeamColorSetter::_teamColorSetters) {
    const int street = setter->GetStreetId();
    // A negative id means that the street is not known, so there is no group to put the building
    // in.
    if (street < 0) continue;
    for (MeshRenderer* renderer : setter->_meshRenderers)
      if (renderer && renderer->IsAlive())
        if (auto* model = renderer->gameObject()->GetComponent<FarModel>(); model && model->mesh)
          buildings.push_back({street, renderer, model->mesh});
  }
}

void FarStreets::LateUpdate() {
  // Leaves before the stamps are stored, so changes made during the making are still noticed on
  // the first frame after it.
  if (CityInMaking::now()) return;
  const uint64_t cullStamp = eng::CullStamp::now(), renderers = eng::MeshRenderer::Enabled().revision();
  // Both counters must match the last look for the work to be skipped. SetSource clears _looked,
  // which forces a look even when neither has moved.
  if (_looked && cullStamp == _cullStamp && renderers == _renderers) return;
  _looked = true;
  _cullStamp = cullStamp;
  _renderers = renderers;
  _buildings.clear();
  if (_source) _source(_buildings);
  // Sorting by street makes each street one unbroken run, which the loop below needs. Sorting by
  // address inside it gives the same order as the stored entries, so the two can be compared index
  // by index.
  std::sort(_buildings.begin(), _buildings.end(), [](const Building& a, const Building& b) {
    return std::tie(a.street, a.renderer) < std::tie(b.street, b.renderer);
  });
  for (auto it = _streets.begin(); it != _streets.end();) {
    const bool standing = std::any_of(_buildings.begin(), _buildings.end(), [&](const Building& b) { return b.street == it->first; });
    if (standing) {
      ++it;
      continue;
    }
    DestroyBatches(it->second);
    it = _streets.erase(it);
  }
  // Takes one run per pass: streets 3, 3, 7 give the ranges [0, 2) and [2, 3).
  for (size_t begin = 0; begin < _buildings.size();) {
    const int id = _buildings[begin].street;
    size_t end = begin;
    while (end < _buildings.size() && _buildings[end].street == id) ++end;
    Street& street = _streets[id];
    bool same = street.entries.size() == end - begin;
    for (size_t i = 0; same && i < street.entries.size(); ++i) {
      const Entry& e = street.entries[i];
      const Building& b = _buildings[begin + i];
      // A street is kept only if every entry matches in renderer, material and far mesh. Position
      // is not compared, so moving a building does not by itself cause a rebuild.
      same = e.renderer.get() == b.renderer && e.address == b.renderer && e.material == b.renderer->sharedMaterial() && e.far == b.far.get();
    }
    if (!same) {
      // Rebuild reorders the list it gets, so it works on a copy and _buildings keeps its sorted
      // order.
      std::vector<Building> members(_buildings.begin() + static_cast<std::ptrdiff_t>(begin), _buildings.begin() + static_cast<std::ptrdiff_t>(end));
      Rebuild(id, street, members);
    }
    begin = end;
  }
}

void FarStreets::Rebuild(int id, Street& street, std::vector<Building>& buildings) {
  ++_rebuilds;
  street.entries.clear();
  // The entries must be recorded before the sort by position below, while the list is still in
  // address order; otherwise LateUpdate would compare two different orders and rebuild needlessly.
  for (const Building& b : buildings) street.entries.push_back({b.renderer, b.renderer, b.renderer->sharedMaterial(), b.far.get()});
  DestroyBatches(street);
  // Along the street, so that a batch does not depend on the order its buildings were made in.
  std::stable_sort(buildings.begin(), buildings.end(), [](const Building& a, const Building& b) {
    const Vector3 p = a.renderer->transform()->position(), q = b.renderer->transform()->position();
    return std::tie(p.x, p.z, p.y) < std::tie(q.x, q.z, q.y);
  });
  std::vector<const eng::Material*> materials;
  for (const Building& b : buildings)
    if (std::find(materials.begin(), materials.end(), b.renderer->sharedMaterial().get()) == materials.end())
      materials.push_back(b.renderer->sharedMaterial().get());
  Chain here, there;
  here.Take(*transform());
  // Normals are directions, so they take only the rotations: the building's into the world, then
  // the inverse of this object's.
  const Quaternion hereInverse = Quaternion::Inverse(here.rotation);
  for (const eng::Material* material : materials) {
    std::vector<Vector3> vertices, normals;
    std::vector<eng::Color> colors;
    std::vector<eng::Vector2> uv, uv2;
    std::vector<int> triangles;
    std::vector<eng::FarBatch::Member> members;
    {
      // Counts first, so that each array is allocated once before the merge.
      size_t v = 0, n = 0, c = 0, u = 0, u2 = 0, i = 0, m = 0;
      for (const Building& b : buildings)
        if (b.renderer->sharedMaterial().get() == material) {
          const eng::Mesh& far = *b.far;
          v += far.vertices().size();
          n += far.normals().size();
          c += far.colors().size();
          u += far.uv().size();
          u2 += far.uv2().size();
          i += far.triangles().size();
          ++m;
        }
      vertices.reserve(v);
      normals.reserve(n);
      colors.reserve(c);
      uv.reserve(u);
      uv2.reserve(u2);
      triangles.reserve(i);
      members.reserve(m);
    }
    for (const Building& b : buildings) {
      if (b.renderer->sharedMaterial().get() != material) continue;
      const eng::Mesh& far = *b.far;
      there.Take(*b.renderer->transform());
      // Must be read before this building's vertices are added. If 8 vertices are already merged,
      // index 3 of this mesh becomes 11.
      const int base = static_cast<int>(vertices.size());
      for (const Vector3& v : far.vertices()) vertices.push_back(here.FromWorld(there.ToWorld(v)));
      for (const Vector3& n : far.normals()) normals.push_back(hereInverse * (there.rotation * n));
      colors.insert(colors.end(), far.colors().begin(), far.colors().end());
      uv.insert(uv.end(), far.uv().begin(), far.uv().end());
      uv2.insert(uv2.end(), far.uv2().begin(), far.uv2().end());
      // Records where this building's indices start and how many there are, so it must come before
      // they are appended. After a first mesh of 36 indices, the second member starts at 36.
      members.push_back({b.renderer, static_cast<int>(triangles.size()), static_cast<int>(far.triangles().size())});
      for (int index : far.triangles()) triangles.push_back(base + index);
    }
    auto mesh = eng::Mesh::Create("FarStreet_" + std::to_string(id));
    // Taken before the move, which leaves the vector without a size to rely on. If one of two
    // 8-vertex models has no colours, 8 differs from 16 and the whole batch goes without them.
    const size_t count = vertices.size();
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    // A set that some far model lacks is left out rather than misaligned.
    if (normals.size() == count) mesh->SetNormals(std::move(normals));
    if (colors.size() == count) mesh->SetColors(std::move(colors));
    if (uv.size() == count) mesh->SetUVs(std::move(uv));
    if (uv2.size() == count) mesh->SetUV2(std::move(uv2));
    eng::GameObject* go = eng::GameObject::Create("FarStreet_" + std::to_string(id), transform());
    auto* batch = go->AddComponent<eng::FarBatch>();
    // The gap between the two limits keeps a building whose size hovers around one of them from
    // switching back and forth.
    batch->farBelow = kFarBelow;
    batch->nearAbove = kNearAbove;
    batch->closed = true;
    batch->Set(std::move(mesh), std::move(members));
    street.batches.emplace_back(go);
  }
}

void FarStreets::DestroyBatches(Street& street) {
  // A batch object may already be gone, in which case its handle gives null and is skipped.
  for (auto& batch : street.batches)
    if (eng::GameObject* go = batch.get()) eng::Destroy(go);
  street.batches.clear();
}

void FarStreets::OnDestroy() {
  for (auto& [id, street] : _streets) DestroyBatches(street);
  _streets.clear();
}
