/*
 * Stores a renderer's material slots, makes private copies of them on demand, and answers
 * visibility and shader queries. material() and materials() go through Instance, which copies a
 * slot's material unless Owns finds it among this renderer's own. SetMaterial records ownership
 * before it stores the material, so a later material() returns that same object.
 */
#include "engine/scene3d/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/cull_stamp.h"

namespace eng {

void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (_materials.empty()) _materials.resize(1);
  _materials[0] = std::move(material);
  CullStamp::Raise();
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  _materials = std::move(materials);
  CullStamp::Raise();
}

MaterialPtr Renderer::Instance(size_t slot) {
  MaterialPtr& m = _materials[slot];
  if (!m) return nullptr;
  if (!Owns(m)) {
    // The copy replaces the slot's entry, so sharedMaterial() returns it from now on and the next
    // call finds it owned.
    m = m->Copy(m->name() + " (Instance)");
    AddOwned(m);
  }
  return m;
}

bool Renderer::Owns(const MaterialPtr& material) const {
  return _owned && std::any_of(_owned->begin(), _owned->end(), [&material](const std::weak_ptr<Material>& copy) {
           // Neither pointer ordering before the other means both share one control block. The
           // weak entry keeps that block allocated, so the test also holds for expired copies.
           return !copy.owner_before(material) && !material.owner_before(copy);
         });
}

void Renderer::AddOwned(const MaterialPtr& material) {
  if (!_owned) _owned = std::make_unique<std::vector<std::weak_ptr<Material>>>();
  std::erase_if(*_owned, [](const std::weak_ptr<Material>& copy) { return copy.expired(); });
  if (!Owns(material)) _owned->push_back(material);
}

MaterialPtr Renderer::material() { return _materials.empty() ? nullptr : Instance(0); }

std::vector<MaterialPtr> Renderer::materials() {
  std::vector<MaterialPtr> out;
  for (size_t i = 0; i < _materials.size(); ++i) out.push_back(Instance(i));
  return out;
}

void Renderer::SetMaterial(MaterialPtr material) {
  if (material) AddOwned(material);
  SetSharedMaterial(std::move(material));
}

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  Bounds b = bounds();
  for (Camera* cam : Camera::allCameras())
    if (cam->CanSee(b)) return true;
  return false;
}

std::vector<Renderer*> Renderer::FindByShader(std::string_view shader) {
  std::vector<Renderer*> out;
  for (Renderer* r : GameObject::FindObjectsOfType<Renderer>(true))
    if (std::any_of(r->_materials.begin(), r->_materials.end(), [&](const MaterialPtr& m) { return m && m->shader() == shader; }))
      out.push_back(r);
  return out;
}

}  // namespace eng
