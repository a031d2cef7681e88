/*
 * Each frame this first times a finger held on the map, then eases the placement ghost towards the
 * ground under the aim point. The press side adds up time while finger and camera axes are still,
 * and opens a window once the hold is long enough. On the ghost side the cached ghosts hang under
 * one anchor: Update moves only the anchor, while SpawnPreBuild and DespawnPreBuild choose which
 * ghost is visible. Cache, anchor and current ghost are static, so SpawnPreBuild needs an enabled
 * Builder, whose OnEnable makes the anchor and whose OnDisable destroys it. The fit test reads the
 * eased transform, so it judges where the ghost is now, not where it is heading.
 */
#include "world/builder.h"

#include <optional>
#include <sstream>

#include "core/account/login_controller.h"
#include "core/ui/abstract_window.h"
#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "game/builds_controller.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/city_axes.h"
#include "world/city_hud.h"
#include "world/feature_windows.h"
#include "world/select_progress_bar.h"

using eng::Vector3;

namespace {
constexpr float kStillAxis = 0.05f;
constexpr float kAimDistance = 9999;
// Puts the rotate button this far to the side, off screen, while no ghost is shown.
constexpr float kHiddenButtonDistance = 5000;

std::string PointText(Vector3 p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

// Falls back to the camera CamMover drives when none is marked main. The result can still be null,
// so callers test it.
eng::Camera* ViewCamera() {
  eng::Camera* main = eng::Camera::main();
  return main ? main : CamMover::DrivenCamera();
}

// A null point leaves the pivot where it is, which lets OpenBuilding pass on a plot lookup that
// found nothing.
void MovePivotOnto(const BuildPoint* point) {
  if (!point || !CamMover::Instance || !CamMover::Instance->GetOrigin()) return;
  CamMover::Instance->GetOrigin()->SetPosition(point->transform()->position());
}

// A window whose template is not in the client yet is logged and nothing changes: the HUD stays.
bool Available(const std::string& windowName) {
  if (eng::Resources::Contains(LayerController::kResourceFolder + windowName)) return true;
  eng::Log::Info("The window " + windowName + " is not in the client yet");
  return false;
}

void Open(const std::string& windowName, WindowAction<AbstractWindow> onStart = {}) {
  eng::Log::Info("Long press opens " + windowName);
  MainLayerController::ShowWindow(windowName, std::move(onStart));
}
}  // namespace

void Builder::OnEnable() {
  CityAxes::Declare();
  _preBuildPoint = eng::GameObject::Create(PreBuildPointName)->transform();
  _actualPreBuild = nullptr;
  Instance = this;
  BuildPoint::ClearRegistries();
  if (_rotateButton) {
    // Clearing first keeps one click equal to one step; a second enable would otherwise add a
    // second listener and turn the ghost by 180 degrees.
    _rotateButton->onClick.RemoveAllListeners();
    eng::Handle<Builder> self(this);
    _rotateButton->onClick.AddListener([self] {
      if (self) self->AddRotation();
    });
  }
}

void Builder::OnDisable() {
  // Another Builder may already have put itself in Instance, and its registration must survive
  // this one's shutdown.
  if (Instance.get() == this) Instance = nullptr;
  if (eng::Transform* anchor = _preBuildPoint.get()) eng::Destroy(anchor->gameObject());
  _preBuildPoint = nullptr;
  // _actualPreBuild points into an object this cache owns, so the two are reset together. The
  // ghosts were made under the anchor destroyed above; the next SpawnPreBuild builds them anew.
  _preBuilds.clear();
  _actualPreBuild = nullptr;
  ResetPress();
}

// Reads the cells off a throwaway copy of the real building model, because the ghost's template is
// a different one. A missing template, or a model without a HouseCell, counts as the single cell
// {0, 0, 0}.
std::vector<HouseCell::CellPoint> Builder::FootprintOf(const std::string& buildName) {
  const eng::Template* tpl = eng::Resources::Load(BuildPoint::BuildsPath + buildName);
  if (!tpl) {
    eng::Log::Warning("There is no building model " + std::string(BuildPoint::BuildsPath) + buildName +
                      "; the ghost takes one cell");
    return {{0, 0, 0}};
  }
  eng::GameObject* probe = eng::GameObject::Create("FootprintProbe");
  // The parent is switched off before the model is created under it, so the copy does not become
  // active in the scene; the component search therefore passes true to reach inactive objects.
  probe->SetActive(false);
  eng::GameObject* model = eng::Instantiate(*tpl, probe->transform());
  HouseCell* cell = model ? model->GetComponentInChildren<HouseCell>(true) : nullptr;
  // The cells are copied out before the probe goes, since the HouseCell that holds them goes with
  // it.
  std::vector<HouseCell::CellPoint> cells = cell ? cell->_cellPoints : std::vector<HouseCell::CellPoint>{{0, 0, 0}};
  eng::Destroy(probe);
  return cells;
}

void Builder::SpawnPreBuild(const std::string& buildName) {
  Builder* self = Instance.get();
  eng::Transform* anchor = _preBuildPoint.get();
  if (!self || !anchor) {
    eng::Log::Warning("No map input in the scene for the ghost " + buildName);
    return;
  }
  PreBuild* shown = nullptr;
  // The object name set at creation is the cache key. An entry whose object is gone never matches,
  // so a fresh ghost is made for it.
  for (const auto& cached : _preBuilds)
    if (cached->PreBuildGO && cached->PreBuildGO->name() == buildName) shown = cached.get();
  if (!shown) {
    const eng::Template* tpl = eng::Resources::Load(BuildPoint::PreBuildsPath + buildName);
    if (!tpl) {
      eng::Log::Warning("There is no placement ghost " + std::string(BuildPoint::PreBuildsPath) + buildName);
      return;
    }
    eng::GameObject* go = eng::Instantiate(*tpl, anchor);
    if (!go) return;
    go->SetName(buildName);
    // The ghost has to sit exactly on the anchor, because Update moves and turns the anchor alone.
    go->transform()->SetLocalPosition({});
    go->transform()->SetLocalRotation({});
    auto preBuild = std::make_unique<PreBuild>();
    preBuild->PreBuildGO = go;
    preBuild->Colorizer = go->GetComponentInChildren<PreBuildColorizer>(true);
    preBuild->CellPoints = FootprintOf(buildName);
    // The raw pointer stays good after the move and after later growth of the vector: only the
    // unique_ptr changes place, not the PreBuild it owns.
    shown = preBuild.get();
    _preBuilds.push_back(std::move(preBuild));
  }
  for (const auto& cached : _preBuilds)
    if (cached->PreBuildGO) cached->PreBuildGO->SetActive(cached.get() == shown);
  _actualPreBuild = shown;
  // The turn is applied to the rotation left by the previous ghost, not to zero: from 90 degrees
  // the new target is 180 or 0.
  self->AddRotation(eng::Random::value() > 0.5f ? 1 : -1);
}

void Builder::DespawnPreBuild() {
  for (const auto& cached : _preBuilds)
    if (cached->PreBuildGO) cached->PreBuildGO->SetActive(false);
  _actualPreBuild = nullptr;
}

// Reads the eased rotation, so during a turn the result can lie between two 90-degree steps.
int Builder::GetPrebuildAngle() {
  if (!_actualPreBuild || !_actualPreBuild->PreBuildGO) return 0;
  return eng::Mathf::RoundToInt(_actualPreBuild->PreBuildGO->transform()->eulerAngles().y);
}

// Only the target turns here; the anchor follows in Update. A listener that calls GetPrebuildAngle
// from the event still gets the old yaw.
void Builder::AddRotation(int stepCount) {
  _targetRot = _targetRot * eng::Quaternion::AngleAxis(_preBuildAngleStep * static_cast<float>(stepCount), Vector3::up());
  OnPreBuildRotated.Raise();
}

bool Builder::AimAtGround(Vector3& hitPoint, bool resting) const {
  eng::Camera* camera = ViewCamera();
  if (!camera || !_inScreenPoint) return false;
  Vector3 screen = _inScreenPoint->position();
  screen.z = 0;
  std::optional<eng::Ray> ray;
  // The resting ray applies only if the view really is the driven camera. When RestingRay yields
  // nothing, the camera's present ray is used instead.
  if (resting && CamMover::Instance && camera == CamMover::DrivenCamera()) ray = CamMover::Instance->RestingRay(screen);
  if (!ray) ray = camera->ScreenPointToRay(screen);
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(*ray, hit, kAimDistance, _placeMask, eng::QueryTriggerInteraction::Ignore))
    return false;
  hitPoint = hit.point;
  return true;
}

