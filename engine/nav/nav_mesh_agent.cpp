#include "engine/nav/nav_mesh_agent.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"

namespace eng {
namespace {
constexpr float kWarpRadius = 5;
constexpr float kArrived = 1e-4f;
}  // namespace

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavMeshHit hit;
  if (!isActiveAndEnabled() || !isOnNavMesh() ||
      !NavMesh::SamplePosition(target, hit, std::numeric_limits<float>::infinity())) {
    Log::Warning("NavMeshAgent '" + name() + "': SetDestination needs an enabled agent on the walkable area");
    return false;
  }
  _destination = hit.position;
  _hasPath = true;
  return true;
}

float NavMeshAgent::remainingDistance() const {
  return _hasPath ? Vector3::Distance(transform()->position(), _destination) : 0;
}

bool NavMeshAgent::isOnNavMesh() const { return NavMesh::IsOnArea(transform()->position()); }

bool NavMeshAgent::Warp(Vector3 position) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(position, hit, kWarpRadius)) return false;
  transform()->SetPosition(hit.position);
  _hasPath = false;
  _velocity = Vector3::zero();
  return true;
}

void NavMeshAgent::Update() {
  _velocity = Vector3::zero();
  if (!_hasPath || _isStopped || !isOnNavMesh()) return;
  Vector3 pos = transform()->position();
  Vector3 toDest = _destination - pos;
  float dist = toDest.magnitude();
  float travel = std::min(_speed * Time::deltaTime(), dist - _stoppingDistance);
  if (dist <= kArrived || travel <= 0) return;
  Vector3 dir = toDest / dist;
  transform()->SetPosition(pos + dir * travel);
  if (Time::deltaTime() > 0) _velocity = dir * (travel / Time::deltaTime());
  Vector3 flat{dir.x, 0, dir.z};
  if (_updateRotation && flat.sqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(flat.normalized()));
}

}  // namespace eng
