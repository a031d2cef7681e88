#pragma once
// The navigation-mesh builder of a scene: while enabled it is the walkable area's builder (NavMesh). It
// rebuilds the mesh from the enabled walkable sources inside its region whenever they change and the
// builder switch is on, one rebuild at a time on a worker thread, and takes each finished mesh on the
// main thread. A change of the sources stops the running rebuild, and the next one starts from the latest
// sources; while rebuilds are held (NavMesh::RebuildHold) none starts. A rebuild that finishes after the
// switch went off is dropped, so the area stays empty.
#include <atomic>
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
  // A rebuild runs, or one is due.
  bool rebuilding() const;
  // How many rebuilds were started; how many finished ones were taken, and how many dropped; how many were
  // stopped before their end by a change or a hold (their mesh is never taken).
  uint64_t started() const { return _started; }
  uint64_t taken() const { return _taken; }
  uint64_t dropped() const { return _dropped; }
  uint64_t stoppedEarly() const { return _stoppedEarly; }

  // Called by NavMesh.
  void MarkDirty();
  void OnSwitch(bool on);
  void OnHold();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool MayStart() const;
  void StartRebuild();
  void StopRunning();
  void Land(uint64_t generation, std::shared_ptr<DetourMesh> mesh, bool stopped);
  void Join();

  std::shared_ptr<DetourMesh> _mesh;
  bool _dirty = true;
  bool _running = false;
  uint64_t _generation = 0;  // a rebuild started under an older one is dropped when it lands
  uint64_t _started = 0, _taken = 0, _dropped = 0, _stoppedEarly = 0;
  std::shared_ptr<std::atomic<bool>> _stop;  // the running rebuild's
  std::thread _worker;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace eng
