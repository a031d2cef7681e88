/*
 * Runs the city heat-map window, where the buttons choose a mask and a scope and the drawing
 * follows in Update. SelectMode stores the mask, Update compares it and the scope with the last
 * drawn pair, and Redraw clears arcs, columns and temporary materials before painting again.
 * Tenants and alliances are drawn at once from the building records, while balances go through a
 * task that waits for the region's statistics. Tenant markers move between two static pools, shown
 * and hidden, so that they can be reused. Hide stops the task and takes down what the modes drew.
 */
#include "hud/informations_maps_hud.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "core/account/login_controller.h"
#include "core/ui/coroutine_animation.h"
#include "core/ui/main_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/streets_controller.h"
#include "hud/region_statistics.h"
#include "world/build_point.h"
#include "world/camera_moves.h"
#include "world/mask_colors.h"
#include "world/perking_marker.h"
#include "world/time_of_day.h"

namespace {
using Marker = InformationsMapsHUD::Marker;
using MaskType = InformationsMapsHUD::MaskType;
using WindowMode = InformationsMapsHUD::WindowMode;

// Show binds at each opening, so old listeners go first. With two copies of a Flip action on a
// legend button, one click would flip twice and change nothing.
void Bind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

void SetActive(const eng::Handle<eng::GameObject>& object, bool value) {
  if (object) object->SetActive(value);
}

void SetShown(const eng::Handle<eng::ui::Button>& button, bool value) {
  if (button) button->gameObject()->SetActive(value);
}

// The highlight of a mode button is the image on its own object.
void Highlight(const eng::Handle<eng::ui::Button>& button, bool value) {
  if (!button) return;
  if (auto* image = button->gameObject()->GetComponent<eng::ui::Image>()) image->SetEnabled(value);
}

void Flip(const std::vector<eng::Handle<eng::GameObject>>& objects) {
  for (const auto& object : objects)
    if (object) object->SetActive(!object->activeSelf());
}

eng::Camera* FirstCamera() {
  auto cameras = eng::Camera::allCameras();
  return cameras.empty() ? nullptr : cameras.front();
}

// The building record standing on the point, or none.
const BuildsController::Build* RecordOn(const BuildPoint* point) {
  const std::string id = point->GetBuildInstanceItemId(false);
  return id.empty() ? nullptr : BuildsController::AllBuilds.Find(id);
}

// Tints a copy, so the source keeps its own colours and each building can have a different tint. A
// null source gives null.
eng::MaterialPtr Colored(const eng::MaterialPtr& source, eng::Color color) {
  if (!source) return nullptr;
  eng::MaterialPtr copy = source->Copy(source->name() + "_copy");
  copy->SetColor("_Color", color);
  copy->SetColor("_emissionColor", color);
  return copy;
}

// Any category but employee and staff falls to the last glyph, including the empty text
// SetBuildPoint passes when the building's type is not in the catalogue.
std::string CategoryGlyph(const std::string& category) {
  if (category == "employee") return "<sprite=2> ";
  if (category == "staff") return "<sprite=3> ";
  return "<sprite=1> ";
}
}  // namespace

// ---- Tenant-count markers ----

Marker* Marker::Show(const eng::Template& defaultMarker, eng::Transform* parent, BuildPoint* targetBuildPoint,
                     MarkerType markerType) {
  Marker* marker = nullptr;
  // The template and the parent matter only when the hidden pool is empty.
  if (!MarkersDisabled.empty()) {
    marker = MarkersDisabled.front().get();
    marker->Enable();
    // The type goes in before the point, because SetBuildPoint reads it to decide whether to fill
    // in the tenant count.
    marker->SetMarkerType(markerType);
    marker->SetBuildPoint(targetBuildPoint);
  } else {
    if (!defaultMarker) return nullptr;
    eng::GameObject* clone = eng::Instantiate(defaultMarker, parent);
    auto created = std::make_unique<Marker>();
    marker = created.get();
    marker->_rootTransform = dynamic_cast<eng::ui::RectTransform*>(clone->transform());
    marker->_textArea = clone->GetComponentInChildren<eng::ui::Text>(true);
    if (auto* button = clone->GetComponentInChildren<eng::ui::Button>(true)) {
      marker->_button = button;
      marker->_image = button->gameObject()->GetComponent<eng::ui::Image>();
    }
    marker->SetMarkerType(markerType);
    // The new record must enter the hidden pool before Enable, which only moves records it finds
    // there; left outside, it would be freed when this function ends.
    MarkersDisabled.push_back(std::move(created));
    marker->SetBuildPoint(targetBuildPoint);
    marker->Enable();
  }
  marker->GoToPoint();
  return marker;
}

