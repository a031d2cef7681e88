/*
 * Walks a pedestrian between randomly picked markers. Enabling lists him in Humans and starts
 * Initialising, which puts him on the walkable area; OnUpdate waits for that and then sends him on
 * whenever he has arrived. Each human caches his own position, and from these Positions and ByX
 * serve one shared snapshot of everyone. Changes to Humans must raise _humansChanges, or the
 * snapshot goes stale.
 */
#include "ambience/human.h"

#include <algorithm>
#include <cmath>

#include "ambience/human_destination_point.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/scene3d/renderer.h"

namespace {
// A marker's position, picked uniformly; none without markers.
const HumanDestinationPoint* RandomPoint() {
  const auto& points = HumanDestinationPoint::AllPoints;
  if (points.empty()) return nullptr;
  return points[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(points.size())))];
}

bool AreaBeingBuilt() {
  const eng::NavMeshSurface* builder = eng::NavMesh::builder();
  return builder && builder->rebuilding();
}
}  // namespace

// Moves originPos onto the walkable area within the sample radius; on failure it is left
// unchanged.
bool Human::SetPointToNavMesh(eng::Vector3& originPos) {
  eng::NavMeshHit hit;
  if (!eng::NavMesh::SamplePosition(originPos, hit, _samplePositionRadius)) return false;
  originPos = hit.position;
  return true;
}

void Human::OnEnable() {
  if (std::find(Humans.begin(), Humans.end(), this) == Humans.end()) {
    Humans.push_back(this);
    ++_humansChanges;
  }
  StartCoroutine(Initialising());
}

void Human::OnDisable() {
  if (std::erase(Humans, this)) ++_humansChanges;
}

eng::Task Human::Initialising() {
  _initDone = false;
  co_await eng::WaitFrames(3);
  _agent = gameObject()->GetComponent<eng::NavMeshAgent>();
  // The agent stays off until the human stands on the walkable area, and remains off if no spot is
  // found there.
  if (_agent) _agent->SetEnabled(false);
  _renderer = gameObject()->GetComponentInChildren<eng::Renderer>();
  if (_renderer) _renderer->SetEnabled(false);
  const HumanDestinationPoint* start = RandomPoint();
  // Without markers he stays hidden, and as _initDone remains false OnUpdate leaves him alone.
  if (!start) co_return;
  eng::Vector3 point = start->transform()->position();
  if (_renderer) _renderer->SetEnabled(true);
  co_await eng::NextFrame();
  // A walkable area that is still being built has nothing to snap onto yet.
  auto building = eng::WaitWhile(AreaBeingBuilt);
  co_await building;
  if (SetPointToNavMesh(point)) {
    transform()->SetPosition(point);
    // His own place counts as the first destination, so the first update finds him arrived and
    // picks a real one.
    _destPoint = point;
    if (_agent) {
      _agent->SetSpeed(_speed);
      _agent->SetEnabled(true);
    }
  }
  _initDone = true;
}

// The kept position holds as long as the transform has no stamp later than the reading. Read at
// stamp 42, it is reused while worldStamp is 42 or less and read anew from 43 on.
eng::Vector3 Human::position() const {
  const eng::Transform* t = transform();
  if (_positionKept && t->worldStamp() <= _positionStamp) return _position;
  _position = t->position();
  _positionStamp = eng::Transform::stampNow();
  _positionKept = true;
  return _position;
}

struct Human::KeptPositions {
  std::vector<eng::Vector3> positions;
  std::vector<uint32_t> byX;
  uint64_t clock = 0, humansChanges = 0;
  bool kept = false;
};

// Rebuilds the snapshot when the transform clock or the list of humans has moved on. The
// references handed out point into this one static object, so a later call may rewrite what they
// show.
const Human::KeptPositions& Human::Kept() {
  static KeptPositions k;
  if (k.kept && k.clock == eng::Transform::stampNow() && k.humansChanges == _humansChanges) return k;
  k.positions.clear();
  k.byX.clear();
  for (const Human* human : Humans) {
    const eng::Vector3 p = human->position();
    // Positions keep the order of Humans, while byX holds indices into them sorted by x. A NaN
    // would break the ordering std::sort relies on, so it is left out: x values 5, NaN and 2 give
    // byX 2, 0, shorter than the positions.
    if (!std::isnan(p.x)) k.byX.push_back(static_cast<uint32_t>(k.positions.size()));
    k.positions.push_back(p);
  }
  std::sort(k.byX.begin(), k.byX.end(), [&](uint32_t a, uint32_t b) { return k.positions[a].x < k.positions[b].x; });
  k.clock = eng::Transform::stampNow();
  k.humansChanges = _humansChanges;
  k.kept = true;
  return k;
}

const std::vector<eng::Vector3>& Human::Positions() { return Kept().positions; }

const std::vector<uint32_t>& Human::ByX() { return Kept().byX; }

void Human::OnUpdate(float) {
  if (!_initDone) return;
  // Compares squares, so _stopSquareMagnitude is a squared distance.
  if ((position() - _destPoint).sqrMagnitude() > _stopSquareMagnitude) return;
  const HumanDestinationPoint* next = RandomPoint();
  if (!next) return;
  eng::Vector3 point = next->transform()->position();
  // _destPoint is still the old one here, so the next update tries again with another random
  // marker.
  if (!SetPointToNavMesh(point)) return;
  _destPoint = point;
  if (_agent && _agent->isActiveAndEnabled()) _agent->SetDestination(point);
}

void Human::Despawn() {
  // Without a renderer the call does nothing, and a despawn already under way is not started
  // twice.
  if (!_renderer || _despawning) return;
  _despawning = StartCoroutine(Despawning());
}

// Looks once a second whether he is still visible, so he vanishes only out of sight and up to
// about a second late. Losing the renderer also ends the wait.
eng::Task Human::Despawning() {
  while (_renderer && _renderer->isVisible()) co_await eng::WaitForSeconds(1);
  eng::Destroy(gameObject());
}
