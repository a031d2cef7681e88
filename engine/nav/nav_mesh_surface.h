#pragma once
// The navigation-mesh builder of a scene: while enabled it is the walkable area's builder (NavMesh). It
// rebuilds the mesh from the enabled walkable sources inside its region whenever they change and the
// builder switch is on, one rebuild after the other on a worker thread, and takes each finished mesh on the
// main thread. A rebuild that finishes after the switch went off is dropped, so the area stays empty.
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/core/component.h"
#include "engine/math/bounds.h"
#include "engine/nav/detour_mesh.h"

namespace eng {

class NavMeshSurface : public Component {
 public:
  ~NavMeshSurface() override;

  // Sources that do not overlap the region are left out.
  Bounds region{Vector3::zero(), Vector3{1e6f, 1e6f, 1e6f}};
  NavBuildSettings settings;

  // The mesh in use: none while the switch is off or before the first rebuild landed.
  const DetourMesh* mesh() const { return _mesh.get(); }
  // A rebuild runs, or one is due at the next frame.
  bool rebuilding() const;
  // How many finished rebuilds were taken, and how many dropped.
  uint64_t taken() const { return _taken; }
  uint64_t dropped() const { return _dropped; }

  // Called by NavMesh.
  void MarkDirty() { _dirty = true; }
  void OnSwitch(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartRebuild();
  void Land(uint64_t generation, std::shared_ptr<DetourMesh> mesh);
  void Join();

  std::shared_ptr<DetourMesh> _mesh;
  bool _dirty = true;
  bool _running = false;
  uint64_t _generation = 0;  // a rebuild started under an older one is dropped when it lands
  uint64_t _taken = 0, _dropped = 0;
  std::thread _worker;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace eng