// Looks only among the shown markers, so a hidden one that still remembers the point does not
// count.
Marker* Marker::GetMarkerByBuildPoint(const BuildPoint* buildPoint, MarkerType markerType) {
  for (const auto& marker : Markers)
    if (marker->GetBuildPoint() == buildPoint && marker->GetMarkerType() == markerType) return marker.get();
  return nullptr;
}

namespace {
// Hands over ownership while the Marker stays at the same address, so raw pointers to it remain
// valid. A marker that is not in from changes neither list.
void MoveMarker(std::vector<std::unique_ptr<Marker>>& from, std::vector<std::unique_ptr<Marker>>& to, Marker* marker) {
  auto it = std::find_if(from.begin(), from.end(), [marker](const auto& m) { return m.get() == marker; });
  if (it == from.end()) return;
  to.push_back(std::move(*it));
  from.erase(it);
}
}  // namespace

void Marker::Enable() {
  if (_rootTransform) _rootTransform->gameObject()->SetActive(true);
  MoveMarker(MarkersDisabled, Markers, this);
}

void Marker::Disable() {
  if (_rootTransform) _rootTransform->gameObject()->SetActive(false);
  MoveMarker(Markers, MarkersDisabled, this);
}

void Marker::DisableAll() {
  // Disable takes the front marker out of Markers, which would break an iteration over the list;
  // the count taken at the start bounds the loop.
  for (size_t n = Markers.size(); n > 0 && !Markers.empty(); --n) Markers.front()->Disable();
}

void Marker::GoToPoint() {
  BuildPoint* point = _targetBuildPoint.get();
  eng::Camera* camera = FirstCamera();
  if (!point || !_rootTransform || !camera) return;
  const eng::Vector3 world = point->transform()->position();
  eng::Vector3 screen = camera->WorldToScreenPoint(world);
  screen.z = 0;
  _rootTransform->SetPosition(screen);
  const float d2 = (camera->transform()->position() - world).sqrMagnitude();
  // The scale falls with the square of the distance: at 800 units it is 160000 / 640000 = 0.25,
  // while at 200 the ratio of 4 is clamped to 1. A distance of zero skips the division.
  const float scale = d2 > 0 ? eng::Mathf::Clamp01(_descaleDistance * _descaleDistance / d2) : 1.0f;
  _rootTransform->SetLocalScale(eng::Vector3::one() * scale);
}

void Marker::SetBuildPoint(BuildPoint* buildPoint) {
  _targetBuildPoint = buildPoint;
  if (_markerType != MarkerType::Dwellers || !buildPoint) return;
  if (_image) _image->SetEnabled(false);
  if (_button) _button->SetEnabled(false);
  const BuildsController::Build* record = RecordOn(buildPoint);
  if (!record || !_textArea) return;
  const BuildsCatalogController::BuildType* type = BuildsCatalogController::AllBuilds.Find(record->typeId.Text());
  _textArea->SetText(CategoryGlyph(type ? type->dwellers.category.Text() : std::string()) +
                     std::to_string(record->dwellers.totalActive));
}

// ---- The window ----

