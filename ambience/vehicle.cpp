/*
 * Moves a car by time along its curve: _timer divided by the curve's GetTransTime gives the target
 * point, and the body eases towards it, trailing a little behind. A step first makes sure of a
 * registered curve, then handles the ghost state, then looks ahead; only a free way advances the
 * timer. Past the end the car goes on to a random following curve.
 */
#include "ambience/vehicle.h"

#include <algorithm>

#include "ambience/vehicle_path.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene3d/renderer.h"

namespace {
// A uniformly drawn element of a non-empty list.
template <typename T>
const T& Draw(const std::vector<T>& list) {
  return list[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(list.size())))];
}

// Compares the pointer without following it, so it can be asked about a curve that is gone.
// Looking up by the old id also tells a new curve at the same address from the old one.
bool Registered(int pathId, const VehiclePath* path) {
  auto it = VehiclePath::PathsDict.find(pathId);
  return it != VehiclePath::PathsDict.end() && it->second == path;
}
}  // namespace

void Vehicle::SetVehiclePath(VehiclePath* vehPath) {
  _vehiclePath = vehPath;
  _pathId = vehPath ? vehPath->GetPathId() : 0;
  _timer = 0;
}

void Vehicle::OnUpdate(float deltaTime) {
  if (!_vehiclePath || !Registered(_pathId, _vehiclePath)) {
    if (VehiclePath::Paths.empty()) {
      _vehiclePath = nullptr;
      return;
    }
    SetVehiclePath(Draw(VehiclePath::Paths));
  }
  // Handled before the look ahead, so ghost time runs down even while the car is blocked.
  if (_ghostTime > 0) {
    _ghostTime -= deltaTime;
    if (_collider && _collider->enabled()) _collider->SetEnabled(false);
  } else if (_collider && !_collider->enabled()) {
    _collider->SetEnabled(true);
  }
  if (_checkOrigin && eng::Physics::Raycast(eng::Ray(_checkOrigin->position(), _checkOrigin->forward()), _checkDistance,
                                            eng::Physics::AllLayers)) {
    _stopTime += deltaTime;
    // With the defaults, 5 seconds blocked without a break give 3 as a ghost. _stopTime keeps
    // growing, so the ghost time is refilled each step until the way clears; the car itself waits
    // until then.
    if (_stopTime >= _stopTimer) _ghostTime = _ghostTimer;
    return;
  }
  _stopTime = 0;
  const float old = _timer;
  _timer += deltaTime;
  const float length = _vehiclePath->GetTransTime();
  const float t = _timer / length;
  const eng::Vector3 target = _vehiclePath->GetBeziePos(t);
  // The direction is taken between two points of the curve, not from the body, which lags behind
  // it.
  const eng::Vector3 previous = _vehiclePath->GetBeziePos(old / length);
  const eng::Vector3 direction = (target - previous).normalized();
  eng::Transform* body = transform();
  const eng::Vector3 position = body->position();
  // With _posSens 5 and a step of 0.02 seconds the body covers a tenth of the gap; the clamp keeps
  // a long step from overshooting.
  body->SetPosition(position + (target - position) * eng::Mathf::Clamp01(_posSens * deltaTime));
  if (direction.magnitude() > 0.1f) {
    const eng::Vector3 heading = body->forward();
    const eng::Vector3 turned = heading + (direction - heading) * eng::Mathf::Clamp01(_rotSens * deltaTime);
    // Heading and direction can cancel out when opposite, leaving no direction to look in.
    if (turned.sqrMagnitude() > 0) body->SetRotation(eng::Quaternion::LookRotation(turned));
  }
  const std::vector<int>& next = _vehiclePath->GetNextPaths();
  if (next.empty()) return;
  const int drawn = Draw(next);
  auto it = VehiclePath::PathsDict.find(drawn);
  // If the drawn curve has left the registry, the car stays on this one and draws again next step.
  if (t > 1 && it != VehiclePath::PathsDict.end()) SetVehiclePath(it->second);
}

void Vehicle::Despawn() {
  if (!_despawning) _despawning = StartCoroutine(Despawning());
}

eng::Task Vehicle::Despawning() {
  // The first active renderer stands for the whole car; without one the coroutine ends and the car
  // stays.
  eng::Renderer* seen = nullptr;
  for (eng::Renderer* r : gameObject()->GetComponentsInChildren<eng::Renderer>())
    if (r->isActiveAndEnabled()) {
      seen = r;
      break;
    }
  if (!seen) co_return;
  while (seen->isVisible()) co_await eng::WaitForSeconds(1);
  eng::Destroy(gameObject());
}

void Vehicle::ShowRandomSkin() {
  if (_skins.empty()) return;
  const eng::GameObject* shown = Draw(_skins);
  for (eng::GameObject* skin : _skins)
    if (skin) skin->SetActive(skin == shown);
}

void Vehicle::OnEnable() {
  // The search prevents a second entry, while the skin is drawn afresh at each enabling.
  if (std::find(Vehicles.begin(), Vehicles.end(), this) == Vehicles.end()) Vehicles.push_back(this);
  ShowRandomSkin();
}

void Vehicle::OnDisable() { std::erase(Vehicles, this); }
