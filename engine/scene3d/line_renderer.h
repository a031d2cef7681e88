#pragma once
// A polyline through points with a width and a colour gradient along its length.
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/math/vector.h"
#include "engine/math/gradient.h"
#include "engine/scene3d/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
 public:
  LineRenderer() { JoinRegistry(Enabled()); }
  // The enabled line renderers on active objects.
  static ComponentRegistry& Enabled() {
    static ComponentRegistry registry;
    return registry;
  }
  int positionCount() const { return static_cast<int>(_positions.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count) { _positions.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  const std::vector<Vector3>& positions() const { return _positions; }
  void SetPositions(std::vector<Vector3> positions) { _positions = std::move(positions); }
  // Out-of-range indices are ignored (reads give the origin).
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;

  bool useWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
  float startWidth() const { return _startWidth; }
  float endWidth() const { return _endWidth; }
  void SetWidth(float start, float end) { _startWidth = start; _endWidth = end; }
  float widthMultiplier() const { return _widthMultiplier; }
  void SetWidthMultiplier(float m) { _widthMultiplier = m; }

  const Gradient& colorGradient() const { return _gradient; }
  void SetGradient(Gradient g) { _gradient = std::move(g); }

  Bounds bounds() const override;

 private:
  std::vector<Vector3> _positions;
  bool _useWorldSpace = true;
  float _startWidth = 1, _endWidth = 1, _widthMultiplier = 1;
  Gradient _gradient;
};

}  // namespace eng