void InformationsMapsHUD::Show(Callback onDone) {
  // The pools are static and outlast a window, so an opening starts without the earlier records.
  Marker::Markers.clear();
  Marker::MarkersDisabled.clear();
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  Bind(_goToHomeButton, [] { CameraMoves::Current().GoToMyStreet(); });
  Bind(_heatMapsButton, [] { MainLayerController::ShowWindow("MainHUD"); });
  Bind(_showHideDwellersLegendButton, [this] { Flip(_showHideDwellersLegendGO); });
  Bind(_showHideFinancesLegendButton, [this] { Flip(_showHideFinancesLegendGO); });
  Bind(_showHideAlliancesLegendButton, [this] { Flip(_showHideAlliancesLegendGO); });
  Bind(_dwellersTriggerButton, [this] { SetDwellers(true); });
  Bind(_moneyBalanceTriggerButton, [this] { SetMoneyBalance(true); });
  Bind(_perkPairingTriggerButton, [this] { SetPerking(); });
  Bind(_allButton, [this] { SetMyAllBussiness(true); });
  Bind(_myButton, [this] { SetMyAllBussiness(false); });
  // SetDwellers comes first, so SetMyAllBussiness finds DwellersOnlyMy, has no mask to switch, and
  // sets the scope and its two buttons.
  SetDwellers(true);
  SetMyAllBussiness(true);
  if (TimeOfDay::Instance) TimeOfDay::Instance->StartBuildPeriod();
}

void InformationsMapsHUD::Hide(Callback onDone) {
  AbstractWindow::Hide(std::move(onDone));
  // Only this window's own entry is cleared, as another one may have become Instance since. Update
  // does nothing for a window that is not Instance.
  if (Instance.get() == this) Instance = {};
  eng::Log::Debug("Hide main info!!!");
  // A money task still waiting would draw after the window closed.
  if (_initFinancesProcess) StopCoroutine(_initFinancesProcess);
  HideMarkers();
  CityColoring::Current().ChangeColorMask(MaskType::None);
  CityColoring::Current().UnsetMaterialTemporalyAll(true);
  if (TimeOfDay::Instance) TimeOfDay::Instance->EndBuildPeriod();
  CityColoring::Current().ClearTemporaryArcs();
  ClearColumns();
}

void InformationsMapsHUD::HideMarkers() {
  Marker::DisableAll();
  PerkingMarker::DisableAll();
}

// Changes the state and the legend but paints no building; Update notices a changed
// _actualMaskType and calls Redraw. The markers of the mode being left are hidden here because
// Redraw does not hide them.
void InformationsMapsHUD::SelectMode(WindowMode mode, MaskType mask) {
  HideMarkers();
  SetActive(_allMyBussinessButtonsRoot, true);
  _currentWindowMode = mode;
  SetActive(_dwellersLegendRoot, mode == WindowMode::dwellers);
  SetActive(_financesLegendRoot, mode == WindowMode::money);
  SetActive(_alliancesLegendRoot, mode == WindowMode::perking);
  Highlight(_dwellersTriggerButton, mode == WindowMode::dwellers);
  Highlight(_moneyBalanceTriggerButton, mode == WindowMode::money);
  Highlight(_perkPairingTriggerButton, mode == WindowMode::perking);
  CityColoring::Current().ChangeColorMask(mask);
  _actualMaskType = mask;
}

void InformationsMapsHUD::SetDwellers(bool isMy) {
  SelectMode(WindowMode::dwellers, isMy ? MaskType::DwellersOnlyMy : MaskType::DwellersAll);
}

void InformationsMapsHUD::SetMoneyBalance(bool isMy) {
  SelectMode(WindowMode::money, isMy ? MaskType::FinancesOnlyMy : MaskType::FinancesAll);
}

void InformationsMapsHUD::SetPerking() {
  SelectMode(WindowMode::perking, MaskType::BussinessAlliances);
  CityColoring::Current().ClearTemporaryArcs();
}

void InformationsMapsHUD::SetMyAllBussiness(bool isMy) {
  _isOnlyMy = isMy;
  HideMarkers();
  // At most one of the two tests in a branch holds, since a switch made by the first leaves a
  // finance mask that the second does not match. The alliances mask matches none, so there only
  // the scope changes.
  if (isMy) {
    if (_actualMaskType == MaskType::FinancesAll) SetMoneyBalance(true);
    if (_actualMaskType == MaskType::DwellersAll) SetDwellers(true);
  } else {
    if (_actualMaskType == MaskType::FinancesOnlyMy) SetMoneyBalance(false);
    if (_actualMaskType == MaskType::DwellersOnlyMy) SetDwellers(false);
  }
  // One of the two buttons shows at a time, and its click leads to the other scope: _allButton is
  // visible while isMy is false, and its listener passes true.
  SetShown(_allButton, !isMy);
  SetShown(_myButton, isMy);
}

