#pragma once
// One car of the traffic: it follows its curve, waits while something is close ahead, and turns "ghost"
// (no collider, so the others see through it) after being blocked too long. The driver moves it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/task.h"

namespace eng {
class Collider;
class GameObject;
class Transform;
}  // namespace eng

class VehiclePath;

class Vehicle : public eng::Component {
 public:
  static inline std::vector<Vehicle*> Vehicles;

  // One step along the curve; called by the driver only.
  void OnUpdate(float deltaTime);
  void SetVehiclePath(VehiclePath* vehPath);
  // Removes the car once no camera sees it.
  void Despawn();

  VehiclePath* GetVehiclePath() const { return _vehiclePath; }
  float GetTimer() const { return _timer; }
  float GetStopTime() const { return _stopTime; }
  float GetGhostTime() const { return _ghostTime; }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  std::vector<eng::GameObject*> _skins;
  float _posSens = 5;
  float _rotSens = 25;
  float _checkDistance = 3;
  eng::Transform* _checkOrigin = nullptr;
  float _stopTimer = 5;
  float _ghostTimer = 3;
  eng::Collider* _collider = nullptr;

 private:
  eng::Task Despawning();
  void ShowRandomSkin();

  float _stopTime = 0;
  float _ghostTime = 0;
  VehiclePath* _vehiclePath = nullptr;
  int _pathId = 0;  // of _vehiclePath, to tell a curve gone from the registry
  float _timer = 0;
  eng::TaskHandle _despawning;
};
