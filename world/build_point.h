#pragma once
// One plot of a street: its numbering and server position, the registries through which the program finds
// plots (by owner, by server position, by building, by proximity, by cell of the 30-unit grid) and the
// dispute queries on the grid.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "world/subtree_kind_slots.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/transform.h"
#include "engine/math/ordered_map.h"
#include "engine/math/ray.h"
#include "engine/physics/physics.h"
#include "engine/scene3d/mesh_renderer.h"
#include "game/builds_controller.h"
#include "world/building_marker.h"

class SegmentPoint;
class HouseCell;
class BuildingHolder;
class BadGoodPerkHolder;
class TeamColorSetter;

class BuildPoint : public eng::Component {
 public:
  static constexpr int kSubtreeKind = kBuildPointKind;
  BuildPoint() { CountInSubtree(kSubtreeKind); }

  // A cell of the 30-unit grid: (floor(x / 30), floor(z / 30)).
  struct CellKey {
    int x = 0;
    int z = 0;
    bool operator==(const CellKey&) const = default;
    struct Hash {
      size_t operator()(const CellKey& k) const { return std::hash<long long>{}((static_cast<long long>(k.x) << 32) ^ static_cast<unsigned>(k.z)); }
    };
  };
  struct ServerPosition {
    std::string OwnerId;
    int x = 0;
    int y = 0;
    bool operator==(const ServerPosition&) const = default;
    struct Hash {
      // In unsigned 64-bit: y * y overflows an int from y = 46341.
      size_t operator()(const ServerPosition& p) const {
        const auto x = static_cast<uint64_t>(static_cast<int64_t>(p.x));
        const auto y = static_cast<uint64_t>(static_cast<int64_t>(p.y));
        return static_cast<size_t>(std::hash<std::string>{}(p.OwnerId) + x + y * y);
      }
    };
  };
  // Where a map ray met the ground plane and what the cell there holds.
  struct BuildCastInfo {
    bool Cast = false;
    eng::Vector3 PointWorldPosition;
    CellKey PointCellPosition;
    eng::Vector3 PointCellWorldPosition;
    const std::vector<BuildPoint*>* BuildPoints = nullptr;
    bool TryGetBuildpoint(const std::string& ownerId, BuildPoint*& buildPoint) const;
    bool TryGetBuild(std::string& buildId) const;
    bool IsRent(BuildPoint*& rentBuildPoint) const;
  };
  using BuildedEvent = eng::Event<BuildPoint*>;
  // (building owner id, street id, x, y) of a rent point that lost its building.
  using RentBuildRemovedEvent = eng::Event<std::string, std::string, int, int>;

  static constexpr float _checkHeight = 20.0f;
  static constexpr float _buildPointScale = 30.0f;

  static inline BuildedEvent OnBuilded;
  static inline RentBuildRemovedEvent OnRentBuildRemoved;
  static constexpr const char* BuildsPath = "Builds/";
  static constexpr const char* PreBuildsPath = "Prebuilds/";
  // Weak handles: points of segments that never opened are freed without OnDestroy on a scene reload.
  static inline eng::OrderedMap<std::string, std::vector<eng::Handle<BuildPoint>>> BuildPointsByOwnerId;
  static inline std::vector<BuildPoint*> AllActiveBuildPoints;
  // Entries outlive their points (until the registries are cleared at scene load); a destroyed point reads as none.
  static inline eng::OrderedMap<ServerPosition, eng::Handle<BuildPoint>, ServerPosition::Hash> BuildPointsByBuildPosition;
  static inline eng::Handle<BuildPoint> SelectedFreeBuild;
  static inline eng::Handle<BuildPoint> SelectedBuildedBuild;

  // Empties the position and owner registries and the selections; run at scene load before the streets bind.
  static void ClearRegistries();

  // Numbering, called by the street slot for each of its points (inactive ones included); x is not used.
  // From then on the point listens to building changes.
  void Init(int x, int y, const std::string& ownerId);
  // Listener of BuildsController::OnBuildChanged: places the building when the record stands on this point,
  // then keeps its construction state, supply state and marker kind in step with the record.
  void CheckAndBuild(const std::string& buildInstanceId);
  // Returns the point to the empty plot.
  void RemoveBuild();
  // Shows the level-up effect of the main HUD at a world point; nothing while no HUD provides it.
  static std::function<void(eng::Vector3)> SpawnLevelUpEffect;