const std::vector<BuildPoint*>& InformationsMapsHUD::GetAllBuildPoints() { return BuildPoint::AllActiveBuildPoints; }

void InformationsMapsHUD::Update() {
  if (Instance.get() != this) return;
  // The camera may have moved even if the map is unchanged, so the markers are placed before the
  // early return.
  for (const auto& marker : Marker::Markers) marker->GoToPoint();
  if (_actualMaskType == _previousMaskType && _isOnlyMy == _isOnlyMyPrevious) return;
  _previousMaskType = _actualMaskType;
  _isOnlyMyPrevious = _isOnlyMy;
  Redraw();
}

void InformationsMapsHUD::Redraw() {
  // Clearing must come before drawing, or it would remove the new arcs, columns and colours.
  CityColoring::Current().ClearTemporaryArcs();
  ClearColumns();
  CityColoring::Current().UnsetMaterialTemporalyAll(true);
  // The finance masks reach the default case below, because the task started here does their
  // drawing.
  if (_currentWindowMode == WindowMode::money) InitFinances(_isOnlyMy);
  switch (_actualMaskType) {
    case MaskType::DwellersOnlyMy:
      DrawDwellers(true);
      break;
    case MaskType::DwellersAll:
      DrawDwellers(false);
      break;
    case MaskType::BussinessAlliances:
      DrawAlliances();
      break;
    default:
      break;
  }
}

void InformationsMapsHUD::DrawDwellers(bool onlyMy) {
  const std::string me = LoginController::GetUserId();
  const std::vector<BuildPoint*> points = GetAllBuildPoints();
  for (BuildPoint* point : points) {
    const BuildsController::Build* record = RecordOn(point);
    if (!record || (onlyMy && record->owner.Text() != me)) continue;
    // A point whose marker is already shown gets no second one.
    if (!Marker::GetMarkerByBuildPoint(point, Marker::MarkerType::Dwellers))
      Marker::Show(_dwellersMarker, _dwellersMarkerParent.get(), point, Marker::MarkerType::Dwellers);
    CityColoring::Current().SetMaterialTemporaly(point, Colored(MaskColors::HeightMaterial(), MaskColors::GetDwellersColor(*record)));
  }
}

void InformationsMapsHUD::DrawAlliances() {
  const std::vector<BuildPoint*> points = GetAllBuildPoints();
  for (BuildPoint* point : points) {
    const BuildsController::Build* record = RecordOn(point);
    // Only the first negative entry is looked at, and a building without an opponent set there
    // gets no marker and no arc.
    if (!record || record->perksProduce.negative.empty() || !record->perksProduce.negative.front().opponentPerkId.IsSet())
      continue;
    auto* marker = point->gameObject()->GetComponentInChildren<PerkingMarker>(true);
    if (!marker) continue;
    if (BuildPoint* supplier = marker->Show(point))
      CityColoring::Current().EmitTemporaryArc(point, supplier);
  }
}

void InformationsMapsHUD::InitFinances(bool onlyMy) {
  // Stops a run still waiting for its reply; otherwise both could add columns over the same
  // buildings.
  if (_initFinancesProcess) StopCoroutine(_initFinancesProcess);
  _initFinancesProcess = StartCoroutine(InitFinancesProcess(onlyMy));
}

