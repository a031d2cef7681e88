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
using eng::Vector3;

void FarStreets::CityBuildings(std::vector<Building>& buildings) {
  for (TeamColorSetter* setter : TeamColorSetter::_teamColorSetters) {
    const int street = setter->GetStreetId();
    if (street < 0) continue;
    for (MeshRenderer* renderer : setter->_meshRenderers)
      if (renderer && renderer->IsAlive())
        if (auto* model = renderer->gameObject()->GetComponent<FarModel>(); model && model->mesh)
          buildings.push_back({street, renderer, model->mesh});
  }
}

void FarStreets::LateUpdate() {
  if (CityInMaking::now()) return;
  const uint64_t cullStamp = eng::CullStamp::now(), renderers = eng::MeshRenderer::Enabled().revision();
  if (_looked && cullStamp == _cullStamp && renderers == _renderers) return;
  _looked = true;
  _cullStamp = cullStamp;
  _renderers = renderers;
  _buildings.clear();
  if (_source) _source(_buildings);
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
  for (size_t begin = 0; begin < _buildings.size();) {
    const int id = _buildings[begin].street;
    size_t end = begin;
    while (end < _buildings.size() && _buildings[end].street == id) ++end;
    Street& street = _streets[id];
    bool same = street.entries.size() == end - begin;
    for (size_t i = 0; same && i < street.entries.size(); ++i) {
      const Entry& e = street.entries[i];
      const Building& b = _buildings[begin + i];
      same = e.renderer.get() == b.renderer && e.address == b.renderer && e.material == b.renderer->sharedMaterial() && e.far == b.far.get();
    }
    if (!same) {
      std::vector<Building> members(_buildings.begin() + static_cast<std::ptrdiff_t>(begin), _buildings.begin() + static_cast<std::ptrdiff_t>(end));
      Rebuild(id, street, members);
    }
    begin = end;
  }
}

void FarStreets::Rebuild(int id, Street& street, std::vector<Building>& buildings) {
  ++_rebuilds;
  street.entries.clear();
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
  const eng::Transform& here = *transform();
  for (const eng::Material* material : materials) {
    std::vector<Vector3> vertices, normals;
    std::vector<eng::Color> colors;
    std::vector<eng::Vector2> uv, uv2;
    std::vector<int> triangles;
    std::vector<eng::FarBatch::Member> members;
    for (const Building& b : buildings) {
      if (b.renderer->sharedMaterial().get() != material) continue;
      const eng::Mesh& far = *b.far;
      const eng::Transform& t = *b.renderer->transform();
      const int base = static_cast<int>(vertices.size());
      for (const Vector3& v : far.vertices()) vertices.push_back(here.InverseTransformPoint(t.TransformPoint(v)));
      for (const Vector3& n : far.normals()) normals.push_back(here.InverseTransformDirection(t.TransformDirection(n)));
      colors.insert(colors.end(), far.colors().begin(), far.colors().end());
      uv.insert(uv.end(), far.uv().begin(), far.uv().end());
      uv2.insert(uv2.end(), far.uv2().begin(), far.uv2().end());
      members.push_back({b.renderer, static_cast<int>(triangles.size()), static_cast<int>(far.triangles().size())});
      for (int index : far.triangles()) triangles.push_back(base + index);
    }
    auto mesh = eng::Mesh::Create("FarStreet_" + std::to_string(id));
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
    batch->farBelow = kFarBelow;
    batch->nearAbove = kNearAbove;
    batch->closed = true;
    batch->Set(std::move(mesh), std::move(members));
    street.batches.emplace_back(go);
  }
}

void FarStreets::DestroyBatches(Street& street) {
  for (auto& batch : street.batches)
    if (eng::GameObject* go = batch.get()) eng::Destroy(go);
  street.batches.clear();
}

void FarStreets::OnDestroy() {
  for (auto& [id, street] : _streets) DestroyBatches(street);
  _streets.clear();
}