void Builder::Update() {
  // Runs before the aim test so that long presses work even when the aim ray hits no ground.
  CheckBuildPoint();
  Vector3 hit;
  // On a miss the target, the ghost and both static flags keep their values from the last frame
  // that hit.
  if (!AimAtGround(hit)) return;
  _targetPos = hit;
  BuildPoint* free = BuildPoint::GetFreeBuildNearestPoint(LoginController::GetUserId(), hit, _findFreePlaceRadius, true, false, false);
  // Written even when null: with no free plot within the radius the ghost follows the bare ground
  // point and is coloured red below.
  BuildPoint::SelectedFreeBuild = free;
  if (free) _targetPos = free->transform()->position();

  const float dt = eng::Time::deltaTime();
  if (eng::Transform* anchor = _preBuildPoint.get()) {
    // At the default speed of 10 a frame of 1/60 s covers about a sixth of the remaining distance.
    // A 0.2 s hitch would give a factor of 2, which the clamp cuts to 1 so the ghost cannot
    // overshoot.
    anchor->SetPosition(Vector3::Lerp(anchor->position(), _targetPos, eng::Mathf::Clamp01(dt * _preBuildSpeed)));
    anchor->SetRotation(eng::Quaternion::Slerp(anchor->rotation(), _targetRot, dt * _preBuildRotSpeed));
  }
  PlaceRotateButton();

  if (!_actualPreBuild || !_actualPreBuild->PreBuildGO) {
    IsCollide = false;
    return;
  }
  bool collide = FootprintCollides();
  PreBuildColorizer* colorizer = _actualPreBuild->Colorizer.get();
  // The two flags are not opposites. A footprint that fits, but with no free plot selected, gives
  // IsCanBuild false and IsCollide false as well.
  if (collide || !BuildPoint::SelectedFreeBuild) {
    IsCanBuild = false;
    if (colorizer) colorizer->SetRed();
  } else {
    IsCanBuild = true;
    if (colorizer) colorizer->SetGreen();
    collide = false;
  }
  IsCollide = collide;
}

