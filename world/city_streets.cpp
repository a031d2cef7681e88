/*
 * Binds the server's streets to the city's slots and runs their first growth. SetUpAhead may bind
 * a street early and notes its slot in boundAhead; InitStreets then walks the loaded list, leaves
 * slots alone whose early binding still matches, sets up the others and empties the note.
 * OpenFirstSegments works on slots that are already bound, so it comes after InitStreets, and the
 * junction check and vehicle paths follow once the streets have grown.
 */
#include "world/city_streets.h"

#include <algorithm>
#include <vector>

#include "ambience/vehicle_path_controller.h"
#include "core/account/login_controller.h"
#include "core/util/debug_c.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/json/json_write.h"
#include "game/streets_controller.h"
#include "world/cross_road_controller.h"
#include "world/street_point.h"

namespace {
// Slots that SetUpAhead bound, until InitStreets comes to their streets.
std::vector<eng::Handle<StreetPoint>> boundAhead;

void SetUp(StreetPoint& slot, const StreetsController::Street& street) {
  slot.Init(street.owner.Text(), street._id.Text());
  // Translate is relative: each further SetUp of the player's own street would lift it by another
  // 0.01.
  if (street.owner.Text() == LoginController::GetUserId()) slot.transform()->Translate(eng::Vector3::up() * 0.01f);
  slot.OpenAnotherSegment(nullptr);
}

// Takes the slot off the list when SetUpAhead bound it to this very street.
bool TakeBoundAhead(StreetPoint& slot, const StreetsController::Street& street) {
  auto bound = std::find_if(boundAhead.begin(), boundAhead.end(), [&slot](const auto& h) { return h.get() == &slot; });
  // Street id and owner both have to match. If the list names another owner than the early binding
  // did, the slot is set up again with the new data.
  if (bound == boundAhead.end() || slot.StreetId != street._id.Text() || slot.GetOwnerId() != street.owner.Text())
    return false;
  boundAhead.erase(bound);
  return true;
}

void DumpBadStreet(size_t j, const StreetsController::Street& street, size_t streetCount) {
  const eng::Color red{1, 0, 0, 1};
  DebugC::Log("Info:", red);
  DebugC::Log("Current street: " + std::to_string(j), red);
  DebugC::Log("Current street serverPosition: " + std::to_string(street.position.x), red);
  DebugC::Log("Server Streets Count:" + std::to_string(streetCount), red);
  DebugC::Log("Server Street Responce:" + eng::json::DumpIndented(eng::json::ToJson(street)), red);
  DebugC::Log("Client Street Info:", red);
  DebugC::Log("StreetPoint.StreetPoints.Count: " + std::to_string(StreetPoint::StreetPoints.size()), red);
  std::string ids = "Ids: ";
  for (StreetPoint* slot : StreetPoint::StreetPoints) ids += "\n" + std::to_string(slot->GetId());
  DebugC::Log(ids, red);
}
}  // namespace

void CityStreets::InitStreets() {
  eng::Log::Info("INIT. Start StreetInit");
  const auto streets = StreetsController::StreetsResponse.data.streets;
  for (size_t j = 0; j < streets.size(); ++j) {
    const auto& street = streets[j];
    StreetPoint* slot = StreetPoint::GetStreetPointById(street.position.x);
    if (!slot) {
      eng::Log::Error("Bad street");
      DumpBadStreet(j, street, streets.size());
      continue;
    }
    if (!TakeBoundAhead(*slot, street)) SetUp(*slot, street);
  }
  // Drops the slots the list did not confirm, so a later InitStreets does not take them for fresh
  // early bindings.
  boundAhead.clear();
  eng::Log::Info("INIT. End StreetInit");
}

void CityStreets::SetUpAhead(const StreetsController::Street& street) {
  StreetPoint* slot = StreetPoint::GetStreetPointById(street.position.x);
  // A slot that already has a street keeps it, so calling this twice for one street does not set
  // it up twice.
  if (!slot || !slot->StreetId.empty()) return;
  SetUp(*slot, street);
  boundAhead.emplace_back(slot);
}

void CityStreets::LaySegments(int slotId) {
  if (StreetPoint* slot = StreetPoint::GetStreetPointById(slotId)) slot->LaySegments();
}

eng::Task CityStreets::OpenFirstSegments() {
  // A copy, held by the coroutine while it is suspended, so the loop stays valid if the response
  // is replaced between two streets.
  const auto streets = StreetsController::StreetsResponse.data.streets;
  for (const auto& street : streets) {
    StreetPoint* slot = StreetPoint::GetStreetPointById(street.position.x);
    if (!slot) continue;
    co_await slot->OpeningAnotherSegment(false);
  }
}

eng::Task CityStreets::CalculateCrossRoadsAndPaths() {
  co_await eng::NextFrame();
  CrossRoadController::CheckAll();
  co_await eng::NextFrame();
  if (VehiclePathController::Instance) VehiclePathController::Instance->CalculatePaths();
}
