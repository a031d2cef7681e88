/*
 * Picks a building's cheapest full product line, shows it on a keyed marker and sells from it on a
 * tap. Init chooses the line, fixes the ids and the count, adds the tap action and enters the
 * marker in the static _families map under the catalog perk id. A tap starts SellProcess and then
 * FamilyChainReaction, which clicks the family's markers. When its sell call has ended, the marker
 * destroys itself, and OnDestroy clears what is left of it in the map.
 */
#include "hud/full_warehouse_marker.h"

#include <algorithm>

#include "core/net/call_watch.h"
#include "core/util/debug_c.h"
#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/build_controller.h"
#include "game/building_extentions.h"
#include "hud/screen_space_marker.h"
#include "world/build_point.h"

FullWarehouseMarker* FullWarehouseMarker::SpawnKeyedMarker(BuildPoint* buildPoint, Callback onDone) {
  if (!buildPoint || !buildPoint->GetBuildingMarker()) return nullptr;
  ScreenSpaceMarker* marker =
      ScreenSpaceMarker::SpawnKeyedMarker(buildPoint->GetBuildInstanceItemId(false), _resourcesName,
                                          buildPoint->GetBuildingMarker()->transform(), Callback{}, false);
  if (!marker) return nullptr;
  auto* full = marker->gameObject()->GetComponent<FullWarehouseMarker>();
  if (full) full->Init(buildPoint, std::move(onDone));
  return full;
}

int32_t FullWarehouseMarker::CountToSell(const BuildsController::Positive& line, const PerksCatalogController::Perk& perk) {
  if (!line.opponentPerkId.IsSet()) return line.producedCount;
  const BuildsController::Negative* need = BuildsController::AllNegativePerks.Find(line.opponentPerkId.Text());
  if (!need) {
    eng::Log::Error("There is no negative perk in dictionary");
    eng::Log::Info("Positive perk:");
    DebugC::Json(line);
    eng::Log::Info("Positive catalog perk:");
    DebugC::Json(perk);
    eng::Log::Info("Negative catalog perk:" + (perk.antipods.empty() ? std::string() : perk.antipods.front().Text()));
    // The link is stale: the whole stock goes.
    return line.producedCount;
  }
  // A product without a cycle length supplies no whole cycle.
  const int64_t cycles = perk.duration > 0 ? need->Duration() / perk.duration : 0;
  // One below the stock but not below 0, since std::clamp needs an upper bound no smaller than the
  // lower.
  const int64_t upper = std::max<int64_t>(0, static_cast<int64_t>(line.producedCount) - 1);
  // A need of 3600 and a product cycle of 600 make 6 cycles. With 2 bought and a stock of 10, 4
  // are sold; a stock of 3 caps that at 2; with 8 bought the result is 0.
  return static_cast<int32_t>(std::clamp<int64_t>(cycles - need->opponentPerkCount, 0, upper));
}

void FullWarehouseMarker::Init(BuildPoint* buildPoint, Callback onDone) {
  const std::string buildId = buildPoint ? buildPoint->GetBuildInstanceItemId(false) : std::string();
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildId);
  const BuildsController::Positive* chosen = nullptr;
  int full = 0;
  if (record)
    for (const auto& line : record->perksProduce.positive) {
      if (!BuildingExtentions::Fulled(line)) continue;
      ++full;
      // The strict comparison keeps the first of equally cheap lines.
      if (!chosen || line.price < chosen->price) chosen = &line;
    }
  // Set before the early return, so the shadow is also switched off when no line is full.
  if (_shadow) _shadow->SetActive(full > 1);
  if (!chosen) return;

  PerksCatalogController::Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(chosen->perkId.Text(), perk);
  if (_screenSpaceMarker) {
    if (auto sprite = Sprites::GetPerkSprite(perk.name.Text(), true)) _screenSpaceMarker->SetSprite(*sprite);
    _screenSpaceMarker->SetText(perk.name.Text());
  }
  // The count is fixed here; a later tap sells this number and does not work it out again.
  const int32_t count = CountToSell(*chosen, perk);
  const std::string lineId = chosen->_id.Text();
  const std::string family = perk._id.Text();
  // The tap action holds a handle and tests it, so a tap after the component is gone does nothing.
  eng::Handle<FullWarehouseMarker> self(this);
  if (_screenSpaceMarker)
    _screenSpaceMarker->AddAction({[self, buildId, lineId, count, onDone = std::move(onDone), family] {
      if (!self) return;
      // Selling starts before the chain reaction because that clicks this marker too; StartSell
      // then returns while _sell is running.
      self->StartSell(buildId, lineId, count, onDone);
      FamilyChainReaction(family);
    }});
  AddToFamity(family, this);
}

void FullWarehouseMarker::StartSell(const std::string& buildId, const std::string& perkId, int32_t perkCount,
                                    Callback onDone) {
  if (_sell.IsRunning()) return;
  _sell = StartCoroutine(SellProcess(buildId, perkId, perkCount, std::move(onDone)));
}

// The strings are taken by value because the coroutine goes on after StartSell has returned, when
// references to its arguments could dangle.
eng::Task FullWarehouseMarker::SellProcess(std::string buildId, std::string perkId, int32_t perkCount, Callback onDone) {
  eng::Log::Info("Perk sell count: " + std::to_string(perkCount));
  CallWatch watch;
  auto callbacks = watch.Watch({}, [] { eng::Log::Error("Perk sell failed..."); });
  BuildController::PerkSell(std::move(buildId), std::move(perkId), perkCount, std::move(callbacks.onSuccess),
                            std::move(callbacks.onFailure));
  auto ended = eng::WaitUntil([&watch] { return watch.Ended(); });
  co_await ended;
  // Cleared before onDone, so the callback already sees IsSelling as false.
  _sell = {};
  // There is no branch on the outcome: a sale that ended in failure also runs onDone and removes
  // the marker.
  Call(onDone);
  eng::Destroy(gameObject());
}

void FullWarehouseMarker::FamilyChainReaction(const std::string& perkCatalogId) {
  auto it = _families.find(perkCatalogId);
  if (it == _families.end()) return;
  // The list is moved out and its entry erased before the first click. Each clicked marker calls
  // this method again, finds no family and returns; with the entry still there, the clicks would
  // set each other off without end.
  const std::vector<eng::Handle<FullWarehouseMarker>> members = std::move(it->second);
  _families.erase(it);
  for (const auto& member : members)
    if (member && member->_screenSpaceMarker) member->_screenSpaceMarker->SimulateClick();
}

void FullWarehouseMarker::AddToFamity(const std::string& perkCatalogId, FullWarehouseMarker* marker) {
  if (!marker) return;
  _families[perkCatalogId].emplace_back(marker);
  // OnDestroy looks only under this key, so a marker belongs in one family at a time.
  marker->_family = perkCatalogId;
}

size_t FullWarehouseMarker::FamilySize(const std::string& perkCatalogId) {
  auto it = _families.find(perkCatalogId);
  return it == _families.end() ? 0 : it->second.size();
}

void FullWarehouseMarker::OnDestroy() {
  // A destroyed member leaves its family, and an empty family goes.
  auto it = _families.find(_family);
  // The usual way out after a chain reaction, which has already erased the entry.
  if (it == _families.end()) return;
  std::erase_if(it->second, [this](const eng::Handle<FullWarehouseMarker>& member) { return !member || member.get() == this; });
  if (it->second.empty()) _families.erase(it);
}