eng::Task InformationsMapsHUD::InitFinancesProcess(bool onlyMy) {
  const std::string me = LoginController::GetUserId();
  // One copy of the dimmer serves all buildings in scope. Those with a counted balance are
  // repainted after the reply, and the others stay dimmed.
  const eng::MaterialPtr dimmer = _dimmerMaterial ? _dimmerMaterial->Copy(_dimmerMaterial->name() + "_copy") : nullptr;
  for (const auto& [id, record] : BuildsController::AllBuilds) {
    BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(id);
    if (!point || (onlyMy && (point->GetBuildOwnerId().empty() || point->GetBuildOwnerId() != me))) continue;
    CityColoring::Current().SetMaterialTemporaly(point, dimmer);
  }

  StreetsController::Street street;
  // The request needs a region, which comes from the player's own street; without a street the
  // task ends with the buildings dimmed.
  if (!StreetsController::GetStreetByOwnerIdOut(me, street)) {
    _initFinancesProcess = {};
    co_return;
  }
  // The reply sits in shared storage because the callback may arrive after this task was stopped,
  // when the task's locals are gone.
  auto reply = std::make_shared<std::optional<RegionStatistics::BuildStatistics>>();
  auto onSuccess = [reply](const RegionStatistics::BuildStatistics& statistics) { *reply = statistics; };
  RegionStatistics::Current().RequestBuildStatistics(street.regionId.Text(), onSuccess, [] {});
  auto replied = eng::WaitUntil([reply] { return reply->has_value(); });
  co_await replied;
  // Choosing another mode does not stop this task, so the mode is checked again after the wait,
  // before anything is painted over the new map.
  if (_currentWindowMode != WindowMode::money) {
    _initFinancesProcess = {};
    co_return;
  }

  auto counted = [onlyMy](const std::string& id) { return !onlyMy || BuildsController::OnlyMyBuilds.Contains(id); };
  std::optional<int64_t> mn, mx;
  for (const auto& [id, value] : **reply) {
    if (!counted(id)) continue;
    mn = mn ? std::min(*mn, value) : value;
    mx = mx ? std::max(*mx, value) : value;
  }
  // The fallbacks serve a scope with no counted balance. If all balances are positive, maxOutcome
  // is the smallest of them, but the share below divides by it only for a negative value, and then
  // it is negative too.
  const float maxIncome = mx ? static_cast<float>(*mx) : 1.0f;
  const float maxOutcome = mn ? static_cast<float>(*mn) : -1.0f;

  eng::GameObject* holder = eng::GameObject::Create("columnsHolder");
  for (const auto& [id, value] : **reply) {
    BuildPoint* point = counted(id) ? BuildPoint::GetBuildPointByBuildInstanceId(id) : nullptr;
    if (!point) continue;
    const float balance = static_cast<float>(value);
    CityColoring::Current().SetMaterialTemporaly(
        point, Colored(MaskColors::HeightMaterial(), MaskColors::GetFinancesColor(balance, maxIncome, maxOutcome)));
    // Both signs give a share up to 1: with extremes of 200 and -100, a balance of 50 gives 50 /
    // 200 = 0.25 and one of -100 gives -100 / -100 = 1.
    const float h = balance / (value < 0 ? maxOutcome : maxIncome);
    // The negated test also skips NaN, which a zero balance gives when maxIncome is 0. Such a
    // building is coloured but gets no column.
    if (!(h > std::numeric_limits<float>::denorm_min())) continue;
    const eng::Template& prefab = value < 0 ? _negativeColumnPrefab : _positiveColumnPrefab;
    if (!prefab) continue;
    eng::GameObject* column =
        eng::Instantiate(prefab, point->transform()->position(), eng::Quaternion::identity(), holder->transform());
    eng::Vector3 scale = column->transform()->localScale();
    // With the default heights of 30 and 150, a share of 0.25 gives 30 + 0.25 * 120 = 60.
    scale.y = eng::Mathf::Lerp(_minimalHeight, _maximallHeight, h);
    column->transform()->SetLocalScale(scale);
    _spawnedColumns.emplace_back(column);
  }
  // The holder is listed as well, so ClearColumns removes it even when no column was spawned.
  _spawnedColumns.emplace_back(holder);
  // Moving the one parent raises all its columns together, starting _maximallHeight lower.
  CoroutineAnimation::Transtale(holder->transform(), eng::Vector3::down() * _maximallHeight, eng::Vector3::zero(), 1);
  _initFinancesProcess = {};
}

void InformationsMapsHUD::ClearColumns() {
  for (const auto& object : _spawnedColumns)
    if (object) eng::Destroy(object.get());
  _spawnedColumns.clear();
}
