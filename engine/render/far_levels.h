#pragma once
// Each frame's choice between the near meshes of the far batches' members and their runs in the batches
// (see FarBatch), and the runs to draw, grouped by batch and material.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/vector.h"

namespace eng {
class FarBatch;
class Material;
class MeshRenderer;
}  // namespace eng

namespace eng::render {

class FarLevels {
 public:
  struct Group {
    FarBatch* batch = nullptr;
    const Material* material = nullptr;
    const MeshRenderer* first = nullptr;  // the group's first member
    bool covered = false;                 // its members lie behind the interface
    std::vector<std::pair<int, int>> runs;  // [begin, end) of triangle indices
  };

  // Starts a frame seen from eye, with tanHalfFov the tangent of half the view's vertical angle.
  void Begin(Vector3 eye, float tanHalfFov);
  // Whether the renderer, drawn this frame, is a member that looks small enough to be drawn far; then its
  // run joins the frame's groups (those of covered members apart).
  bool TakeFar(const MeshRenderer& renderer, bool covered);
  const std::vector<Group>& groups() const { return _groups; }

 private:
  struct Place {
    FarBatch* batch;
    size_t member;
  };
  void LookUp();
  std::unordered_map<const MeshRenderer*, Place> _places;
  uint64_t _registry = 0, _revision = 0;
  bool _looked = false;
  Vector3 _eye;
  float _tanHalfFov = 1;
  std::vector<Group> _groups;
  std::map<std::tuple<const FarBatch*, const Material*, bool>, size_t> _groupOf;
};

}  // namespace eng::render
