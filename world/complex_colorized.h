#pragma once
// The colour masks of the city: the recolouring modes the information map and the building store announce,
// and the answer of a building object to them (white, its normal look, or a tint by how full of active
// tenants it is).
#include <map>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "world/simple_colorized.h"

class BuildPoint;
class StreetPoint;

class ComplexColorized : public SimpleColorized {
 public:
  enum class MaskType {
    None = 0,
    DwellersOnlyMy = 1,
    DwellersAll = 2,
    FinancesOnlyMy = 3,
    FinancesAll = 4,
    BussinessAlliances = 5,
    Building = 6,
  };
  using ChangeMaskEvent = eng::Event<MaskType>;
  // Raised by the windows that recolour the city; heard by every enabled colourable and the team colours.
  static inline ChangeMaskEvent OnChangeMask;

  // The tenant tint of a building record of that type: _zero blended towards the colour of the type's tenant
  // category by active tenants over the limit of the record's level. Without a limit for the level, or with
  // a limit of 0, any active tenant counts as full.
  eng::Color DwellersColor(const BuildsController::Build& record, const BuildsCatalogController::BuildType& type) const;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void CheckMask(MaskType maskType);
  void SetDwellersOnlyMy() { SetDwellers(true); }
  void SetDwellersAll() { SetDwellers(false); }
  void SetBuilding();

  // Set by the building template.
  eng::MaterialPtr _mainDwellersMaterial;
  eng::Color _zero = eng::Color::white();
  eng::Color _trainees = eng::Color::white();
  eng::Color _employees = eng::Color::white();
  eng::Color _staff = eng::Color::white();

 private:
  void FindParents();
  void SetDwellers(bool onlyMy);

  eng::Handle<StreetPoint> _streetPoint;
  eng::Handle<BuildPoint> _buildPoint;
  bool _parentsFound = false;
  // One tint material per mask, made on first use and recoloured after.
  std::map<MaskType, eng::MaterialPtr> _tints;
};
