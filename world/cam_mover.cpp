/*
 * Moves the city camera in two stages: input shifts, turns and zooms a pivot, a default camera
 * point is placed behind that pivot, and the real camera then eases towards its target point. The
 * zoom distance is the central state, since it selects the interpolated step and with it pitch,
 * glide speed, pan speed and fog. Start has to settle the step table before the distance is taken
 * from it. A timed orbit replaces this motion while it runs and keeps writing its centre, heading
 * and distance back to the pivot state, so the default motion continues from there.
 */
#include "world/cam_mover.h"

#include <array>
#include <cmath>
#include <sstream>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/render_settings.h"
#include "world/build_point.h"
#include "world/camera_moves.h"
#include "world/city_axes.h"
#include "world/segment_point.h"
#include "world/street_point.h"

using eng::Mathf;
using eng::Quaternion;
using eng::Vector3;

namespace {

// Steps for the default distance range, used until the scene sets its own and whenever its set is unusable.
const std::vector<CamMover::ZoomStep>& FallbackSteps() {
  // Distances grow strictly and end at 150, so this table passes ValidZoomSteps for the default
  // range of 5 to 150.
  static const std::vector<CamMover::ZoomStep> steps{
      {5, 20, 30, true, false, 200, 600, 1},
      {40, 45, 40, false, false, 300, 900, 0},
      {80, 55, 60, false, false, 300, 1200, 0},
      {150, 65, 80, false, false, 400, 1500, 0},
  };
  return steps;
}

std::string PointText(Vector3 p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// Height is dropped before normalizing, so a steep and a flat vector with the same heading give
// the same unit direction.
Vector3 Ground(Vector3 v) { return Vector3{v.x, 0, v.z}.normalized(); }

// Measured in degrees from +z towards +x, between -180 and 180: a forward of (1, 0, 0) gives 90.
float Yaw(const eng::Transform* t) {
  Vector3 f = t->forward();
  return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

// Replaces the whole rotation, so pitch and roll are lost; use it on transforms that carry yaw
// alone.
void SetYaw(eng::Transform* t, float yaw) { t->SetRotation(Quaternion::Euler(0, yaw, 0)); }

}  // namespace

float CamMover::MinMaxValue::GetClampedValue(float v) const { return Mathf::Clamp(v, _minValue, _maxValue); }

// Not clamped, and max must differ from min. In the range 5 to 150 a distance of 77.5 gives 72.5 /
// 145 = 0.5.
float CamMover::MinMaxValue::GetInhValue(float v) const { return (v - _minValue) / (_maxValue - _minValue); }

// The absolute value keeps the start from lying beyond the end, whatever the sign of FogSmooth; an
// end of 600 and a smooth of 200 start the fog at 400.
float CamMover::ZoomStep::FogStart() const { return FogEnd - std::fabs(FogSmooth); }

// Distance is the slanted line to the pivot: 40 at a pitch of 45 degrees stands about 28.3 high.
float CamMover::ZoomStep::CameraHeight() const { return Distance * std::sin(Pitch * Mathf::Deg2Rad); }

// Only the horizontal direction from the centre to the camera is kept, so the orbit begins on the
// side where the camera already is, while radius and height come from the arguments.
CamMover::RoundMotionInfo::RoundMotionInfo(Vector3 center, float radius, float verticalOffset, float rotationSpeed,
                                           float motionTime, Vector3 cameraPosition)
    : CenterPoint(center),
      _verticalOffset(verticalOffset),
      _radius(radius),
      _rotationSpeed(rotationSpeed),
      _initOffset(Ground(cameraPosition - center)),
      _initTime(eng::Time::time()),
      _endTime(eng::Time::time() + motionTime) {}

// The speed is in degrees per second: at 90, two seconds after the start the goal lies opposite
// the starting side.
Vector3 CamMover::RoundMotionInfo::GoalPosition(float now) const {
  Vector3 turned = Quaternion::AngleAxis((now - _initTime) * _rotationSpeed, Vector3::up()) * _initOffset;
  return CenterPoint + turned * _radius + Vector3::up() * _verticalOffset;
}

eng::Camera* CamMover::DrivenCamera() {
  // The main camera leads the scene's camera list; asking for it first spares the per-frame list.
  if (eng::Camera* main = eng::Camera::main()) return main;
  // The list may be empty, so every caller has to cope with a null camera.
  auto cameras = eng::Camera::allCameras();
  return cameras.empty() ? nullptr : cameras.front();
}

bool CamMover::ValidZoomSteps(const std::vector<ZoomStep>& steps, const MinMaxValue& range, std::string& why) {
  if (steps.size() < 2) {
    why = "fewer than two steps";
    return false;
  }
  // Strict growth keeps the divisor in GetInterpolatedZoomStep above zero. The negated comparison
  // also rejects a NaN distance.
  for (size_t i = 1; i < steps.size(); ++i)
    if (!(steps[i].Distance > steps[i - 1].Distance)) {
      why = "step " + std::to_string(i) + " is not farther than step " + std::to_string(i - 1);
      return false;
    }
  // Interpolation clamps to max - 0.1 and needs a step beyond that value; for a maximum of 150 the
  // last step must exceed 149.9.
  if (!(steps.back().Distance > range.GetMaxValue() - 0.1f)) {
    why = "the last step does not reach the largest zoom distance";
    return false;
  }
  return true;
}

void CamMover::CheckZoomSteps() {
  if (_goodZoomSteps.empty()) _goodZoomSteps = FallbackSteps();
  std::string why;
  if (ValidZoomSteps(_zoomSteps, _minMaxValue, why)) {
    _goodZoomSteps = _zoomSteps;
  } else {
    eng::Log::Error("Camera zoom steps are unusable (" + why + "); the last good steps stay");
    _zoomSteps = _goodZoomSteps;
  }
  // The table may just have been swapped for a shorter one, so the index is brought back into it.
  _currentZoomStep = Mathf::Clamp(_currentZoomStep, 0, static_cast<int>(_zoomSteps.size()) - 1);
}

namespace {
// The interface's camera moves, answered by the enabled rig.
class RigCameraMoves : public CameraMoves {
 public:
  // The installed object is not tied to one rig: it looks up Instance at each call and falls back
  // to the base class, which only logs.
  void GoToMyStreet() override {
    if (CamMover::Instance)
      CamMover::Instance->GoToMyStreet();
    else
      CameraMoves::GoToMyStreet();
  }
  void MovePivotTo(eng::Vector3 point) override {
    if (CamMover::Instance && CamMover::Instance->GetOrigin())
      CamMover::Instance->GetOrigin()->SetPosition(point);
    else
      CameraMoves::MovePivotTo(point);
  }
};
}  // namespace

void CamMover::OnEnable() {
  CityAxes::Declare();
  Instance = this;
  // Static, because the installed pointer must stay valid after this rig is gone.
  static RigCameraMoves moves;
  if (!CameraMoves::Installed()) CameraMoves::Install(&moves);
  _currentZoomStep = _defaultZoomStep;
  // Read before LateUpdate starts to overwrite the fog; RoundMotion and PassiveStep put these
  // values back.
  _defaultFogStart = eng::RenderSettings::fogStartDistance;
  _defaultFogEnd = eng::RenderSettings::fogEndDistance;
}

void CamMover::OnDisable() {
  // If another rig has been enabled in the meantime, Instance already points to it and must stay.
  if (Instance.get() == this) Instance = nullptr;
}

void CamMover::Start() {
  // A scene without steps gets the fallback before the check, so the empty table itself is not
  // reported as an error.
  if (_zoomSteps.empty()) _zoomSteps = FallbackSteps();
  CheckZoomSteps();
  _actualZoomValue = _minMaxValue.GetClampedValue(_zoomSteps[_currentZoomStep].Distance);
  _zoomValue = _minMaxValue.GetInhValue(_actualZoomValue);
}

// The viewing direction is taken from the camera point's old position, then the point backs off
// along it by the middle of the zoom range, (5 + 150) / 2 = 77.5 by default. The real camera is
// not touched and follows in LateUpdate.
void CamMover::GoToPoint(Vector3 point) {
  if (!_originPoint || !_defaultCamPoint) return;
  _originPoint->SetPosition(point);
  _defaultCamPoint->LookAt(point);
  _defaultCamPoint->SetPosition(point - _defaultCamPoint->forward() * ((_minMaxValue.GetMinValue() + _minMaxValue.GetMaxValue()) / 2));
}

void CamMover::GoToStreet(const std::string& ownerId) {
  StreetPoint* street = StreetPoint::GetStreetPointByOwner(ownerId);
  if (!street) {
    eng::Log::Warning("Street not exists");
    return;
  }
  // The first active segment decides: its free build point is preferred, otherwise the segment
  // itself. With no active segment the view stays.
  for (SegmentPoint* segment : street->GetSegmentPoints()) {
    if (!segment->gameObject()->activeSelf()) continue;
    BuildPoint* free = segment->GetFreeBuildPoint();
    GoToPoint(free ? free->transform()->position() : segment->transform()->position());
    return;
  }
}

void CamMover::GoToMyStreet() {
  // Only the step index is reset; the distance then glides there through ChooseZoomStep in
  // DefaultMotion.
  _currentZoomStep = Mathf::Clamp(_defaultZoomStep, 0, static_cast<int>(_zoomSteps.size()) - 1);
  GoToStreet(LoginController::GetUserId());
}

void CamMover::ShowMyStreetNow() {
  GoToMyStreet();
  eng::Camera* camera = DrivenCamera();
  if (!camera || !_originPoint || !_defaultCamPoint || _zoomSteps.empty()) return;
  // GoToPoint left the camera point at the middle of the range. The distance is set first because
  // PlaceDefaultCamPoint reads it, and the finished pose is then copied to the camera, leaving
  // nothing to glide.
  _actualZoomValue = _minMaxValue.GetClampedValue(_zoomSteps[_currentZoomStep].Distance);
  _zoomValue = _minMaxValue.GetInhValue(_actualZoomValue);
  PlaceDefaultCamPoint(GetInterpolatedZoomStep(_actualZoomValue));
  camera->transform()->SetPosition(_defaultCamPoint->position());
  camera->transform()->SetRotation(_defaultCamPoint->rotation());
}

void CamMover::PlaceDefaultCamPoint(const ZoomStep& step) {
  // Only the pitch comes from the step; the distance is the live zoom value. At distance 40 and
  // pitch 45 the local offset is about (0, 28.3, -28.3), and TransformPoint adds the pivot's yaw
  // and position.
  _defaultCamPoint->SetPosition(_originPoint->TransformPoint(Quaternion::Euler(step.Pitch, 0, 0) * Vector3{0, 0, -_actualZoomValue}));
  _defaultCamPoint->LookAt(_originPoint->position());
}

std::optional<eng::Ray> CamMover::RestingRay(Vector3 screen) const {
  eng::Camera* camera = DrivenCamera();
  if (!camera) return std::nullopt;
  const eng::Ray now = camera->ScreenPointToRay(screen);
  BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
  const eng::Transform* rest = selected && selected->GetCamPoint() ? selected->GetCamPoint() : _defaultCamPoint;
  // While the rig is passive the camera does not glide anywhere, so the present ray is already the
  // answer.
  if (!ControlCamera || !rest) return now;
  // The same ray in the camera's own axes, from the pose the camera glides to.
  const eng::Transform* cam = camera->transform();
  // World rotation from the present pose to the resting one. If the camera faces +z and will rest
  // facing +x, a ray straight ahead comes out along +x from the resting position.
  const Quaternion toRest = rest->rotation() * Quaternion::Inverse(cam->rotation());
  return eng::Ray(rest->position() + toRest * (now.origin - cam->position()), toRest * now.direction);
}

void CamMover::LookAt(Vector3 toLookPoint, Vector3 canvasPoint) {
  const std::optional<eng::Ray> ray = RestingRay(canvasPoint);
  if (!ray || !_originPoint) return;
  Vector3 pivot = _originPoint->position();
  eng::Plane ground(Vector3::up(), pivot);
  float enter = 0;
  if (!ground.Raycast(*ray, enter)) return;
  Vector3 hit = ray->GetPoint(enter);
  eng::Log::Info("Look at: pivot " + PointText(pivot) + ", hit " + PointText(hit));
  // Shifts the pivot by the gap between the wanted point and the ground now under the screen
  // point. With the pivot at (0, 0, 0), a hit at (10, 0, 0) and a target of (30, 0, 5), the pivot
  // goes to (20, 0, 5). It also takes on the target's height, because the hit lies at pivot
  // height.
  GoToPoint(toLookPoint - hit + pivot);
}

void CamMover::GoRound(Vector3 centerPoint, float radius, float verticalOffset, float rotationSpeed, float motionTime) {
  eng::Camera* camera = DrivenCamera();
  // Without a camera the orbit starts on the world's back side of the centre. A new orbit replaces
  // one that is still running.
  Vector3 from = camera ? camera->transform()->position() : centerPoint + Vector3::back();
  _currentRoundMotion.emplace(centerPoint, radius, verticalOffset, rotationSpeed, motionTime, from);
}

// An int as fourth argument means whole turns, a float means degrees per second, so the literal's
// type picks the overload. Two turns in 8 seconds give 90 degrees per second; commonTime must not
// be zero.
void CamMover::GoRound(Vector3 centerPoint, float radius, float verticalOffset, int rotations, float commonTime) {
  GoRound(centerPoint, radius, verticalOffset, rotations * 360.0f / commonTime, commonTime);
}

CamMover::ZoomStep CamMover::GetInterpolatedZoomStep(float zoomDistance) const {
  float z = Mathf::Clamp(zoomDistance, _minMaxValue.GetMinValue() + 0.1f, _minMaxValue.GetMaxValue() - 0.1f);
  size_t i = 1;
  while (i < _zoomSteps.size() && !(_zoomSteps[i].Distance > z)) ++i;
  if (_zoomSteps.size() < 2 || i >= _zoomSteps.size()) {
    eng::Log::Error("Something wrong with camController");
    // The nearest end of the table rather than an empty step, which would clip the whole city away.
    ZoomStep end = _zoomSteps.empty() ? FallbackSteps().back() : _zoomSteps.back();
    end.Distance = -1;
    return end;
  }
  const ZoomStep& a = _zoomSteps[i - 1];
  const ZoomStep& b = _zoomSteps[i];
  // At distance 60 the fallback table gives the neighbours 40 and 80, so t = 0.5, pitch 50 and fog
  // end 1050. Below the first step t turns negative and the unclamped blends extrapolate.
  float t = (z - a.Distance) / (b.Distance - a.Distance);
  ZoomStep result;
  // Marks a blended step that is no table entry; CameraHeight has no meaning on it.
  result.Distance = -1;
  result.Pitch = Mathf::LerpUnclamped(a.Pitch, b.Pitch, t);
  result.MoveSpeed = Mathf::LerpUnclamped(a.MoveSpeed, b.MoveSpeed, t);
  result.FogSmooth = Mathf::LerpUnclamped(a.FogSmooth, b.FogSmooth, t);
  result.FogEnd = Mathf::LerpUnclamped(a.FogEnd, b.FogEnd, t);
  // Flags cannot be blended, so they switch halfway. LookUpCoef below is the gradual form of
  // LookUp, computed from the flags and not from the steps' own LookUpCoef.
  const ZoomStep& nearest = t < 0.5f ? a : b;
  result.LookUp = nearest.LookUp;
  result.RotateToGrid = nearest.RotateToGrid;
  result.LookUpCoef = Mathf::LerpUnclamped(a.LookUp ? 1.0f : 0.0f, b.LookUp ? 1.0f : 0.0f, t);
  return result;
}

float CamMover::ChooseZoomStep(float zoomInput, float zoomDistance, float rotateInput) {
  if (_zoomSteps.empty()) return 0;
  const int last = static_cast<int>(_zoomSteps.size()) - 1;
  // Starting from both ends means that a pinch past the first or last step stays on that step.
  int nearer = 0, farther = last;
  float nearerGap = std::fabs(_zoomSteps[0].Distance - zoomDistance);
  float fartherGap = std::fabs(_zoomSteps[last].Distance - zoomDistance);
  for (int i = 0; i <= last; ++i) {
    float gap = std::fabs(_zoomSteps[i].Distance - zoomDistance);
    // Steps within 10 units count as already reached, so a pinch leads to the next one. At 45 in
    // the fallback table the step at 40 is skipped, and the choices are 5 and 80.
    if (gap < _zoomStepEpsilion) continue;
    if (_zoomSteps[i].Distance < zoomDistance) {
      if (gap < nearerGap) {
        nearer = i;
        nearerGap = gap;
      }
    } else if (gap < fartherGap) {
      farther = i;
      fartherGap = gap;
    }
  }
  // A pinch must outweigh the twist two to one and exceed the minimum, otherwise turning the view
  // would also change the step.
  if (std::fabs(zoomInput) > 2 * std::fabs(rotateInput) && std::fabs(zoomInput) > _autoZoomMinimalSens)
    _currentZoomStep = zoomInput > 0 ? nearer : farther;
  _currentZoomStep = Mathf::Clamp(_currentZoomStep, 0, last);
  float offset = zoomDistance - _zoomSteps[_currentZoomStep].Distance;
  if (offset == 0) return 0;
  // Full strength from 10 units away, then fading linearly: 5 units too far returns 0.5, so the
  // glide slows as it arrives.
  return Mathf::Sign(offset) * Mathf::Clamp01(std::fabs(offset) / _zoomStepEpsilion);
}

void CamMover::AlignToGrid(eng::Transform* target, float deltaTime) {
  static constexpr std::array<float, 4> kDiagonals{45, 135, 225, 315};
  const Vector3 forward = target->forward();
  float best = kDiagonals[0], bestAngle = Mathf::Infinity;
  for (float yaw : kDiagonals) {
    Vector3 direction = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
    // The clamp keeps a dot product rounded slightly past 1 from turning acos into NaN.
    float angle = std::acos(Mathf::Clamp(Vector3::Dot(Ground(forward), direction), -1.0f, 1.0f));
    if (angle <= bestAngle) {
      best = yaw;
      bestAngle = angle;
    }
  }
  float current = Yaw(target);
  // The goal is expressed next to the current yaw to take the short way: from -170 towards 225 the
  // difference is 35, so the goal is -135.
  float goal = current + Mathf::DeltaAngle(current, best);
  SetYaw(target, Mathf::SmoothDamp(current, goal, _gridAllignVelocity, _allignSmooth, Mathf::Infinity, deltaTime));
}

void CamMover::LateUpdate() {
  eng::Camera* camera = DrivenCamera();
  if (!camera || !_originPoint || !_defaultCamPoint) return;
  if (!ControlCamera) {
    PassiveStep(camera);
    return;
  }
  const float dt = eng::Time::deltaTime();
  // A finished orbit stays stored, but it no longer counts as running and the default motion takes
  // over by itself.
  if (_currentRoundMotion && _currentRoundMotion->IsRunning(eng::Time::time()))
    RoundMotion(camera, dt);
  else
    DefaultMotion(camera, dt);
}

void CamMover::PassiveStep(eng::Camera* camera) {
  eng::RenderSettings::fogStartDistance = _defaultFogStart;
  eng::RenderSettings::fogEndDistance = kPassiveFarDistance;
  camera->SetFarClipPlane(kPassiveFarDistance);
}

void CamMover::DefaultMotion(eng::Camera* camera, float dt) {
  BuildPoint* selected = BuildPoint::SelectedBuildedBuild.get();
  // The pivot and default point are still updated while a building is selected, so deselecting it
  // leads back to the current city view.
  _targetCamPoint = selected && selected->GetCamPoint() ? selected->GetCamPoint() : _defaultCamPoint;

  // Taken before input changes the distance, so fog, glide speed and pitch in this frame belong to
  // one step.
  const ZoomStep step = GetInterpolatedZoomStep(_actualZoomValue);
  eng::RenderSettings::fogStartDistance = step.FogStart();
  eng::RenderSettings::fogEndDistance = step.FogEnd;
  camera->SetFarClipPlane(step.FogEnd);
  UpRotationCoef = step.LookUpCoef;

  const float rotate = eng::Input::GetAxis(CityAxes::kRotate);
  SetYaw(_originPoint, Yaw(_originPoint) + rotate * _camRotSens * dt);
  if (step.RotateToGrid) AlignToGrid(_originPoint, dt);

  const float zoomInput =
      eng::Input::GetAxis(CityAxes::kPinch) + eng::Input::GetAxis(CityAxes::kScrollWheel) * 0.2f;
  const float glide = ChooseZoomStep(zoomInput, _actualZoomValue, rotate);
  // Positive glide and positive input both shorten the distance. With a glide of 1, a MoveSpeed of
  // 40 and a frame of 0.02 s, the glide alone brings it 0.8 closer.
  _actualZoomValue = _minMaxValue.GetClampedValue(_actualZoomValue - dt * (glide * step.MoveSpeed + zoomInput * _camZoomSens));
  _zoomValue = _minMaxValue.GetInhValue(_actualZoomValue);

  // Panning is faster from farther away: halfway through the zoom range the default speeds 10 and
  // 50 give 30.
  const float panSpeed = Mathf::Lerp(_camMinMoveSens, _camMoveSens, _zoomValue);
  const float touchX = eng::Input::GetAxis(CityAxes::kTouchX), touchY = eng::Input::GetAxis(CityAxes::kTouchY);
  const Vector3 forward = _originPoint->forward(), right = _originPoint->right();
  Vector3 pivot = _originPoint->position();
  // The pivot moves against the touch axes, along its own heading as turned above. Each axis is
  // clamped alone, so a diagonal drag slides along a border.
  pivot.x = _horizontalBorders.GetClampedValue(pivot.x - panSpeed * (forward.x * touchY + right.x * touchX) * dt);
  pivot.z = _verticalBorders.GetClampedValue(pivot.z - panSpeed * (forward.z * touchY + right.z * touchX) * dt);
  _originPoint->SetPosition(pivot);
  PlaceDefaultCamPoint(step);

  eng::Transform* cam = camera->transform();
  const float follow = dt * _camLerpT;
  // Covers a share of the remaining gap: a frame of 0.016 s with the default 10 covers 16 percent.
  // The clamp stops a long frame from overshooting.
  cam->SetPosition(Vector3::Lerp(cam->position(), _targetCamPoint->position(), Mathf::Clamp01(follow)));
  cam->SetRotation(Quaternion::Slerp(cam->rotation(), _targetCamPoint->rotation(), follow));
}

void CamMover::RoundMotion(eng::Camera* camera, float dt) {
  const RoundMotionInfo& round = *_currentRoundMotion;
  eng::RenderSettings::fogStartDistance = _defaultFogStart;
  eng::RenderSettings::fogEndDistance = _defaultFogEnd;
  camera->SetFarClipPlane(_defaultFogEnd);
  UpRotationCoef = 0;

  eng::Transform* cam = camera->transform();
  // Scaled to 60 frames per second, where each frame closes 9 percent of the gap to the moving
  // goal.
  cam->SetPosition(Vector3::Lerp(cam->position(), round.GoalPosition(eng::Time::time()), Mathf::Clamp01(dt * 60 * _roundPositionLerpT)));
  Quaternion look = Quaternion::LookRotation(round.CenterPoint - cam->position());
  cam->SetRotation(Quaternion::Slerp(cam->rotation(), look, dt * 60 * _roundRotationLerpT));

  GoToPoint(round.CenterPoint);
  // Looking straight down, forward has no ground part but up still points along the heading, so
  // their sum keeps a usable direction.
  Vector3 forward = Ground(cam->forward() + cam->up());
  if (forward.sqrMagnitude() > 0) _originPoint->SetRotation(Quaternion::LookRotation(forward, Vector3::up()));
  // Hands the orbit's distance to the default motion, which clamps it to the range on its next
  // step.
  _actualZoomValue = Vector3::Distance(cam->position(), _originPoint->position());
}
