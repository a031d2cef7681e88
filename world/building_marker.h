#pragma once
// The marker state of a building model (or another marked object of the city) that the main HUD turns into
// a screen marker: its kind, the key of its screen marker, the registry of enabled markers, the building rule
// that sets the kind from a record, and the button actions the HUD binds.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "world/subtree_kind_slots.h"
#include "engine/core/task.h"
#include "game/builds_controller.h"

class BuildPoint;
namespace eng::ui {
class Button;
}

class BuildingMarker : public eng::Component {
 public:
  static constexpr int kSubtreeKind = kBuildingMarkerKind;
  BuildingMarker() { CountInSubtree(kSubtreeKind); }

  enum class ActualType : int32_t {
    None = 0,
    Building = 1,
    NoAlliance = 2,
    BadAlliance = 3,
    FullProducts = 4,
    Level = 5,
    BadProductsAmountBuy = 6,
    RaidAttack = 7,
    RaidFinal = 8,
    RaidDefend = 9,
    NeedActivation = 10,
    BankDeposit = 11,
    BankDepositLater = 12,
    BankDepositGet = 13,
    Mafia = 14,
    MafiaLater = 15,
    Blocked = 16,
    NoRentalPriceMarker = 17,
    RentRequestMarker = 18,
    RentAvailableMarker = 19,
  };
  // What the raid check found for a building.
  struct RaidMarks {
    bool raidAttack = false;
    bool raidFinalAttack = false;
    bool raidDefend = false;
  };

  static const char* Name(ActualType type);

  // Enabled markers in the order they were enabled.
  static inline std::vector<BuildingMarker*> AllMarkers;
  // A 10-unit red line straight up from every marker, shown for 10 s.
  static void DebugAllMarkers();

  // The building rule: the kind for the building's current record, or defaultType where no line matches.
  // own: the record is the player's; raidableByClient: the point lies in a dispute cell with one of the
  // player's points. Returns current when the rule leaves the kind alone (another player's building outside
  // such cells).
  static ActualType KindForBuilding(const BuildsController::Build& record, bool own, const RaidMarks& raid,
                                    bool raidableByClient, ActualType current, ActualType defaultType);

  ActualType GetActualType() const { return _actualType; }
  void SetActualType(ActualType type) { _actualType = type; }
  void SetDefaultType() { _actualType = _defaultType; }
  // The point's "{CrutchYCoord}_{XCoord}_{StreetId}"; empty without a point. Made again only when one of
  // them changed.
  virtual const std::string& GetKey();
  // The build point above the marker, found once.
  BuildPoint* GetBuildPoint();
  virtual Callback GetDefaultAction() { return _defaultAction; }
  void SetDefaultAction(Callback action) { _defaultAction = std::move(action); }

  // Select the point, show "PerkingHUD" and move the camera onto the point.
  Callback SetShowButtonAction();
  // The same, then the pop-up "BoostBuildingDialog".
  Callback SetAdsButtonAction();
  // Claims the level reward of the point's building.
  Callback SetLevelUpButtonAction();
  void SetShowButton(eng::ui::Button* button);
  void SetAdsButton(eng::ui::Button* button);
  void SetLevelUpButton(eng::ui::Button* button);

  // Sells the whole stock of the cheapest product of the marker's building (only lines with a buyer when
  // ignoreExport); returns the catalogue name of that product, empty when nothing is sold or there is no
  // point. A sale already running is not doubled.
  std::string SellLowPricePerk(Callback onDone, bool ignoreExport);
  bool IsSelling() const { return _sellAllPerksCoroutine.IsRunning(); }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the model: the kind "default" restores.
  ActualType _defaultType = ActualType::None;

  // What the HUD's marker pass last made of this marker: the kind, key and raids permission it acted on, the
  // keyed screen-marker registry's stamp after it, and whether a pass with all of them unchanged would change
  // nothing. The pass alone reads and writes it.
  struct PassMemo {
    ActualType kind = ActualType::None;
    std::string key;
    bool raids = false;
    uint64_t registry = 0;
    bool settled = false;
  };
  PassMemo _passMemo;

 private:
  eng::Task SellAllPerks(Callback onDone, bool ignoreExport);

  ActualType _actualType = ActualType::None;
  BuildPoint* _buildPoint = nullptr;
  bool _buildPointSearched = false;
  // The key and the point's coordinates and street it was made from.
  std::string _key;
  int _keyY = 0, _keyX = 0;
  std::string _keyStreet;
  bool _keyMade = false;
  Callback _defaultAction;
  eng::TaskHandle _sellAllPerksCoroutine;
};
