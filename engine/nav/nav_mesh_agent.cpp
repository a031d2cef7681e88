/*
 * Moves an object along the corners that NavMesh returns. SetDestination snaps the target and
 * plans; Update then spends each frame's walking distance corner by corner, and may plan again at
 * the end of a path that fell short. The corners, the index of the next one and the has-path flag
 * must change together.
 */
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
  // The infinite distance accepts a target however far it is from the area.
  if (!isActiveAndEnabled() || !isOnNavMesh() ||
      !NavMesh::SamplePosition(target, hit, std::numeric_limits<float>::infinity())) {
    Log::Warning("NavMeshAgent '" + name() + "': SetDestination needs an enabled agent on the walkable area");
    return false;
  }
  _destination = hit.position;
  _hasPath = Plan();
  return _hasPath;
}

// The result of CalculatePath is ignored on purpose: a path that ends short of the destination
// still has corners and is walked.
bool NavMeshAgent::Plan() {
  NavMesh::CalculatePath(transform()->position(), _destination, _corners);
  _next = 0;
  return !_corners.empty();
}

float NavMeshAgent::remainingDistance() const {
  if (!_hasPath) return 0;
  float length = 0;
  Vector3 from = transform()->position();
  for (size_t i = _next; i < _corners.size(); from = _corners[i++]) length += Vector3::Distance(from, _corners[i]);
  return length;
}

bool NavMeshAgent::isOnNavMesh() const { return NavMesh::IsOnArea(transform()->position()); }

bool NavMeshAgent::Warp(Vector3 position) {
  NavMeshHit hit;
  if (!NavMesh::SamplePosition(position, hit, kWarpRadius)) return false;
  transform()->SetPosition(hit.position);
  _hasPath = false;
  _corners.clear();
  _velocity = Vector3::zero();
  return true;
}

void NavMeshAgent::Update() {
  _velocity = Vector3::zero();
  if (!_hasPath || _isStopped || !isOnNavMesh()) return;
  const Vector3 start = transform()->position();
  Vector3 pos = start;
  float budget = _speed * Time::deltaTime();
  while (budget > 0 && _next < _corners.size()) {
    const bool last = _next + 1 == _corners.size();
    const Vector3 to = _corners[_next] - pos;
    const float dist = to.magnitude();
    // Only the last corner honours the stopping distance: 5 units away with a distance of 2 leaves
    // 3 to walk.
    const float reach = last ? dist - _stoppingDistance : dist;
    // Skipping a corner already reached also avoids dividing by a zero dist below.
    if (dist <= kArrived || reach <= 0) {
      if (last) break;
      ++_next;
      continue;
    }
    const float travel = std::min(budget, reach);
    pos = pos + to * (travel / dist);
    budget -= travel;
    if (travel >= dist && !last) ++_next;
  }
  // The end of a path that stopped short of the destination: ask again from here, once it leads on.
  if (_next + 1 >= _corners.size() && budget > 0 && Vector3::Distance(pos, _destination) > _stoppingDistance + kArrived) {
    // A copy, because Plan overwrites the corners.
    const Vector3 end = _corners.empty() ? pos : _corners.back();
    if (Vector3::Distance(pos, end) <= kArrived) {
      // Plan starts from the transform, so the position must be written first.
      transform()->SetPosition(pos);
      // A new path with the same end brings the agent no closer, so it is dropped instead of being
      // asked for again every frame.
      if (!Plan() || Vector3::Distance(_corners.back(), end) <= kArrived) _hasPath = false;
      pos = transform()->position();
    }
  }
  const Vector3 moved = pos - start;
  if (moved.sqrMagnitude() <= 0) return;
  transform()->SetPosition(pos);
  // Measured from the actual displacement, so a frame that rounds a corner reports less than the
  // set speed.
  if (Time::deltaTime() > 0) _velocity = moved / Time::deltaTime();
  Vector3 flat{moved.x, 0, moved.z};
  if (_updateRotation && flat.sqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(flat.normalized()));
}

}  // namespace eng
