#pragma once
// Base of everything drawn in the 3D scene: shared materials, per-renderer material copies and
// world bounds. Renderers hold data only; the renderer of the window draws them.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/scene3d/material.h"

namespace eng {

class Renderer : public Component {
 public:
  Renderer() { _ticks = false; }

  // The first material slot, or none.
  MaterialPtr sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
  void SetSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& sharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);

  // This renderer's own copy of its first material, made on first use and named
  // "<name> (Instance)"; the shared material is left unchanged. None without a material.
  MaterialPtr material();
  // Own copies of every slot.
  std::vector<MaterialPtr> materials();
  // Puts a material in the first slot and treats it as this renderer's own.
  void SetMaterial(MaterialPtr material);

  // World-space box of what is drawn; a point at the object's position by default.
  virtual Bounds bounds() const;
  // Enabled, active, and inside the view of at least one enabled camera.
  bool isVisible() const;

  // Renderers (inactive ones included) whose shared materials use the shader.
  static std::vector<Renderer*> FindByShader(std::string_view shader);

 private:
  MaterialPtr Instance(size_t slot);
  bool Owns(const MaterialPtr& material) const;
  void AddOwned(const MaterialPtr& material);
  std::vector<MaterialPtr> _materials;
  // This renderer's own copies, by identity: an expired copy never matches a material made later at
  // its address, and expired entries are dropped as copies are added. Made with the first copy: few
  // renderers have one.
  std::unique_ptr<std::vector<std::weak_ptr<Material>>> _owned;
};

}  // namespace eng
