/*
 * Loads the perk catalogue, looks perks up in it, and derives which perks building types need or
 * produce and how those pair up. The loader only replaces PerksCatalogResponse. The derived lists
 * and maps are filled by InitSplitedCollections, which a getter calls when its own collection is
 * empty. Pairing therefore needs both the building types and the perks to be loaded first.
 */
#include "game/perks_catalog_controller.h"

#include <algorithm>

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "engine/core/log.h"
#include "engine/json/json_write.h"
#include "game/builds_catalog_controller.h"

PerksCatalogController::Response PerksCatalogController::PerksCatalogResponse;

namespace {

// Guards the derived collections against ids that are unset or empty.
bool Present(const eng::json::NullableString& id) { return id.IsSet() && !id.Text().empty(); }

// Keeps first-seen order, at the price of a linear search for each id.
void AddDistinct(std::vector<std::string>& ids, const std::string& id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

eng::json::NullableString Lookup(const std::map<std::string, std::string>& map, const std::string& id) {
  auto it = map.find(id);
  return it == map.end() ? eng::json::NullableString() : eng::json::NullableString(it->second);
}

}  // namespace

std::string PerksCatalogController::Path() { return RequestController::ServerPath() + "/perk/list"; }

void PerksCatalogController::GetPerksCatalog(Callback onSuccess, Callback onFailure) {
  if (_perksCatalogProcess.IsBusy()) {
    eng::Log::Error("PerksCatalog getting is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(
      PerksCatalogProcess(_perksCatalogProcess.Enter(), std::move(onSuccess), std::move(onFailure)));
}

eng::Task PerksCatalogController::PerksCatalogProcess([[maybe_unused]] SingleFlight::Guard guard, Callback onSuccess,
                                                      Callback onFailure) {
  RequestController::Reply<Response> reply;
  RequestController::TokenRequest request{RequestController::Token()};
  co_await RequestController::Post(Path(), std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    // Logged before the move below, which empties or otherwise changes reply.response.
    eng::Log::Debug(eng::json::Write(reply.response));
    PerksCatalogResponse = std::move(reply.response);
    OnPerksCatalogResponseGetted.Raise();
    Call(onSuccess);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

float PerksCatalogController::Response::Data::Perk::GetPower() const {
  // A duration of 4 gives 0.25; zero is caught first to avoid a division by zero.
  return duration == 0 ? 0.0f : 1.0f / static_cast<float>(duration);
}

// Searches linearly and skips perks without an id. The result is a copy, so it outlives a
// catalogue reload.
bool PerksCatalogController::GetPerkByPerkItemId(const std::string& itemId, Perk& perk) {
  for (const Perk& candidate : PerksCatalogResponse.data.perks) {
    if (candidate._id.IsSet() && candidate._id.Text() == itemId) {
      perk = candidate;
      return true;
    }
  }
  return false;
}

bool PerksCatalogController::GetPerkByPerkItemIdOut(const std::string& itemId, Perk& perk) {
  // Clearing first means a failed lookup cannot leave an earlier perk's data behind. For the same
  // reason itemId must not refer into perk.
  perk = Perk{};
  return GetPerkByPerkItemId(itemId, perk);
}

// Matches an antipod at any position, whereas the pairing maps use only the first one, so the two
// can give different answers for a perk with several antipods.
bool PerksCatalogController::GetPositivePerkByNegativePerkId(const std::string& antipodItemId, Perk& perk) {
  for (const Perk& candidate : PerksCatalogResponse.data.perks) {
    for (const auto& antipod : candidate.antipods) {
      if (antipod.IsSet() && antipod.Text() == antipodItemId) {
        perk = candidate;
        return true;
      }
    }
  }
  return false;
}

const std::vector<std::string>& PerksCatalogController::GetNegativePerksIds() {
  // An empty list counts as not built yet, so calls made before the building types arrive keep
  // retrying. The rebuild replaces all four collections, and the returned reference shows the new
  // contents.
  if (_negativePerksIds.empty()) InitSplitedCollections();
  return _negativePerksIds;
}

const std::vector<std::string>& PerksCatalogController::GetPositivePerksIds() {
  if (_positivePerksIds.empty()) InitSplitedCollections();
  return _positivePerksIds;
}

eng::json::NullableString PerksCatalogController::GetAntipodFromNegative(const std::string& negativeCatalogPerkId) {
  // Tested apart from the id lists: if those were built before the perks loaded, the map is still
  // empty and a later query rebuilds it.
  if (_positiveByNegative.empty()) InitSplitedCollections();
  return Lookup(_positiveByNegative, negativeCatalogPerkId);
}

eng::json::NullableString PerksCatalogController::GetAntipodFromPositive(const std::string& positiveCatalogPerkId) {
  if (_negativeByPositive.empty()) InitSplitedCollections();
  return Lookup(_negativeByPositive, positiveCatalogPerkId);
}

void PerksCatalogController::InitSplitedCollections() {
  // Built in locals and moved into the members at the end, so the lookups during the scan never
  // meet half-filled shared collections.
  std::vector<std::string> negativeIds, positiveIds;
  std::map<std::string, std::string> negativeByPositive, positiveByNegative;
  for (const auto& [typeId, type] : BuildsCatalogController::AllBuilds) {
    for (const auto& need : type.perks.negative) {
      if (!Present(need.perkId)) continue;
      const std::string& needId = need.perkId.Text();
      // Added before the pairing check, so a needed perk without a known supplier is still listed.
      AddDistinct(negativeIds, needId);
      Perk perk;
      if (!GetPerkByPerkItemIdOut(needId, perk) || perk.antipods.empty() || !Present(perk.antipods.front())) continue;
      const std::string& supplyId = perk.antipods.front().Text();
      // The first pair wins in each direction. If N1 and then N2 both name S as first antipod,
      // both lead to S, but S leads back only to N1.
      positiveByNegative.try_emplace(needId, supplyId);
      negativeByPositive.try_emplace(supplyId, needId);
    }
    // Produced perks are listed whether or not they pair with a need; pairs come only from the
    // needs above.
    for (const auto& produced : type.perks.positive) {
      if (Present(produced.perkId)) AddDistinct(positiveIds, produced.perkId.Text());
    }
  }
  _negativePerksIds = std::move(negativeIds);
  _positivePerksIds = std::move(positiveIds);
  _negativeByPositive = std::move(negativeByPositive);
  _positiveByNegative = std::move(positiveByNegative);
}

void PerksCatalogController::ResetForTests() {
  _negativePerksIds.clear();
  _positivePerksIds.clear();
  _negativeByPositive.clear();
  _positiveByNegative.clear();
}
