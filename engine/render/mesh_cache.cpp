/*
 * Keeps a vertex array and two buffers on the GPU for each mesh drawn. Get finds or makes the
 * entry and calls Upload when the stored copy does not match the mesh; Collect and the destructor
 * release the GL objects through Free. All of this except size needs the GL context to be current,
 * destruction included.
 */
#include "engine/render/mesh_cache.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace eng::render {
namespace {
// Must equal the sum of the attribute sizes in Upload and the length of the vertex array written
// there.
constexpr int kFloats = 14;  // position 3, normal 3, colour 4, uv 2, uv2 2

// Normals from the faces around each vertex, for meshes that bring none.
std::vector<Vector3> FaceNormals(const Mesh& mesh) {
  std::vector<Vector3> normals(mesh.vertices().size());
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    Vector3 a = v[static_cast<size_t>(t[i])], b = v[static_cast<size_t>(t[i + 1])], c = v[static_cast<size_t>(t[i + 2])];
    // Clockwise triangles face the viewer in the scene's left-handed space.
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The cross product is added unnormalised, so larger triangles weigh more in a shared vertex's
    // normal.
    for (int k = 0; k < 3; ++k) normals[static_cast<size_t>(t[i + static_cast<size_t>(k)])] += n;
  }
  for (Vector3& n : normals) n = n.normalized();
  return normals;
}
}  // namespace

MeshCache::~MeshCache() {
  for (auto& [key, entry] : _entries) Free(entry.gpu);
}

void MeshCache::Free(GpuMesh& gpu) {
  glDeleteBuffers(1, &gpu.ebo);
  glDeleteBuffers(1, &gpu.vbo);
  glDeleteVertexArrays(1, &gpu.vao);
  gpu = GpuMesh();
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
  // Objects and attribute layout are made once and reused by later uploads. Attributes 0 to 4
  // start at bytes 0, 12, 24, 40 and 48 of a 56-byte vertex.
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    const GLsizei stride = kFloats * sizeof(float);
    const int sizes[5] = {3, 3, 4, 2, 2};
    size_t offset = 0;
    for (GLuint a = 0; a < 5; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
      offset += static_cast<size_t>(sizes[a]);
    }
  }
  const size_t n = mesh.vertices().size();
  std::vector<Vector3> computed;
  const std::vector<Vector3>* normals = &mesh.normals();
  // The local vector holds the computed normals, so it has to outlive the pointer to them.
  if (normals->size() != n) normals = &(computed = FaceNormals(mesh));
  // An attribute whose count differs from the vertex count is replaced by a default as a whole.
  const bool hasColors = mesh.colors().size() == n, hasUv = mesh.uv().size() == n, hasUv2 = mesh.uv2().size() == n;
  // The vertex array remembers its index buffer, so this also selects where the indices go below;
  // the array buffer is not part of that state and is bound separately.
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  // The vertices are interleaved straight into the buffer's storage: no copy of them on the heap.
  const auto bytes = static_cast<GLsizeiptr>(n * kFloats * sizeof(float));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
  if (auto* out = static_cast<float*>(glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, GL_MAP_WRITE_BIT))) {
    for (size_t i = 0; i < n; ++i) {
      Vector3 p = mesh.vertices()[i], nn = (*normals)[i];
      Color c = hasColors ? mesh.colors()[i] : Color::white();
      Vector2 uv = hasUv ? mesh.uv()[i] : Vector2{};
      // Without masks the whole surface wears the tint.
      Vector2 uv2 = hasUv2 ? mesh.uv2()[i] : Vector2{1, 0};
      const float vertex[kFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, c.r, c.g, c.b, c.a, uv.x, uv.y, uv2.x, uv2.y};
      std::copy(std::begin(vertex), std::end(vertex), out + i * kFloats);
    }
    glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  // Triangle indices are checked to be within the vertices, so they read as GLuint as they are.
  static_assert(sizeof(int) == sizeof(GLuint));
  const auto& indices = mesh.triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  // Unbound last, so that later index buffer bindings do not change this vertex array.
  glBindVertexArray(0);
}

const GpuMesh* MeshCache::Get(const MeshPtr& mesh) {
  if (!mesh || mesh->triangles().empty()) return nullptr;
  Entry& e = _entries[mesh.get()];
  // The key is an address, which a new mesh may take over from a destroyed one, perhaps with the
  // same revision; the weak pointer tells them apart. The old GL objects are then refilled.
  if (e.mesh.expired() || e.mesh.lock() != mesh || !e.gpu.vao || e.revision != mesh->revision()) {
    e.mesh = mesh;
    e.revision = mesh->revision();
    Upload(*mesh, e.gpu);
  }
  // Map entries do not move when others are added, so the pointer holds until Collect erases the
  // entry or the cache is destroyed.
  return &e.gpu;
}

void MeshCache::Collect() {
  for (auto it = _entries.begin(); it != _entries.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      // Erasing invalidates the iterator, so the loop goes on from the one returned.
      it = _entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng::render
