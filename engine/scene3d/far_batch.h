#pragma once
// The far level of a group of mesh renderers, merged into one static mesh with one run of triangles per
// member. While a member looks small on the screen (its bounds span less than farBelow of the view's
// height) the painter draws the member's run, in the material the member wears then, instead of the
// member's own mesh; it turns near again above nearAbove, so that a member at the threshold does not
// flicker. A member that is not drawn near (disabled, inactive, outside the view) is not drawn far either.
// The mesh's vertices are in the batch's own space.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/handle.h"
#include "engine/scene3d/mesh.h"

namespace eng {

class MeshRenderer;

class FarBatch : public Component {
 public:
  struct Member {
    Handle<MeshRenderer> renderer;
    int first = 0, count = 0;  // the run of the mesh's triangle indices
    bool far = false;          // the painter's last choice
  };

  FarBatch() {
    _ticks = false;
    JoinRegistry(Enabled());
  }
  // The enabled batches on active objects.
  static ComponentRegistry& Enabled();
  // Moves with every Set, so that a painter knows when to look the members up again.
  static uint64_t revision() { return _revision; }

  // Runs outside the mesh's triangles are refused with an error line and leave the batch as it was.
  bool Set(MeshPtr mesh, std::vector<Member> members);
  const MeshPtr& mesh() const { return _mesh; }
  std::vector<Member>& members() { return _members; }
  const std::vector<Member>& members() const { return _members; }

  // Shares of the view's height (see above); nearAbove at least farBelow.
  float farBelow = 0.04f;
  float nearAbove = 0.05f;
  // The runs are closed solids whose faces turned away from the eye need not be drawn.
  bool closed = false;

 private:
  MeshPtr _mesh;
  std::vector<Member> _members;
  static inline uint64_t _revision = 0;
};

}  // namespace eng
