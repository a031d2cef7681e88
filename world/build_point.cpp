/*
 * Runs one building plot: it shows the model and marker of the building recorded at its place, an
 * empty plot, or a rent indicator. Init gives the plot its owner and coordinates and files it in
 * shared lookup tables. From then on HearBuildChanged, one listener shared by the listening plots,
 * picks those a changed record may concern and runs CheckAndBuild on them, which places a model
 * when the type differs and then refreshes marker, construction state and supply. RemoveBuild
 * empties the plot again. Rent plots also go through CheckForRents, which price and order events
 * trigger.
 */
#include "world/build_point.h"

#include <algorithm>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/scene3d/text_mesh.h"
#include "engine/text/localization.h"
#include "game/build_level_up_controller.h"
#include "game/building_extentions.h"
#include "game/builds_catalog_controller.h"
#include "game/raid_order_controller.h"
#include "game/streets_controller.h"
#include "game/web_socket_controller.h"
#include "world/bad_good_perk_holder.h"
#include "world/builder.h"
#include "world/building_holder.h"
#include "world/building_marker.h"
#include "world/city_build_point_access.h"
#include "world/feature_windows.h"
#include "world/house_cell.h"
#include "world/locked_action_notice.h"
#include "world/segment_point.h"
#include "world/street_point.h"
#include "world/team_color_setter.h"
#include "world/test_border_creator.h"

namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// LoginController::GetUserId without its copy, for the checks every building change runs per point.
const std::string& UserId() { return LoginController::LoginResponse.data._id; }

// The catalogue name of the building type without its blanks; the type id when the catalogue lacks it.
std::string ModelName(std::string_view typeId) {
  const BuildsCatalogController::BuildType* type = BuildsCatalogController::AllBuilds.Find(typeId);
  std::string name(type ? std::string_view(type->name.Text()) : typeId);
  std::erase(name, ' ');
  return name;
}

BuildingHolder::BuildingState ConstructionState(const BuildsController::Build& record) {
  if (record.destroying) return BuildingHolder::BuildingState::Removing;
  // Removal is tested first, so it wins over unfinished construction. A record that still has its
  // construction part but stands at 100 counts as ready; 99 is still being built.
  if (record.building && record.building->progress < 100) return BuildingHolder::BuildingState::Building;
  return BuildingHolder::BuildingState::Ready;
}

void SetRentMarker(BuildingMarker& marker, BuildingMarker::ActualType kind, std::function<void()> action) {
  marker.SetActualType(kind);
  marker.SetDefaultAction(std::move(action));
}

// The rent windows belong to the feature screens; until they are there a tap only logs, and the screen stays
// as it is.
bool WindowBuilt(const std::string& windowName) {
  if (eng::Resources::Contains(LayerController::kResourceFolder + windowName)) return true;
  eng::Log::Info("The window " + windowName + " is not in the client yet");
  return false;
}

void ShowLockedRent() { ShowLockedActionNotice("Rent", PermissionType::Rent); }

std::function<void()> ShowRentOwner(BuildPoint* point) {
  // The action is stored in the marker and may run much later, so it holds a handle instead of the
  // bare pointer. The handle is tested again once the window opens, because the point can be gone
  // by then.
  return [rentPoint = eng::Handle<BuildPoint>(point)] {
    if (!WindowBuilt("ExpandedRentOwner")) return;
    MainLayerController::ShowWindow("ExpandedRentOwner", [rentPoint](AbstractWindow* window) {
      if (rentPoint) FeatureWindows::Current().InitRentOwnerAsCatalog(window, rentPoint.get());
    });
  };
}

std::function<void()> ShowRentClient(BuildPoint* point) {
  return [rentPoint = eng::Handle<BuildPoint>(point)] {
    if (!WindowBuilt("ExpandedRentClient")) return;
    MainLayerController::ShowWindow("ExpandedRentClient", [rentPoint](AbstractWindow* window) {
      if (rentPoint) FeatureWindows::Current().InitRentClient(window, rentPoint.get());
    });
  };
}

BadGoodPerkHolder::EffectType SupplyState(const BuildsController::Build& record) {
  // One negative need at exactly 100 is enough for a bad supply; needs at 99 or less leave it
  // good.
  for (const auto& need : record.perksProduce.negative)
    if (need.progress == 100) return BadGoodPerkHolder::EffectType::Bad;
  return BadGoodPerkHolder::EffectType::Good;
}
}  // namespace

std::function<void(eng::Vector3)> BuildPoint::SpawnLevelUpEffect = [](eng::Vector3) {};

