#pragma once
// The full-warehouse marker ("PerkMarker", keyed by the building id): the icon of the cheapest product whose
// warehouse is full, with a stack shadow when more than one is. A tap sells that stock, and every other
// full-warehouse marker of the same product sells its own at the same tap.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"

class BuildPoint;
class ScreenSpaceMarker;
namespace eng {
class GameObject;
}

class FullWarehouseMarker : public eng::Component {
 public:
  static constexpr const char* _resourcesName = "PerkMarker";

  // Keyed spawn under the point's building id, following the point's building marker; the component of a
  // new marker, or none.
  static FullWarehouseMarker* SpawnKeyedMarker(BuildPoint* buildPoint, Callback onDone);
  // The units of the line that one tap sells: the whole stock, or, for a line that supplies a buyer, what
  // the buyer's need cycle takes beyond its bought count, kept below the stock.
  static int32_t CountToSell(const BuildsController::Positive& line, const PerksCatalogController::Perk& perk);
  // Forgets every family (tests).
  static void ResetForTests() { _families.clear(); }

  void Init(BuildPoint* buildPoint, Callback onDone);
  void StartSell(const std::string& buildId, const std::string& perkId, int32_t perkCount, Callback onDone);
  static void FamilyChainReaction(const std::string& perkCatalogId);
  static void AddToFamity(const std::string& perkCatalogId, FullWarehouseMarker* marker);
  static size_t FamilySize(const std::string& perkCatalogId);
  bool IsSelling() const { return _sell.IsRunning(); }

  void OnDestroy() override;

  // Set by the template.
  eng::Handle<ScreenSpaceMarker> _screenSpaceMarker;
  eng::Handle<eng::GameObject> _shadow;

 private:
  eng::Task SellProcess(std::string buildId, std::string perkId, int32_t perkCount, Callback onDone);

  static inline std::map<std::string, std::vector<eng::Handle<FullWarehouseMarker>>> _families;

  eng::TaskHandle _sell;
  std::string _family;
};