  // The marker kind of the building standing here, from its record (the building rule).
  void RecalculateMarker(const BuildsController::Build& record);
  // Listener of the player's level: the building rule with the stored record, or the rent rule on an empty
  // rent point.
  void RecalculateMarker();
  BuildingMarker::RaidMarks CheckForRaidAttack(const BuildsController::Build& record);
  // The player's pending order turns active by the clock, and no push need follow: the marker is judged
  // again when it is due.
  eng::Task RecheckRaidWhenDue(std::string buildId, float seconds);
  eng::TaskHandle _raidRecheck;
  // Claims the level reward of the building here; on success the HUD's level-up effect, then onUp.
  void TryLevelUp(Callback onUp);
  // Ground check: a point with an obstacle under it leaves play. True when something was hit.
  bool Check();

  int XCoord = 1;
  int TrueYCoord = 0;
  std::string StreetId;
  // TrueYCoord, except that the first point takes the street's point count.
  int CrutchYCoord() const;

  bool IsProtected() const { return _protected; }
  bool IsRent() const { return _isRent; }
  bool TutorialPlaceble() const { return _tutorialPlaceble; }
  const std::string& GetOwnerId() const { return _ownerId; }
  const std::string& GetBuildOwnerId() const { return _buildOwnerId; }
  const std::string& GetBuildItemId() const { return _buildedTypeId; }
  eng::Transform* GetCamPoint() const { return _camPoint; }
  BuildingMarker* GetBuildingMarker() const { return _buildingMarker; }
  SegmentPoint* GetParentSegmentPoint() const { return _parentSegmentPoint; }

  ServerPosition GetServerPosition() const;
  // x = 1, y = the point's number in its street, angle = the placement ghost's.
  BuildsController::Build::Position GetBuildPointPosition() const;
  std::string GetBuildInstanceItemId(bool byHouseCell) const;
  int GetBuildingAngle() const;

  static BuildPoint* GetBuildPointByBuildInstanceId(const std::string& buildInstanceId);
  static BuildPoint* GetBuildPointByOwnerAndPos(const std::string& owner, int x, int y);
  static BuildPoint* GetFreeBuildNearestPoint(const std::optional<std::string>& ownerId, eng::Vector3 pointPos, float radius,
                                              bool ignoreRent, bool ignoreDisput, bool ignoreNonTutor);
  static BuildPoint* GetBuildedBuildPoint(const BuildPoint* lastBuildPoint, bool isNext);

  bool IsEmpty(bool onlyMyBuilds) const;
  bool IsOriginForBuild() const;

  // Rent: the indicator on an empty rent point, and the rent rule that sets the kind of its marker.
  void SpawnRentObject();
  // Listener of the rent price and rental order changes: the rent rule when they concern this point.
  void ChangeRentPriceReflex(const std::string& streetId, int x, int y);
  void CheckForRents();
  eng::GameObject* GetRentObject() const { return _rentObject.get(); }

  // The colour setter of the model or rent indicator here; it takes the building owner's colours, or the
  // street owner's when no building owner is known. A model without one is logged.
  void TryToCheckTeamColor(eng::GameObject* buildedBuild);
  eng::Handle<TeamColorSetter> MyTeamColorSetter;

  // Waits a frame, then shows the ground outline exactly when no footprint covers the point.
  eng::Task CheckOutlineAfterFrame();
  void HideOutline();

  eng::GameObject* GetBuildedBuild() const { return _buildedBuild.get(); }
  BuildingHolder* GetBuildingHolder() const { return _buildingHolder; }
  BadGoodPerkHolder* GetBadGoodPerkHolder() const { return _badGoodPerkHolder; }