void BuildPoint::ClearRegistries() {
  // The shared listener exists only once a first point has begun to listen, so there is something
  // to remove only when the list is not empty. The next Listen after this adds it anew.
  if (!ListeningPoints.empty()) BuildsController::OnBuildChanged.Remove(BuildChangedListener);
  ListeningPoints.clear();
  ListeningByStreet.clear();
  ListeningByBuild.clear();
  ListeningByOwner.clear();
  BuildPointsByOwnerId.clear();
  BuildPointsByBuildPosition.clear();
  SelectedFreeBuild = nullptr;
  SelectedBuildedBuild = nullptr;
}

// The order matters: owner and coordinates must be set before GetServerPosition builds the key
// from them, and StreetId before Listen files the point under it.
void BuildPoint::Init(int, int y, const std::string& ownerId) {
  _ownerId = ownerId;
  _ownerIdHash = TextHashOf(_ownerId);
  if (_outline) _outline->SetEnabled(ownerId == LoginController::GetUserId());
  XCoord = 1;
  TrueYCoord = y;
  auto& list = BuildPointsByOwnerId[_ownerId];
  // Handles of destroyed points are dropped here, and the search that follows keeps a repeated
  // Init from listing the point twice.
  std::erase_if(list, [](const eng::Handle<BuildPoint>& point) { return !point; });
  if (std::none_of(list.begin(), list.end(), [this](const eng::Handle<BuildPoint>& point) { return point.get() == this; }))
    list.emplace_back(this);
  _inOwnerList = true;
  ServerPosition key = GetServerPosition();
  auto taken = BuildPointsByBuildPosition.find(key);
  // The first living point keeps a contested position. The later one is still in its owner's list
  // and still listens, but a lookup by position does not find it. A dead handle does not count as
  // taken and is overwritten.
  if (taken != BuildPointsByBuildPosition.end() && taken->second) {
    eng::Log::Error("Many buildpoints in " + std::to_string(key.x) + " " + std::to_string(key.y));
  } else {
    BuildPointsByBuildPosition.insert_or_assign(key, eng::Handle<BuildPoint>(this));
  }
  StreetsController::Street street;
  // An owner without a known street leaves StreetId empty.
  StreetId = StreetsController::GetStreetByOwnerId(_ownerId, street) ? street._id.Text() : std::string();
  Listen();
  CityBuildPointAccess::InstallIfNone();
  if (_isRent && !_rentObject) SpawnRentObject();
}

// Files the point under its street, its owner and, if it has one, its building. A second Init adds
// further index entries but does not enter the point in ListeningPoints again; HearBuildChanged
// removes the duplicates, and ConcernedBy rejects entries left under a former street.
void BuildPoint::Listen() {
  if (!_listensToBuilds) {
    if (ListeningPoints.empty()) BuildChangedListener = BuildsController::OnBuildChanged.Add(HearBuildChanged);
    // The position in ListeningPoints serves as the point's number in the indexes. Entries must
    // therefore not be erased or reordered singly: a destroyed point stays as a dead handle that
    // the dispatch skips.
    _listenOrder = ListeningPoints.size();
    ListeningPoints.emplace_back(this);
    _listensToBuilds = true;
  }
  ListeningByStreet[StreetId].push_back(_listenOrder);
  ListeningByOwner[_ownerId].push_back(_listenOrder);
  if (!_buildedInstanceId.empty()) ListeningByBuild[_buildedInstanceId].push_back(_listenOrder);
}

