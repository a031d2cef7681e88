#pragma once
// Draws the mesh of the object's mesh filter with its materials.
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/scene3d/renderer.h"

namespace eng {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() { JoinRegistry(Enabled()); }
  // The enabled mesh renderers on active objects.
  static ComponentRegistry& Enabled();
  // The mesh filter's mesh bounds in world space, kept until the mesh bounds or a transform above change.
  Bounds bounds() const override;
  // The first mesh filter on the object, or none.
  MeshFilter* filter() const;
  // While enabled, the transform carries a renderer watch (see Transform::watchedStamp).
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Holds while stamp is not 0 (a box taken at stamp 0 is taken again).
  struct CachedBounds {
    Bounds local;
    Bounds world;
    uint64_t stamp = 0;
  };
  mutable CachedBounds _cached;
  // The filter found last; trusted again only while it is a live MeshFilter of this object.
  mutable Component* _filter = nullptr;
};

}  // namespace eng