  // Cell grid.
  static CellKey WorldPositionToCellKey(eng::Vector3 position);
  static eng::Vector3 CellKeyToWorldPoint(CellKey key);
  CellKey _cellKey();
  static BuildPoint* FindOwnerBuildPoint(const std::string& ownerId, const std::vector<BuildPoint*>& list);
  static bool ContainsOwnerBuildPoint(const std::string& ownerId, const std::vector<BuildPoint*>& list);
  static bool ContainsMoreThanOnePlayer(CellKey key);
  static bool ContainsPlayer(CellKey key, const std::string& userId, int& playerCount);
  static bool ContainsPlayer(CellKey key, const std::string& userId);
  static BuildPoint* GetBuildPointByOwner(const std::string& ownerId, eng::Vector3 worldPosition);
  static bool CanBuild(const std::string& ownerId, eng::Vector3 worldPosition);
  static void GetDisputePositionsSplit(const std::string& ownerId, std::vector<eng::Vector3>& ownerInclusive,
                                       std::vector<eng::Vector3>& ownerExclusive);
  static std::vector<eng::Vector3> GetAllDisputesPositions();
  static bool QCast(const eng::Ray& ray, BuildCastInfo& castInfo, float planeHeight);
  static const eng::OrderedMap<CellKey, std::vector<BuildPoint*>, CellKey::Hash>& Cells() { return _buildpointCells; }

  bool IsBuildPointRaidable();
  bool IsBuildPointRaidableByClient();
  bool IsBuildingRaidable() const;
  bool IsBuildingRaidableByPlayer(const std::string& playerId) const;
  bool IsDisput();
  bool IsCrossedByOtherOwners();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Set by the scene.
  eng::Transform* _camPoint = nullptr;
  eng::GameObject* _emptyBuild = nullptr;
  int _checkedLayers = eng::Physics::AllLayers;
  SegmentPoint* _parentSegmentPoint = nullptr;
  eng::MeshRenderer* _outline = nullptr;
  eng::GameObject* _dwellersIncreaseEffectGO = nullptr;
  bool _isRent = false;
  bool _tutorialPlaceble = false;
  bool _protected = false;
  // Shown on an empty rent point; carries the rent marker and the price label.
  const eng::Template* _rentIndicatorPrefab = nullptr;
  // Footprint of the building standing here.
  HouseCell* _houseCell = nullptr;

 private:
  // Replaces the model by the record's type; false when the type has no model.
  bool PlaceBuild(const BuildsController::Build& record);
  void DestroyModel();
  // Hands a building change to the points it concerns, in the order they began to listen, with the effects
  // of every point hearing it: the points of its street and position, those that stand it, and the active
  // points of the signed-in player (they check their outline). Every point hears it while the trace panel
  // watches the building, or when there is no record (each logs that).
  static void HearBuildChanged(const std::string& buildInstanceId);
  // idHash: TextHashOf(buildInstanceId); stored: the building's record in AllBuilds as Find gives it now.
  bool ConcernedBy(const std::string& buildInstanceId, size_t idHash, const BuildsController::Build* stored) const;
  void CheckAndBuild(const std::string& buildInstanceId, const BuildsController::Build* stored);
  // CheckOutlineAfterFrame, unless one started here still waits for the next frame: it sees the same footprints.
  void CheckOutlineNextFrame();
  void Listen();
  using ListenIndex = std::unordered_map<std::string, std::vector<size_t>, eng::TextHash, std::equal_to<>>;
  static inline std::vector<eng::Handle<BuildPoint>> ListeningPoints;
  static inline ListenIndex ListeningByStreet, ListeningByBuild, ListeningByOwner;  // entries may be stale
  static inline eng::ListenerId BuildChangedListener = 0;
  void DestroyRentObject();
  void ShowRentPrice(bool priceSet, int64_t price);
  eng::Task CheckForRentsAfterInit();

  static inline eng::OrderedMap<CellKey, std::vector<BuildPoint*>, CellKey::Hash> _buildpointCells;

  static size_t TextHashOf(std::string_view text) { return eng::TextHash{}(text); }
  std::string _ownerId;
  std::string _buildOwnerId;
  std::string _buildedInstanceId;
  // TextHashOf of _ownerId and _buildedInstanceId, set with them.
  size_t _ownerIdHash = TextHashOf({});
  size_t _buildedIdHash = TextHashOf({});
  std::string _buildedTypeId;
  eng::Handle<eng::GameObject> _buildedBuild;
  eng::Handle<eng::GameObject> _rentObject;
  BuildingHolder* _buildingHolder = nullptr;
  BadGoodPerkHolder* _badGoodPerkHolder = nullptr;
  BuildingMarker* _buildingMarker = nullptr;
  eng::TaskHandle _outlineCheck;
  bool _listensToBuilds = false;
  size_t _listenOrder = 0;
  CellKey _cellKeyValue;
  bool _cellKeyCalculated = false;
  bool _inOwnerList = false;
};