// Narrows a change down to the points it may concern, using the three indexes, then visits them in
// the order in which they began to listen. The indexes only propose candidates; ConcernedBy
// decides.
void BuildPoint::HearBuildChanged(const std::string& buildInstanceId) {
  // Points that begin to listen during the dispatch do not hear it.
  const size_t count = ListeningPoints.size();
  const BuildsController::Build* stored = BuildsController::AllBuilds.Find(buildInstanceId);
  std::vector<size_t> order;
  // With no record there is no street to look up, and a traced building is meant to show the check
  // of each point, so both cases visit the whole list.
  const bool everyPoint = !stored || eng::Trace::Watches(buildInstanceId);
  if (everyPoint) {
    order.resize(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
  } else {
    auto gather = [&order](const ListenIndex& index, std::string_view key) {
      auto it = index.find(key);
      if (it != index.end()) order.insert(order.end(), it->second.begin(), it->second.end());
    };
    gather(ListeningByStreet, stored->location.streetId.Text());
    gather(ListeningByBuild, buildInstanceId);
    // The player's own points are added whatever the building's street, because CheckAndBuild
    // refreshes their outlines on a change elsewhere too.
    gather(ListeningByOwner, UserId());
    // With street {4, 7}, building {7} and owner {2, 4} the gathered list is 4, 7, 7, 2, 4;
    // sorting and removing repeats gives 2, 4, 7, so each point is checked once.
    std::sort(order.begin(), order.end());
    order.erase(std::unique(order.begin(), order.end()), order.end());
  }
  // A point's check may add or remove records (never while the checks only read); the record is looked
  // up again only when the map's shape changed.
  uint64_t shape = BuildsController::AllBuilds.Shape();
  const size_t idHash = TextHashOf(buildInstanceId);
  for (size_t i : order) {
    if (i >= count) break;
    BuildPoint* point = ListeningPoints[i].get();
    if (!point) continue;
    // An insertion or removal may leave the old pointer dangling. After a removal the new lookup
    // can give null, which ConcernedBy lets through and CheckAndBuild logs.
    if (BuildsController::AllBuilds.Shape() != shape) {
      stored = BuildsController::AllBuilds.Find(buildInstanceId);
      shape = BuildsController::AllBuilds.Shape();
    }
    if (everyPoint || point->ConcernedBy(buildInstanceId, idHash, stored)) point->CheckAndBuild(buildInstanceId, stored);
  }
}

// Must stay at least as wide as CheckAndBuild: a point is let through if it shows this building,
// if the record lies at its coordinates, or if it is an active point of the player whose outline
// needs a check. A condition added there but not here would not be reached from the dispatch.
bool BuildPoint::ConcernedBy(const std::string& buildInstanceId, size_t idHash,
                             const BuildsController::Build* stored) const {
  // Texts of equal hashes only are compared: the point's own texts are not read for most points.
  if (!stored || (idHash == _buildedIdHash && buildInstanceId == _buildedInstanceId)) return true;
  if (TextHashOf(UserId()) == _ownerIdHash && _ownerId == UserId() && isActiveAndEnabled()) return true;
  // The numbers first: they rule out most points without reading their street's text.
  return stored->position.x == XCoord && stored->position.y == CrutchYCoord() &&
         stored->location.streetId.Text() == StreetId;
}

void BuildPoint::CheckAndBuild(const std::string& buildInstanceId) {
  CheckAndBuild(buildInstanceId, BuildsController::AllBuilds.Find(buildInstanceId));
}

// Brings the point in line with one record. It goes on when the building is the one shown here or
// when the record lies at this point's coordinates; other records end at the early return.
void BuildPoint::CheckAndBuild(const std::string& buildInstanceId, const BuildsController::Build* stored) {
  if (!stored) {
    eng::Log::Error("BuildPoint: no record of build " + buildInstanceId);
    return;
  }
  const bool tracing = eng::Trace::Watches(buildInstanceId);
  if (tracing) eng::Trace::Line("BuildPoint UpdBuild Start", buildInstanceId);
  // Stands before the early return because a neighbouring building can cover or free the ground of
  // this point without being recorded on it.
  if (isActiveAndEnabled() && _ownerId == UserId()) CheckOutlineNextFrame();

  const bool inMyCoords = stored->position.x == XCoord && stored->position.y == CrutchYCoord() &&
                          stored->location.streetId.Text() == StreetId;
  const bool strangerBuild = buildInstanceId != _buildedInstanceId;
  const bool strangerCoords = !inMyCoords;
  if (tracing) {
    eng::Trace::Line(std::string("Is in myCoords =") + TrueFalse(inMyCoords), buildInstanceId);
    eng::Trace::Line("Listen bild " + buildInstanceId + ", strangerBuild:" + TrueFalse(strangerBuild) +
                         ", strangerCoords:" + TrueFalse(strangerCoords),
                     buildInstanceId);
  }
  if (strangerBuild && strangerCoords) return;
  // A copy is needed since PlaceBuild raises OnBuilded, and a handler that changes the map could
  // invalidate the stored pointer while the steps below still read the record.
  const BuildsController::Build record = *stored;

  // Only a different type puts up a new model; a change of progress or owner at the same type
  // keeps the standing one. If no model could be loaded, the point stops here.
  if (record.typeId.Text() != _buildedTypeId && inMyCoords && !PlaceBuild(record)) return;

  // PlaceBuild has just set the type, so a new model passes this test too and gets its marker,
  // construction state and supply in the same call.
  if (record.typeId.Text() == _buildedTypeId && record.position.x == XCoord && record.position.y == CrutchYCoord()) {
    RecalculateMarker(record);
    if (_buildingHolder) _buildingHolder->SetBuildingProcess(ConstructionState(record), record.owner.Text());
    if (_badGoodPerkHolder) _badGoodPerkHolder->SetEffect(SupplyState(record));
  }
  if (tracing) eng::Trace::Line("BuildPoint UpdBuild Finish", buildInstanceId);
}

// Replaces whatever stands here with the model of the record. The old model goes before the
// template is loaded, and the ids are stored only after the new one stands, so a false result
// leaves the previous ids in place.
bool BuildPoint::PlaceBuild(const BuildsController::Build& record) {
  DestroyModel();
  if (_emptyBuild) _emptyBuild->SetActive(false);
  const std::string name = ModelName(record.typeId.Text());
  const eng::Template* model = eng::Resources::Load(BuildsPath + name);
  if (!model) {
    eng::Log::Error("There is no build named " + name);
    return false;
  }
  eng::GameObject* build = eng::Instantiate(*model, transform()->position(),
                                            eng::Quaternion::Euler(0, static_cast<float>(record.position.angle), 0),
                                            transform());
  _buildedBuild = build;
  _buildingHolder = build->GetComponent<BuildingHolder>();
  _badGoodPerkHolder = build->GetComponent<BadGoodPerkHolder>();
  // The marker may sit on an inactive child, so the search includes those.
  _buildingMarker = build->GetComponentInChildren<BuildingMarker>(true);
  if (_parentSegmentPoint) _parentSegmentPoint->gameObject()->SetActive(true);
  _buildedInstanceId = record._id.Text();
  _buildedIdHash = TextHashOf(_buildedInstanceId);
  // Lets later changes of this building reach the point even if its record then names another
  // street.
  if (_listensToBuilds) ListeningByBuild[_buildedInstanceId].push_back(_listenOrder);
  _buildedTypeId = record.typeId.Text();
  _buildOwnerId = record.owner.Text();
  // Handlers already see the new ids, holder and marker, but the house cell has not been checked
  // yet, and a rent indicator is still standing.
  OnBuilded.Raise(this);
  _houseCell = build->GetComponent<HouseCell>();
  if (_houseCell) _houseCell->Check(this);
  DestroyRentObject();
  // Comes after _buildOwnerId is set, because the colour is taken from the building's owner.
  TryToCheckTeamColor(build);
  TestBorderCreator::CheckAll();
  return true;
}

// Removes the model and the cached pointers into it together, since its components go with it. The
// ids stay: PlaceBuild overwrites them and RemoveBuild clears them.
void BuildPoint::DestroyModel() {
  // Destroyed objects read as none at once, so the footprint is free before anything else runs.
  if (_buildedBuild) eng::Destroy(_buildedBuild.get());
  _buildedBuild = nullptr;
  _buildingHolder = nullptr;
  _badGoodPerkHolder = nullptr;
  _buildingMarker = nullptr;
  _houseCell = nullptr;
  MyTeamColorSetter = nullptr;
}

void BuildPoint::RemoveBuild() {
  if (isActiveAndEnabled() && _ownerId == LoginController::GetUserId()) CheckOutlineNextFrame();
  // Raised before the clearing below, as the event must still carry the owner of the building that
  // is leaving.
  if (_isRent) OnRentBuildRemoved.Raise(_buildOwnerId, StreetId, XCoord, CrutchYCoord());
  DestroyModel();
  if (_emptyBuild) _emptyBuild->SetActive(true);
  _buildOwnerId.clear();
  _buildedInstanceId.clear();
  _buildedIdHash = TextHashOf(_buildedInstanceId);
  _buildedTypeId.clear();
  // The indicator has to exist before CheckForRents, which does nothing without one. The
  // building's owner is already cleared, so the indicator takes the colour of the point's owner.
  if (_isRent && !_rentObject) SpawnRentObject();
  CheckForRents();
  OnBuilded.Raise(this);
}

// Works from the stored state, for events that bring no record, such as a level change. A built
// point looks up its own record and does nothing if that is gone; an empty rent point refreshes
// its indicator instead.
void BuildPoint::RecalculateMarker() {
  if (!_buildedInstanceId.empty()) {
    if (const BuildsController::Build* record = BuildsController::AllBuilds.Find(_buildedInstanceId)) {
      const BuildsController::Build copy = *record;
      RecalculateMarker(copy);
    }
    return;
  }
  if (_isRent) CheckForRents();
}

void BuildPoint::SpawnRentObject() {
  if (!_rentIndicatorPrefab) {
    eng::Log::Error("No rent indicator on the rent point " + name());
    return;
  }
  _rentObject = eng::Instantiate(*_rentIndicatorPrefab, transform());
  TryToCheckTeamColor(_rentObject.get());
}

void BuildPoint::TryToCheckTeamColor(eng::GameObject* buildedBuild) {
  MyTeamColorSetter = buildedBuild ? buildedBuild->GetComponent<TeamColorSetter>() : nullptr;
  if (!MyTeamColorSetter) {
    eng::Log::Error("No TeamColorSetter on " + (buildedBuild ? buildedBuild->name() : std::string("nothing")));
    return;
  }
  // On a rented point the building may belong to someone other than the point's owner, and then
  // the building's owner gives the colour. An empty _buildOwnerId means no building, so the
  // point's owner is used.
  MyTeamColorSetter->SetOwnerId(_buildOwnerId.empty() ? _ownerId : _buildOwnerId);
}

void BuildPoint::DestroyRentObject() {
  if (_rentObject) eng::Destroy(_rentObject.get());
  _rentObject = nullptr;
}

void BuildPoint::ChangeRentPriceReflex(const std::string& streetId, int x, int y) {
  if (streetId == StreetId && x == XCoord && y == CrutchYCoord()) CheckForRents();
}

// Sets the price text first, then the marker and its tap action. A missing permission blocks the
// marker whoever owns the point; an own point without a price asks for one; the remaining cases
// depend on the list of orders and are settled in its callback.
void BuildPoint::CheckForRents() {
  if (!_isRent || !_rentObject) return;
  int64_t price = -1;
  const bool priceSet = StreetsController::TryToGetRentPrice(_ownerId, XCoord, CrutchYCoord(), price);
  ShowRentPrice(priceSet, price);
  BuildingMarker* marker = _rentObject->GetComponentInChildren<BuildingMarker>(true);
  if (!marker) return;
  using Kind = BuildingMarker::ActualType;
  if (!Permissions::HavePermission(PermissionType::Rent)) {
    SetRentMarker(*marker, Kind::Blocked, ShowLockedRent);
    return;
  }
  const bool ownPoint = _ownerId == LoginController::GetUserId();
  if (ownPoint && !priceSet) {
    SetRentMarker(*marker, Kind::NoRentalPriceMarker, ShowRentOwner(this));
    return;
  }
  const auto position = GetBuildPointPosition();
  eng::Handle<BuildingMarker> target(marker);
  StreetsController::RentalOrdersList(
      _ownerId, position.x, position.y,
      [target, ownPoint, priceSet, owner = ShowRentOwner(this), client = ShowRentClient(this)](
          const StreetsController::RentalOrderList& list) {
        // The indicator may have gone (a building took the point) while the orders were asked for.
        BuildingMarker* rentMarker = target.get();
        if (!rentMarker) return;
        const auto& orders = list.data.orders;
        std::vector<std::string> mine;
        // An own point that gets here has a price, so only the presence of orders matters. On
        // another player's point the offer appears only if a price is set and the player has not
        // already asked; the list filled by that test is not used.
        if (ownPoint)
          SetRentMarker(*rentMarker, orders.empty() ? Kind::None : Kind::RentRequestMarker,
                        orders.empty() ? std::function<void()>() : owner);
        else if (!priceSet || StreetsController::AlreadyContainsClientRequest(orders, mine))
          SetRentMarker(*rentMarker, Kind::None, nullptr);
        else
          SetRentMarker(*rentMarker, Kind::RentAvailableMarker, client);
      },
      {});
}

void BuildPoint::ShowRentPrice(bool priceSet, int64_t price) {
  eng::TextMesh* label = _rentObject ? _rentObject->GetComponentInChildren<eng::TextMesh>(true) : nullptr;
  if (!label) return;
  std::string text = eng::Localization::Get("RentIndicator_NoPrice");
  // With a price the label has two lines, the fixed text above and the price below; without one
  // only the first line remains.
  if (priceSet) text += "\n" + eng::Localization::Get("RentIndicator_Price", price);
  label->SetText(std::move(text));
}

eng::Task BuildPoint::CheckForRentsAfterInit() {
  // The permission read by CheckForRents depends on the player's data, so the first check waits
  // for start-up to finish.
  eng::WaitUntil started([] { return NetworkController::IsAlreadyInit(); });
  co_await started;
  CheckForRents();
}

// Works out the marker from ownership, raid state and the kind shown before, then plans another
// look for when an attack becomes possible, since no record need change at that moment.
void BuildPoint::RecalculateMarker(const BuildsController::Build& record) {
  if (!_buildingMarker) return;
  const BuildingMarker::RaidMarks raid = CheckForRaidAttack(record);
  const std::string id = record._id.Text();
  eng::Trace::Line(std::string("BuildPoint Previous marker type is ") +
                       BuildingMarker::Name(_buildingMarker->GetActualType()),
                   id);
  const bool own = record.owner.Text() == LoginController::GetUserId();
  if (own && std::find(AllActiveBuildPoints.begin(), AllActiveBuildPoints.end(), this) == AllActiveBuildPoints.end())
    eng::Log::Error("BuildPoint dont ininted");
  const bool raidableByClient = !own && IsBuildPointRaidableByClient();
  _buildingMarker->SetActualType(BuildingMarker::KindForBuilding(record, own, raid, raidableByClient,
                                                                 _buildingMarker->GetActualType(),
                                                                 _buildingMarker->_defaultType));
  // Stopping the earlier wait first keeps at most one recheck pending for the point, with the id
  // and time of the latest record.
  StopCoroutine(_raidRecheck);
  const int64_t due = raidableByClient ? RaidOrderController::GetRaidInfo(record, LoginController::GetUserId(),
                                                                        LoginController::GetServerEstimatedTime(), 0)
                                             .TimeToCanAttack
                                       : -1;
  // Due once the whole second of its activation has passed.
  const double wait = static_cast<double>(due + 1) - LoginController::GetServerEstimatedTimeDouble();
  // With due at 1000 and a server time of 990.4 the wait is 1001 - 990.4 = 10.6, and the recheck
  // starts after 10.7 seconds. A negative wait is raised to 0, giving 0.1. Waits of an hour or
  // more are not scheduled; a later recalculation can plan them.
  if (due > 0 && wait < 3600 && isActiveAndEnabled())
    _raidRecheck = StartCoroutine(RecheckRaidWhenDue(id, static_cast<float>(std::max(0.0, wait)) + 0.1f));
  eng::Trace::Line(std::string("BuildPoint Actual marker type is ") +
                       BuildingMarker::Name(_buildingMarker->GetActualType()),
                   id);
}

// The marks stay unset unless the point and its building can be raided and the building has been
// started and is not under construction. The owner can only get the defend mark, other players
// only an attack mark.
BuildingMarker::RaidMarks BuildPoint::CheckForRaidAttack(const BuildsController::Build& record) {
  BuildingMarker::RaidMarks marks;
  if (!IsBuildPointRaidable() || !_buildedBuild || !IsBuildingRaidable() || !record.started ||
      BuildingExtentions::IsInBuilding(record))
    return marks;
  const RaidOrderController::RaidInfo info = RaidOrderController::GetRaidInfo(record._id.Text());
  if (record.owner.Text() == LoginController::GetUserId()) {
    marks.raidDefend = info.CanCancel && info.HaveAttackers;
  } else if (IsBuildPointRaidableByClient()) {
    marks.raidFinalAttack = info.CanRaid;
    // The two attack marks exclude each other: when CanRaid and CanAttack both hold, only the
    // final attack is set.
    marks.raidAttack = !info.CanRaid && info.CanAttack;
  }
  return marks;
}

void BuildPoint::TryLevelUp(Callback onUp) {
  // The level-up may finish after the point is destroyed. The effect is then skipped, but onUp
  // still runs.
  eng::Handle<BuildPoint> self(this);
  BuildLevelUpController::LevelUp(
      _buildedInstanceId,
      [self, onUp = std::move(onUp)] {
        if (self) SpawnLevelUpEffect(self->transform()->position());
        Call(onUp);
      },
      {});
}

// Casts a ray from _checkHeight above the point to the same distance below it: a height of 5
// covers 10 units, from +5 to -5. On a hit the point switches its own object off.
bool BuildPoint::Check() {
  eng::Vector3 origin = transform()->position() + eng::Vector3::up() * _checkHeight;
  bool hit = eng::Physics::Raycast(eng::Ray(origin, eng::Vector3::down()), _checkHeight * 2, _checkedLayers);
  if (hit) gameObject()->SetActive(false);
  return hit;
}

// A TrueYCoord of 0 means that no number was given. The count of the first street slot with the
// same owner stands in for it, or 0 if there is no such slot.
int BuildPoint::CrutchYCoord() const {
  if (TrueYCoord != 0) return TrueYCoord;
  StreetPoint* slot = nullptr;
  for (StreetPoint* s : StreetPoint::StreetPoints)
    if (s->GetOwnerId() == _ownerId) {
      slot = s;
      break;
    }
  return slot ? slot->BuildPointCount : 0;
}

BuildPoint::ServerPosition BuildPoint::GetServerPosition() const { return {_ownerId, XCoord, CrutchYCoord()}; }

BuildsController::Build::Position BuildPoint::GetBuildPointPosition() const {
  BuildsController::Build::Position position;
  position.x = 1;
  position.y = CrutchYCoord();
  // This is the angle the builder would use for a new building, not that of the one standing here;
  // GetBuildingAngle reads the latter from its record.
  position.angle = Builder::GetPrebuildAngle();
  return position;
}

std::string BuildPoint::GetBuildInstanceItemId(bool byHouseCell) const {
  if (!byHouseCell) return _buildedInstanceId;
  // The cell at this position can belong to the building of another point, so the id returned may
  // differ from this point's own. An empty text means that no such cell or point was found.
  HouseCell* cell = HouseCell::GetInPos(transform()->position());
  if (!cell || !cell->MyBuildPoint) return {};
  return cell->MyBuildPoint->_buildedInstanceId;
}

int BuildPoint::GetBuildingAngle() const {
  const BuildsController::Build* build = BuildsController::AllBuilds.Find(_buildedInstanceId);
  if (!build) {
    eng::Log::Error("Failedto get building angle, there is no build");
    return 0;
  }
  return build->position.angle;
}

// Searches the points of all owners one after another. Empty points hold an empty id, so an empty
// argument would match the first of them; pass a real id.
BuildPoint* BuildPoint::GetBuildPointByBuildInstanceId(const std::string& buildInstanceId) {
  for (auto& [owner, points] : BuildPointsByOwnerId)
    for (const auto& point : points)
      if (point && point->_buildedInstanceId == buildInstanceId) return point.get();
  return nullptr;
}

BuildPoint* BuildPoint::GetBuildPointByOwnerAndPos(const std::string& owner, int x, int y) {
  auto it = BuildPointsByOwnerId.find(owner);
  if (it == BuildPointsByOwnerId.end()) return nullptr;
  for (const auto& point : it->second) {
    if (!point) continue;
    auto position = point->GetBuildPointPosition();
    if (position.x == x && position.y == y) return point.get();
  }
  return nullptr;
}

// Returns the nearest free point of one owner, or null without an owner, without points or when
// none passes the filters. The radius is inclusive and the earlier point wins a tie: with radius
// 10 and distances 12, 6 and 6 the second is chosen.
BuildPoint* BuildPoint::GetFreeBuildNearestPoint(const std::optional<std::string>& ownerId, eng::Vector3 pointPos, float radius,
                                                 bool ignoreRent, bool ignoreDisput, bool ignoreNonTutor) {
  if (!ownerId) return nullptr;
  auto it = BuildPointsByOwnerId.find(*ownerId);
  if (it == BuildPointsByOwnerId.end()) return nullptr;
  BuildPoint* best = nullptr;
  float bestDistance = 0;
  for (const auto& handle : it->second) {
    BuildPoint* point = handle.get();
    if (!point || !point->gameObject()->activeInHierarchy() || !point->IsEmpty(false)) continue;
    if (ignoreRent && point->_isRent) continue;
    if (ignoreDisput && point->IsBuildPointRaidable()) continue;
    if (ignoreNonTutor && !point->_tutorialPlaceble) continue;
    float distance = eng::Vector3::Distance(point->transform()->position(), pointPos);
    if (distance > radius) continue;
    if (!best || distance < bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  return best;
}

// Steps through the player's built points in a ring, in the order of OnlyMyBuilds, leaving out
// buildings that still need activation and those without a point in the world.
BuildPoint* BuildPoint::GetBuildedBuildPoint(const BuildPoint* lastBuildPoint, bool isNext) {
  std::vector<BuildPoint*> candidates;
  const std::string me = LoginController::GetUserId();
  for (const auto& [id, build] : BuildsController::OnlyMyBuilds) {
    if (build.owner.Text() != me) continue;
    BuildPoint* point = GetBuildPointByBuildInstanceId(id);
    if (!point) continue;
    if (point->_buildingMarker && point->_buildingMarker->GetActualType() == BuildingMarker::ActualType::NeedActivation) continue;
    candidates.push_back(point);
  }
  if (candidates.empty()) return nullptr;
  size_t index = 0;
  if (lastBuildPoint)
    for (size_t i = 0; i < candidates.size(); ++i)
      if (candidates[i]->_buildedInstanceId == lastBuildPoint->_buildedInstanceId) {
        index = i;
        break;
      }
  size_t n = candidates.size();
  // Adding n before subtracting keeps the unsigned index from wrapping: with three candidates, the
  // one before index 0 is (0 + 3 - 1) % 3 = 2. If the last point is null or not among them,
  // counting starts at index 0. A single candidate returns itself.
  return candidates[isNext ? (index + 1) % n : (index + n - 1) % n];
}

// The two modes ask different things: true looks at whether this point's own empty plot is
// showing, false at whether a house cell occupies the ground, which may come from a neighbour's
// building.
bool BuildPoint::IsEmpty(bool onlyMyBuilds) const {
  if (onlyMyBuilds) return IsOriginForBuild();
  return !HouseCell::IsBusy(transform()->position());
}

bool BuildPoint::IsOriginForBuild() const { return _emptyBuild && _emptyBuild->activeSelf(); }

// The id is taken by value because it must survive the wait, and the record is looked up afresh
// because it may have changed or gone by then.
eng::Task BuildPoint::RecheckRaidWhenDue(std::string buildId, float seconds) {
  co_await eng::WaitForSeconds(seconds);
  if (const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildId)) RecalculateMarker(*record);
}

eng::Task BuildPoint::CheckOutlineAfterFrame() {
  // Waiting one frame lets the placements and removals of the current frame finish before the
  // ground is tested.
  co_await eng::NextFrame();
  if (_outline) _outline->gameObject()->SetActive(!HouseCell::IsBusy(transform()->position()));
}

void BuildPoint::CheckOutlineNextFrame() {
  // Several changes in one frame share a single check. Both callers make sure the point is active
  // before a coroutine is started on it.
  if (!_outlineCheck.IsRunning()) _outlineCheck = StartCoroutine(CheckOutlineAfterFrame());
}

void BuildPoint::HideOutline() {
  if (_outline) _outline->gameObject()->SetActive(false);
}

void BuildPoint::OnEnable() {
  // This list and the cell list below hold bare pointers. The searches keep each point in them
  // once, and OnDisable must take it out again.
  if (std::find(AllActiveBuildPoints.begin(), AllActiveBuildPoints.end(), this) == AllActiveBuildPoints.end())
    AllActiveBuildPoints.push_back(this);
  auto& cell = _buildpointCells[_cellKey()];
  if (std::find(cell.begin(), cell.end(), this) == cell.end()) cell.push_back(this);
  LoginController::OnLevelChanged.Add(this, [this] { RecalculateMarker(); });
  // Only rent points follow price changes and new orders; ChangeRentPriceReflex then drops the
  // events meant for other places.
  if (_isRent) {
    StreetsController::OnRentPointUpdate.Add(this, [this](const std::string& streetId, int32_t x, int32_t y) {
      ChangeRentPriceReflex(streetId, x, y);
    });
    WebSocketController::RentOrderEventResponse::OnOrderCreate.Add(this, [this](const std::string& streetId, int32_t x, int32_t y) {
      ChangeRentPriceReflex(streetId, x, y);
    });
  }
}

void BuildPoint::Start() {
  if (_isRent) StartCoroutine(CheckForRentsAfterInit());
}

// Ends what OnEnable began. The point stays in ListeningPoints, so a switched-off point still
// receives building changes and can place its model.
void BuildPoint::OnDisable() {
  std::erase(AllActiveBuildPoints, this);
  auto it = _buildpointCells.find(_cellKey());
  if (it != _buildpointCells.end()) std::erase(it->second, this);
  LoginController::OnLevelChanged.Remove(this);
  StreetsController::OnRentPointUpdate.Remove(this);
  WebSocketController::RentOrderEventResponse::OnOrderCreate.Remove(this);
}

void BuildPoint::OnDestroy() {
  if (!_inOwnerList) return;
  auto it = BuildPointsByOwnerId.find(_ownerId);
  if (it == BuildPointsByOwnerId.end()) return;
  // Dead handles are cleared along with this point, and an owner left without points loses the
  // entry. The position table is not touched: its handle then reads as none, and Init lets a new
  // point take the place.
  std::erase_if(it->second, [this](const eng::Handle<BuildPoint>& point) { return !point || point.Raw() == this; });
  if (it->second.empty()) BuildPointsByOwnerId.erase(it);
}
