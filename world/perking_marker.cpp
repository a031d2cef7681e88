/*
 * Follows the build records from a building to the supplier of its first need and draws a curve
 * between their build points, with two marker points set along it. Active markers share one static
 * list, through which DisableAll reaches them. A marker has to be switched off before Show can
 * draw it for another building.
 */
#include "world/perking_marker.h"

#include <algorithm>

#include "core/util/get_bezie.h"
#include "engine/core/game_object.h"
#include "game/builds_controller.h"
#include "world/build_point.h"

void PerkingMarker::OnEnable() { _perkingMarkers.push_back(this); }

void PerkingMarker::OnDisable() { std::erase(_perkingMarkers, this); }

BuildPoint* PerkingMarker::Show(BuildPoint* buildPoint) {
  if (gameObject()->activeSelf() || !buildPoint) return nullptr;
  // Done before the lookups, so a marker that finds no supplier is active too and needs switching
  // off before its next use.
  gameObject()->SetActive(true);
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildPoint->GetBuildInstanceItemId(false));
  if (!record) return nullptr;
  const auto& needs = record->perksProduce.negative;
  const std::string supplierId = needs.empty() ? std::string() : needs.front().opponentBuildId.Text();
  BuildPoint* supplierPoint = nullptr;
  if (!supplierId.empty()) {
    const BuildsController::Build* supplier = BuildsController::AllBuilds.Find(supplierId);
    if (!supplier) return nullptr;
    supplierPoint = BuildPoint::GetBuildPointByOwnerAndPos(supplier->owner.Text(), supplier->position.x, supplier->position.y);
  }
  if (!supplierPoint) {
    // Hides a line left from an earlier Show.
    if (_line) _line->SetEnabled(false);
    return nullptr;
  }
  const eng::Vector3 from = buildPoint->transform()->position();
  const eng::Vector3 to = supplierPoint->transform()->position();
  const std::vector<eng::Vector3> control{from, (from + to) * 0.5f + eng::Vector3::up() * ArcHeight, to};
  if (_line) {
    _line->SetEnabled(true);
    std::vector<eng::Vector3> points;
    // Eleven points from 0 to 1 in steps of 0.1, both ends included.
    for (int i = 0; i <= 10; ++i) points.push_back(GetBezie::GetPoint(control, i / 10.0f));
    _line->SetPositions(std::move(points));
  }
  if (_negativeMarkerPoint) _negativeMarkerPoint->SetPosition(GetBezie::GetPoint(control, 0.35f));
  if (_positiveMarkerPoint) _positiveMarkerPoint->SetPosition(GetBezie::GetPoint(control, 0.65f));
  return supplierPoint;
}

void PerkingMarker::DisableAll() {
  // Switching an object off makes OnDisable erase its marker, so the front is the next one each
  // time; a range loop would break. The starting count bounds the loop.
  for (size_t n = _perkingMarkers.size(); n > 0 && !_perkingMarkers.empty(); --n) _perkingMarkers.front()->gameObject()->SetActive(false);
}
