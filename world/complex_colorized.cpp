/*
 * Repaints one building object when a colour mask is announced. While enabled, the object listens
 * to the static event; CheckMask then resolves the points above it and chooses its default look,
 * white or a tenant tint. The tint path leads from the building's instance id to its record, from
 * there to the catalogue type, and from both to a colour on a material copy owned by this object.
 */
#include "world/complex_colorized.h"

#include <algorithm>

#include "core/account/login_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "world/build_point.h"
#include "world/street_point.h"

// Categories other than "employee" and "staff", an empty one included, take the trainee colour.
eng::Color ComplexColorized::DwellersColor(const BuildsController::Build& record,
                                           const BuildsCatalogController::BuildType& type) const {
  const std::string& category = type.dwellers.category.Text();
  const eng::Color full = category == "employee" ? _employees : category == "staff" ? _staff : _trainees;
  const auto& limits = type.dwellers.limits;
  const int active = std::max(record.dwellers.totalActive, 0);
  float t = active > 0 ? 1.0f : 0.0f;
  // The level indexes limits directly, so both ends are checked first. With limits {4, 10}, level
  // 1 and 6 active tenants give 0.6, and 15 active clamp to 1. Level 2 has no entry and keeps the
  // 0 or 1 set above.
  if (record.level >= 0 && static_cast<size_t>(record.level) < limits.size() && limits[record.level] > 0)
    t = std::clamp(static_cast<float>(active) / static_cast<float>(limits[record.level]), 0.0f, 1.0f);
  return eng::Color::Lerp(_zero, full, t);
}

void ComplexColorized::OnEnable() {
  SimpleColorized::OnEnable();
  OnChangeMask.Add(this, [this](MaskType mask) { CheckMask(mask); });
}

void ComplexColorized::Start() { FindParents(); }

void ComplexColorized::OnDisable() {
  SimpleColorized::OnDisable();
  OnChangeMask.Remove(this);
}

// The flag is set before the lookup, so a missing parent is not searched for again, and an object
// moved later keeps the parents found first. CheckMask calls this too, so a mask that comes before
// Start still finds them.
void ComplexColorized::FindParents() {
  if (_parentsFound) return;
  _parentsFound = true;
  _streetPoint = gameObject()->GetComponentInParent<StreetPoint>();
  _buildPoint = gameObject()->GetComponentInParent<BuildPoint>();
}

void ComplexColorized::CheckMask(MaskType maskType) {
  FindParents();
  switch (maskType) {
    case MaskType::None:
      SetDefault();
      break;
    case MaskType::DwellersOnlyMy:
    case MaskType::DwellersAll:
      if (!_streetPoint) {
        SetWhite();
        break;
      }
      SetDwellers(maskType == MaskType::DwellersOnlyMy);
      break;
    case MaskType::FinancesOnlyMy:
    case MaskType::FinancesAll:
    case MaskType::BussinessAlliances:
      SetWhite();
      break;
    case MaskType::Building:
      if (!_streetPoint) {
        SetWhite();
        break;
      }
      SetBuilding();
      break;
  }
}

void ComplexColorized::SetBuilding() {
  if (_streetPoint && _streetPoint->GetOwnerId() == LoginController::GetUserId())
    SetDefault();
  else
    SetWhite();
}

void ComplexColorized::SetDwellers(bool onlyMy) {
  // An empty id skips the lookup and ends in white, as does a record whose type is not in the
  // catalogue.
  const std::string buildId = _buildPoint ? _buildPoint->GetBuildInstanceItemId(false) : std::string();
  const BuildsController::Build* record = buildId.empty() ? nullptr : BuildsController::AllBuilds.Find(buildId);
  const BuildsCatalogController::BuildType* type =
      record ? BuildsCatalogController::AllBuilds.Find(record->typeId.Text()) : nullptr;
  if (!record || !type) {
    SetWhite();
    return;
  }
  if (onlyMy && record->owner.Text() != LoginController::GetUserId()) {
    SetWhite();
    return;
  }
  if (!_mainDwellersMaterial) {
    eng::Log::Warning("Something with ComlexColorized :(");
    return;
  }
  const MaskType mask = onlyMy ? MaskType::DwellersOnlyMy : MaskType::DwellersAll;
  // A reference to the map slot, so the copy made below is stored for the next mask. Colouring a
  // copy leaves the template material unchanged.
  eng::MaterialPtr& tint = _tints[mask];
  if (!tint) tint = _mainDwellersMaterial->Copy(_mainDwellersMaterial->name() + "_dwellers");
  const eng::Color color = DwellersColor(*record, *type);
  tint->SetColor("_Color", color);
  // The glow, whose strength the template material sets, makes the tint show over the building's own colours.
  tint->SetColor("_emissionColor", color);
  PutOnRecorded(tint);
}
