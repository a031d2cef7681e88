/*
 * Collects faces into parallel vertex arrays and an index list, then copies them into a mesh.
 * Boxes and roofs are made of Quad and Triangle calls, which give a face its own vertices, so that
 * neighbouring faces keep separate normals and colours. Shielded looks back at triangles already
 * added, so it must follow them and come before Build.
 */
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace eng::render {

// The only place that adds vertices; it pushes to all four arrays so that their sizes stay equal.
void MeshBuilder::Vertex(Vector3 p, Vector3 normal, Color color, SurfaceMask mask) {
  _vertices.push_back(p);
  _normals.push_back(normal);
  _colors.push_back(color);
  _masks.push_back({mask.tint, mask.glow});
}

MeshBuilder& MeshBuilder::Quad(Vector3 bl, Vector3 tl, Vector3 tr, Vector3 br, Color color, SurfaceMask mask) {
  // The corner order sets the normal as well as the winding, so a reversed order turns the face
  // inside out. Only three corners are used, so the fourth should lie in their plane.
  Vector3 n = Vector3::Cross(tl - bl, tr - bl).normalized();
  // Taken before the vertices are added, since the indices count from it: a second quad after one
  // quad gets 4, 5, 6, 4, 6, 7.
  int first = vertexCount();
  for (Vector3 p : {bl, tl, tr, br}) Vertex(p, n, color, mask);
  for (int k : {0, 1, 2, 0, 2, 3}) _triangles.push_back(first + k);
  return *this;
}

MeshBuilder& MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, SurfaceMask mask) {
  Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  int first = vertexCount();
  for (Vector3 p : {a, b, c}) Vertex(p, n, color, mask);
  for (int k : {0, 1, 2}) _triangles.push_back(first + k);
  return *this;
}

MeshBuilder& MeshBuilder::Box(Vector3 c, Vector3 size, Color color, SurfaceMask mask, bool bottom) {
  Vector3 h = size * 0.5f;
  float x0 = c.x - h.x, x1 = c.x + h.x, y0 = c.y - h.y, y1 = c.y + h.y, z0 = c.z - h.z, z1 = c.z + h.z;
  Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, color, mask);  // front (-z)
  Quad({x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1}, color, mask);  // back (+z)
  Quad({x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0}, color, mask);  // left (-x)
  Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, color, mask);  // right (+x)
  Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, color, mask);  // top
  if (bottom) Quad({x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, color, mask);
  return *this;
}

MeshBuilder& MeshBuilder::GableRoof(Vector3 b, Vector2 size, float height, Color roof, Color gable, SurfaceMask gableMask) {
  // The y of size is the extent along z. The roof has no underside, and the slopes get the default
  // mask.
  float x0 = b.x - size.x / 2, x1 = b.x + size.x / 2, z0 = b.z - size.y / 2, z1 = b.z + size.y / 2;
  float y0 = b.y, y1 = b.y + height;
  Quad({x0, y0, z0}, {x0, y1, b.z}, {x1, y1, b.z}, {x1, y0, z0}, roof);  // slope facing -z
  Quad({x1, y0, z1}, {x1, y1, b.z}, {x0, y1, b.z}, {x0, y0, z1}, roof);  // slope facing +z
  Triangle({x0, y0, z1}, {x0, y1, b.z}, {x0, y0, z0}, gable, gableMask);
  Triangle({x1, y0, z0}, {x1, y1, b.z}, {x1, y0, z1}, gable, gableMask);
  return *this;
}

MeshBuilder& MeshBuilder::PyramidRoof(Vector3 b, Vector2 size, float height, Color roof) {
  float x0 = b.x - size.x / 2, x1 = b.x + size.x / 2, z0 = b.z - size.y / 2, z1 = b.z + size.y / 2;
  Vector3 apex{b.x, b.y + height, b.z};
  Triangle({x0, b.y, z0}, apex, {x1, b.y, z0}, roof);
  Triangle({x1, b.y, z0}, apex, {x1, b.y, z1}, roof);
  Triangle({x1, b.y, z1}, apex, {x0, b.y, z1}, roof);
  Triangle({x0, b.y, z1}, apex, {x0, b.y, z0}, roof);
  return *this;
}

// Here first is a position in the index list, not a vertex number. An empty range records no run.
MeshBuilder& MeshBuilder::Shielded(int first, Vector3 boxCenter, Vector3 boxSize, Vector3 normal) {
  ShieldedRun run;
  run.first = first;
  run.count = indexCount() - first;
  run.box = Bounds(boxCenter, boxSize);
  run.normal = normal;
  if (run.count <= 0) return *this;
  const float axis[3] = {normal.x, normal.y, normal.z};
  // One of the box's faces: a side or the top (it has no bottom).
  const bool face = std::count(axis, axis + 3, 0.0f) == 2 && std::fabs(normal.x + normal.y + normal.z) == 1 && normal.y >= 0;
  // How far along the normal the face lies. With centre (0, 1, 0), size (4, 2, 6) and normal (-1,
  // 0, 0) it is 2, so a vertex at x = -2.1 stands 0.1 out.
  const float plane = Vector3::Dot(normal, boxCenter) + std::fabs(Vector3::Dot(normal, run.box.extents));
  auto vertex = [&](int i) { return _vertices[static_cast<size_t>(_triangles[static_cast<size_t>(i)])]; };
  // Starts at a vertex of the run, so that the origin does not get into the bounds.
  Bounds around(vertex(first), Vector3::zero());
  for (int i = first; i < indexCount(); ++i) around.Encapsulate(vertex(i));
  run.center = around.center;
  // Infinity is the start of a running minimum; a normal that fails the face test keeps the margin
  // at 0.
  run.margin = face ? INFINITY : 0;
  for (int i = first; i < indexCount(); ++i) {
    const Vector3 p = vertex(i);
    run.radius = std::max(run.radius, (p - run.center).magnitude());
    const float out = Vector3::Dot(normal, p) - plane;
    run.depth = std::max(run.depth, out);
    // Once 0, the margin stays 0, because later vertices can only lower it.
    if (out < 0) run.margin = 0;
    // Along the face: the distance to its nearest edge on each of the two other axes.
    const Vector3 lo = p - run.box.min(), hi = run.box.max() - p;
    const float along[3][2] = {{lo.x, hi.x}, {lo.y, hi.y}, {lo.z, hi.z}};
    // In the example above, a window from y 0.5 to 1.5 and z -1 to 1 has a margin of 0.5, the
    // smaller of 0.5 and 2. A vertex past an edge gives 0.
    for (int k = 0; k < 3; ++k)
      if (axis[k] == 0) run.margin = std::max(0.0f, std::min({run.margin, along[k][0], along[k][1]}));
  }
  _shielded.push_back(run);
  return *this;
}

// Leaves the builder as it was, so more faces can be added and another mesh built.
MeshPtr MeshBuilder::Build(std::string name) const {
  MeshPtr mesh = Mesh::Create(std::move(name));
  mesh->SetVertices(_vertices);
  mesh->SetTriangles(_triangles);
  mesh->SetNormals(_normals);
  mesh->SetColors(_colors);
  mesh->SetUV2(_masks);
  mesh->SetShieldedRuns(_shielded);
  return mesh;
}

}  // namespace eng::render