void Builder::PlaceRotateButton() const {
  eng::Camera* camera = ViewCamera();
  eng::Transform* anchor = _preBuildPoint.get();
  if (!_rotateButton || !camera || !anchor) return;
  const bool ghostShown = _actualPreBuild && _actualPreBuild->PreBuildGO;
  const float side = ghostShown ? 0 : kHiddenButtonDistance;
  // The sideways shift is made in world space before projection, so hiding the button needs no
  // change to its active state.
  Vector3 screen = camera->WorldToScreenPoint(anchor->position() + Vector3::right() * side) + _rotateButtonOffsetOnScreen;
  screen.z = 0;
  _rotateButton->transform()->SetPosition(screen);
}

// The footprint fits when each cell lies on a plot of the player that is not rented and can be
// built on, and the cells are all protected or all unprotected. Call it only with a live current
// ghost; Update checks that first.
bool Builder::FootprintCollides() const {
  const std::string me = LoginController::GetUserId();
  const eng::Transform* ghost = _actualPreBuild->PreBuildGO->transform();
  bool anyProtected = false, anyUnprotected = false;
  for (const HouseCell::CellPoint& c : _actualPreBuild->CellPoints) {
    // Cell points count in cells, so {2, 0, 0} becomes two CellScale along the ghost's own x axis,
    // and the transform then turns it with the ghost.
    Vector3 world = ghost->TransformPoint({c[0] * HouseCell::CellScale, c[1] * HouseCell::CellScale, c[2] * HouseCell::CellScale});
    BuildPoint* point = BuildPoint::GetBuildPointByOwner(me, world);
    if (!point || point->IsRent() || !BuildPoint::CanBuild(me, world)) return true;
    (point->IsProtected() ? anyProtected : anyUnprotected) = true;
  }
  // Three protected cells and one unprotected cell collide, even though each would pass alone.
  if (anyProtected && anyUnprotected) return true;
  // The ghost's origin need not be one of its cells, so it gets its own rent test. Having no own
  // plot there is not a collision in itself.
  BuildPoint* own = BuildPoint::GetBuildPointByOwner(me, ghost->position());
  return own && own->IsRent();
}

void Builder::ResetPress() {
  _tempLongTapTime = 0;
  SelectProgressBar::Hide();
}

void Builder::ShowProgress() const {
  SelectProgressBar::Show(SelectProgressBar::kTemplate);
  if (!SelectProgressBar::Instance) return;
  // Doubling maps the 0.5 s hold onto a full bar: 0.25 s gives 0.5. The factor has to change
  // together with _longTapTime.
  SelectProgressBar::Instance->SetFiller(_tempLongTapTime * 2);
  SelectProgressBar::Instance->SetPosition(eng::Input::mousePosition());
}

