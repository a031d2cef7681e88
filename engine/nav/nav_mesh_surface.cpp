/*
 * Runs mesh builds on a worker thread and hands the results to the main thread. A dirty flag
 * records that a rebuild is due, StartRebuild copies the inputs and launches the worker, and the
 * posted Land call takes or drops the result and starts the next build if one is due. The
 * generation number tells Land whether the surface was disabled or switched off meanwhile.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/walkable_area.h"

namespace eng {

// The worker's closure holds this, and destroying a joinable std::thread would end the program.
NavMeshSurface::~NavMeshSurface() {
  StopRunning();
  Join();
}

bool NavMeshSurface::rebuilding() const {
  return _running || (_dirty && isActiveAndEnabled() && NavMesh::buildEnabled());
}

void NavMeshSurface::Join() {
  if (_worker.joinable()) _worker.join();
}

void NavMeshSurface::OnEnable() {
  NavMesh::SetBuilder(this);
  _dirty = true;
}

void NavMeshSurface::OnDisable() {
  if (NavMesh::builder() == this) NavMesh::SetBuilder(nullptr);
  _mesh.reset();
  ++_generation;
  StopRunning();
}

// Landings still queued hold only a weak pointer to _alive, so after this they do nothing.
void NavMeshSurface::OnDestroy() { _alive.reset(); }

void NavMeshSurface::MarkDirty() {
  _dirty = true;
  // What it builds is out of date already.
  StopRunning();
}

void NavMeshSurface::OnHold() {
  if (!_running) return;
  // Starting the build cleared the flag, so the interrupted work must be marked due again.
  _dirty = true;
  StopRunning();
}

void NavMeshSurface::OnSwitch(bool on) {
  _dirty = true;
  if (!on) {
    _mesh.reset();
    ++_generation;
    StopRunning();
    return;
  }
  if (!_running && !NavMesh::rebuildsHeld()) StartRebuild();
}

bool NavMeshSurface::MayStart() const {
  return _dirty && !_running && NavMesh::buildEnabled() && !NavMesh::rebuildsHeld();
}

void NavMeshSurface::Update() {
  if (MayStart()) StartRebuild();
}

void NavMeshSurface::StopRunning() {
  if (_running && _stop) _stop->store(true, std::memory_order_relaxed);
}

void NavMeshSurface::StartRebuild() {
  std::vector<WalkableRect> rects;
  for (const WalkableArea* area : NavMesh::Sources()) {
    const WalkableRect rect = area->rect();
    const Bounds box(rect.centre, {rect.size.x, 0, rect.size.y});
    if (region.Intersects(box)) rects.push_back(rect);
  }
  // The previous worker has already posted its landing, but its thread must be joined before
  // _worker can be assigned.
  Join();
  _dirty = false;
  _running = true;
  ++_started;
  _stop = std::make_shared<std::atomic<bool>>(false);
  // Everything is captured by value, so later edits to the settings or sources do not reach the
  // running build.
  _worker = std::thread([this, rects = std::move(rects), settings = settings, generation = _generation, stop = _stop,
                         alive = std::weak_ptr<int>(_alive)] {
    std::shared_ptr<DetourMesh> mesh = DetourMesh::Build(rects, settings, stop.get());
    // A stopped build that got to its end anyway has a whole mesh, which is taken like any other.
    const bool stopped = !mesh && stop->load(std::memory_order_relaxed);
    MainThread::Post([this, alive, generation, stopped, mesh = std::move(mesh)]() mutable {
      if (alive.lock()) Land(generation, std::move(mesh), stopped);
    });
  });
}

void NavMeshSurface::Land(uint64_t generation, std::shared_ptr<DetourMesh> mesh, bool stopped) {
  _running = false;
  _stop.reset();
  if (generation != _generation || !NavMesh::buildEnabled()) {
    ++_dropped;
    Log::Debug("NavMeshSurface '" + name() + "': a rebuild that the switch overtook is dropped");
  } else if (stopped) {
    ++_stoppedEarly;
  } else {
    // A null mesh is taken as well: when nothing walkable is left, the area becomes empty.
    _mesh = std::move(mesh);
    ++_taken;
  }
  // Picks up changes that arrived during the build.
  if (MayStart() && isActiveAndEnabled()) StartRebuild();
}

}  // namespace eng
