#pragma once
// GPU copies of meshes, uploaded on first draw and again when the mesh's revision changes; copies of
// meshes that no longer exist are freed by Collect.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl.h"
#include "engine/scene3d/mesh.h"

namespace eng::render {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  GLsizei indexCount = 0;
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // None for a mesh without triangles.
  const GpuMesh* Get(const MeshPtr& mesh);
  void Collect();
  size_t size() const { return _entries.size(); }

 private:
  struct Entry {
    std::weak_ptr<Mesh> mesh;
    uint64_t revision = 0;
    GpuMesh gpu;
  };
  static void Upload(const Mesh& mesh, GpuMesh& gpu);
  static void Free(GpuMesh& gpu);
  std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace eng::render