void Builder::CheckBuildPoint() {
  if (!CityHud::Current().IsMainHudShown() || AbstractWindow::ScreenOverlaped()) return;
  using eng::Input;
  const bool still = Input::GetMouseButton(0) &&
                     std::abs(Input::GetAxis(CityAxes::kTouchX) + Input::GetAxis(CityAxes::kTouchY)) <= kStillAxis &&
                     std::abs(Input::GetAxis(CityAxes::kPinch)) <= kStillAxis &&
                     std::abs(Input::GetAxis(CityAxes::kRotate)) <= kStillAxis;
  eng::Camera* camera = ViewCamera();
  if (!still || !camera) {
    ResetPress();
    return;
  }
  BuildPoint::BuildCastInfo cast;
  BuildPoint::QCast(camera->ScreenPointToRay(eng::Input::mousePosition()), cast, 0);
  if (!cast.BuildPoints) {
    ResetPress();
    return;
  }
  if (cast.BuildPoints->empty()) return;

  // Reached only while the finger is still and over plots; moving or lifting it resets the sum, so
  // the hold must be unbroken.
  _tempLongTapTime += eng::Time::deltaTime();
  BuildPoint* myPoint = nullptr;
  const bool cellHasMyPoint = cast.TryGetBuildpoint(LoginController::GetUserId(), myPoint);

  std::string buildId;
  if (cast.TryGetBuild(buildId)) {
    const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildId);
    // A finished building waiting to be started takes its tap on the marker.
    if (!record || (!record->IsUnderConstruction() && !record->started)) return;
    ShowProgress();
    if (_tempLongTapTime < _longTapTime) return;
    OpenBuilding(buildId, cellHasMyPoint, myPoint);
    // Starting again from zero keeps a finger that stays down from reopening the window on the
    // very next frame.
    ResetPress();
    return;
  }
  ShowProgress();
  const std::vector<BuildPoint*>& points = *cast.BuildPoints;
  if (points.size() == 1 && points.front()->IsRent() && _tempLongTapTime >= _longTapTime &&
      AbstractWindow::CurrentWindowsCount() <= 1 && Permissions::HavePermission(PermissionType::Rent)) {
    OpenRentPoint(points.front(), cellHasMyPoint);
    ResetPress();
  }
}

// The order of the branches decides. The player's own building comes first, then another owner's
// building in a cell where the player has a plot, then any other building. A branch that is not
// allowed falls through, so without the rent permission the second case ends as neighbour info. A
// missing window, however, stops the method.
void Builder::OpenBuilding(const std::string& buildId, bool cellHasMyPoint, BuildPoint* myPoint) {
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildId);
  if (!record) return;
  BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(buildId);
  const bool mine = record->owner.Text() == LoginController::GetUserId();
  if (mine && CityHud::Current().MyBuildsAllowed()) {
    if (!Available("PerkingHUD")) return;
    BuildPoint::SelectedBuildedBuild = point;
    Open("PerkingHUD");
    MovePivotOnto(point);
  } else if (cellHasMyPoint && CityHud::Current().MyBuildsAllowed() && Permissions::HavePermission(PermissionType::Rent)) {
    if (!Available("ExpandedRentOwner")) return;
    // The callback tests a handle, so if the plot is gone by the time it runs, only the
    // initialisation is skipped.
    eng::Handle<BuildPoint> rentPoint(myPoint);
    Open("ExpandedRentOwner", [rentPoint](AbstractWindow* window) {
      if (rentPoint) FeatureWindows::Current().InitRentOwnerAsActiveRequest(window, rentPoint.get());
    });
  } else if (CityHud::Current().EnemyBuildsAllowed()) {
    if (!Available("NeighbourBuildingInfo")) return;
    BuildPoint::SelectedBuildedBuild = point;
    Open("NeighbourBuildingInfo", [buildId](AbstractWindow* window) {
      CityHud::Current().InitNeighbourBuilding(window, buildId);
    });
    MovePivotOnto(point);
  }
}

// Handles plots without a building. The owner window is the one OpenBuilding uses too, but starts
// as a catalog here and as an active request there.
void Builder::OpenRentPoint(BuildPoint* point, bool cellHasMyPoint) {
  eng::Handle<BuildPoint> rentPoint(point);
  const char* windowName = cellHasMyPoint ? "ExpandedRentOwner" : "ExpandedRentClient";
  if (!Available(windowName)) return;
  if (cellHasMyPoint) {
    Open("ExpandedRentOwner", [rentPoint](AbstractWindow* window) {
      if (rentPoint) FeatureWindows::Current().InitRentOwnerAsCatalog(window, rentPoint.get());
    });
  } else {
    Open("ExpandedRentClient", [rentPoint](AbstractWindow* window) {
      if (rentPoint) FeatureWindows::Current().InitRentClient(window, rentPoint.get());
    });
  }
}

void Builder::FindNearestPoint() {
  Vector3 hit;
  // The store opens while the camera may still glide back from a building's close view.
  if (AimAtGround(hit, true)) FindNearestPoint(hit);
}

// Unlike the snapping in Update, the search has no distance limit. Turning the view so that the
// plot lies under the aim point brings it within reach of that snapping. With no free plot the
// view stays.
void Builder::FindNearestPoint(Vector3 point) {
  eng::Log::Info("Find nearest point to " + PointText(point));
  BuildPoint* free = BuildPoint::GetFreeBuildNearestPoint(LoginController::GetUserId(), point, eng::Mathf::Infinity, true, false, false);
  if (!free) return;
  _targetPos = free->transform()->position();
  eng::Log::Info("Nearest free point " + PointText(_targetPos));
  if (CamMover::Instance && _inScreenPoint) CamMover::Instance->LookAt(_targetPos, _inScreenPoint->position());
}
