#include "engine/nav/nav_mesh_surface.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/walkable_area.h"

namespace eng {

NavMeshSurface::~NavMeshSurface() { Join(); }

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
}

void NavMeshSurface::OnDestroy() { _alive.reset(); }

void NavMeshSurface::OnSwitch(bool on) {
  if (!on) {
    _mesh.reset();
    ++_generation;
    _dirty = true;
    return;
  }
  _dirty = true;
  if (!_running) StartRebuild();
}

void NavMeshSurface::Update() {
  if (_dirty && !_running && NavMesh::buildEnabled()) StartRebuild();
}

void NavMeshSurface::StartRebuild() {
  std::vector<WalkableRect> rects;
  for (const WalkableArea* area : NavMesh::Sources()) {
    const WalkableRect rect = area->rect();
    const Bounds box(rect.centre, {rect.size.x, 0, rect.size.y});
    if (region.Intersects(box)) rects.push_back(rect);
  }
  Join();
  _dirty = false;
  _running = true;
  _worker = std::thread([this, rects = std::move(rects), settings = settings, generation = _generation,
                         alive = std::weak_ptr<int>(_alive)] {
    std::shared_ptr<DetourMesh> mesh = DetourMesh::Build(rects, settings);
    MainThread::Post([this, alive, generation, mesh = std::move(mesh)]() mutable {
      if (alive.lock()) Land(generation, std::move(mesh));
    });
  });
}

void NavMeshSurface::Land(uint64_t generation, std::shared_ptr<DetourMesh> mesh) {
  _running = false;
  if (generation != _generation || !NavMesh::buildEnabled()) {
    ++_dropped;
    Log::Debug("NavMeshSurface '" + name() + "': a rebuild that the switch overtook is dropped");
  } else {
    _mesh = std::move(mesh);
    ++_taken;
  }
  if (_dirty && NavMesh::buildEnabled() && isActiveAndEnabled()) StartRebuild();
}

}  // namespace eng
