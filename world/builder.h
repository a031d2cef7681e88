#pragma once
// The player's hands on the map: a long press on a building or a rent plot opens its window (with the
// hold-to-select bar under the finger), and the placement ghost of the building type about to be bought
// follows the aim point on screen, snaps to the nearest free plot of the player, turns in 90-degree steps and
// shows green or red by whether its footprint fits.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "world/house_cell.h"
#include "world/pre_build_colorizer.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
namespace eng::ui {
class Button;
class Image;
}  // namespace eng::ui

class Builder : public eng::Component {
 public:
  static constexpr const char* PreBuildPointName = "PreBuildPoint";
  static constexpr float _preBuildAngleStep = 90.0f;
  static constexpr float _longTapTime = 0.5f;

  struct PreBuild {
    eng::Handle<eng::GameObject> PreBuildGO;
    eng::Handle<PreBuildColorizer> Colorizer;
    // The footprint of the building the ghost stands for ("Builds/" + its name).
    std::vector<HouseCell::CellPoint> CellPoints;
  };

  static inline eng::Handle<Builder> Instance;
  static inline bool IsCollide = false;
  static inline bool IsCanBuild = false;
  static inline eng::Event<> OnPreBuildRotated;

  // Shows the ghost of the building type (its name without blanks), made from "Prebuilds/" + name the first
  // time, and turns it one step either way at random. A missing template changes nothing.
  static void SpawnPreBuild(const std::string& buildName);
  // Hides every ghost; no current ghost.
  static void DespawnPreBuild();
  // The current ghost's yaw in whole degrees; 0 without a ghost.
  static int GetPrebuildAngle();
  static PreBuild* CurrentPreBuild() { return _actualPreBuild; }
  static const std::vector<std::unique_ptr<PreBuild>>& PreBuilds() { return _preBuilds; }
  static eng::Transform* PreBuildPoint() { return _preBuildPoint.get(); }

  void AddRotation(int stepCount);
  void AddRotation() { AddRotation(1); }
  // Centres the view on the player's free plot nearest the aim point's ground.
  void FindNearestPoint();
  void FindNearestPoint(eng::Vector3 point);
  eng::ui::Button* GetRotateButton() const { return _rotateButton; }
  eng::ui::Image* GetRotateButtonFX() const { return _rotateButtonFX; }
  // The long-press handler, run every frame.
  void CheckBuildPoint();
  float PressTime() const { return _tempLongTapTime; }
  eng::Vector3 TargetPosition() const { return _targetPos; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Set by the scene.
  int _placeMask = eng::Physics::AllLayers;
  eng::Vector3 _rotateButtonOffsetOnScreen;
  eng::Transform* _inScreenPoint = nullptr;
  float _findFreePlaceRadius = 75;
  float _preBuildSpeed = 10;
  float _preBuildRotSpeed = 60;
  eng::ui::Button* _rotateButton = nullptr;
  eng::ui::Image* _rotateButtonFX = nullptr;

 private:
  void ResetPress();
  void ShowProgress() const;
  static std::vector<HouseCell::CellPoint> FootprintOf(const std::string& buildName);
  // The ray through the aim point hit the ground there; resting: as the camera will see once its glide
  // has ended.
  bool AimAtGround(eng::Vector3& hit, bool resting = false) const;
  void PlaceRotateButton() const;
  // The footprint of the current ghost does not fit the player's plots.
  bool FootprintCollides() const;
  // A long press that reached its time on a cell with a building.
  void OpenBuilding(const std::string& buildId, bool cellHasMyPoint, BuildPoint* myPoint);
  void OpenRentPoint(BuildPoint* point, bool cellHasMyPoint);

  static inline PreBuild* _actualPreBuild = nullptr;
  static inline std::vector<std::unique_ptr<PreBuild>> _preBuilds;
  static inline eng::Handle<eng::Transform> _preBuildPoint;

  eng::Vector3 _targetPos;
  eng::Quaternion _targetRot;
  float _tempLongTapTime = 0;
};
