#pragma once
// An agent that walks its object over the walkable area along the corners of its path to its destination,
// by speed × frame time in every Update, and stops within stoppingDistance of it. Where the area left the
// destination out of reach, the agent walks as near as it comes and asks for the way again there.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace eng {

class NavMeshAgent : public Component {
 public:
  // Snaps the destination onto the walkable area. False, keeping the old path, when the agent is not
  // enabled and on the area or the area is empty.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return _destination; }
  bool hasPath() const { return _hasPath; }
  void ResetPath() { _hasPath = false; }
  // The length of the rest of the path; 0 without one.
  float remainingDistance() const;

  float speed() const { return _speed; }
  void SetSpeed(float s) { _speed = s; }
  float stoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float d) { _stoppingDistance = d; }
  // A stopped agent keeps its path and stays stopped when it gets a new destination.
  bool isStopped() const { return _isStopped; }
  void SetIsStopped(bool stopped) { _isStopped = stopped; }
  // Whether the agent turns to face where it walks (default true).
  bool updateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool update) { _updateRotation = update; }
  Vector3 velocity() const { return _velocity; }

  bool isOnNavMesh() const;
  // Moves the agent onto the area point nearest to position (within 5 units), dropping its path.
  bool Warp(Vector3 position);

  void Update() override;

 private:
  bool Plan();

  Vector3 _destination;
  std::vector<Vector3> _corners;
  size_t _next = 0;
  Vector3 _velocity;
  bool _hasPath = false;
  bool _isStopped = false;
  bool _updateRotation = true;
  float _speed = 3.5f;
  float _stoppingDistance = 0;
};

}  // namespace eng
