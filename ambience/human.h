#pragma once
// A pedestrian. A few frames after it is enabled it is placed on a random destination marker snapped onto
// the walkable area; from then on the driver steps it every frame, and each time it has arrived it sends its
// agent to another random marker. It stays hidden and idle while there are no markers.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"

namespace eng {
class NavMeshAgent;
class Renderer;
}  // namespace eng

class Human : public eng::Component {
 public:
  Human() { _ticks = false; }

  // The enabled pedestrians, in the order they were enabled.
  static inline std::vector<Human*> Humans;
  static constexpr float _stopSquareMagnitude = 2.0f;
  static constexpr float _samplePositionRadius = 9999.0f;

  // One step, called by the driver.
  void OnUpdate(float deltaTime);
  eng::NavMeshAgent* GetAngent() const { return _agent.get(); }
  // Snaps originPos onto the nearest point of the walkable area within the sample radius; false, leaving
  // it unchanged, when there is none.
  static bool SetPointToNavMesh(eng::Vector3& originPos);
  // Destroys the pedestrian once no camera sees it.
  void Despawn();

  // Its world position, kept until its transform or one above it changes.
  eng::Vector3 position() const;
  // The positions of Humans, in its order, kept while no transform changes and no pedestrian joins or
  // leaves the list.
  static const std::vector<eng::Vector3>& Positions();
  // The places in Positions() of the pedestrians whose x is a number, by x; kept as Positions() is.
  static const std::vector<uint32_t>& ByX();
  bool initDone() const { return _initDone; }
  eng::Vector3 destPoint() const { return _destPoint; }

  void OnEnable() override;
  void OnDisable() override;

  float _speed = 3;

 private:
  eng::Task Initialising();
  eng::Task Despawning();

  eng::Handle<eng::NavMeshAgent> _agent;
  eng::Handle<eng::Renderer> _renderer;
  eng::Vector3 _destPoint;
  bool _initDone = false;
  eng::TaskHandle _despawning;
  mutable eng::Vector3 _position;
  mutable uint64_t _positionStamp = 0;
  mutable bool _positionKept = false;
  static inline uint64_t _humansChanges = 0;
  struct KeptPositions;
  static const KeptPositions& Kept();
};
