/*
 * Picks the one marker kind a building should show and provides the actions behind the marker's
 * buttons. KindForBuilding ranks the possible states and returns the first that applies. The
 * button actions hold a handle to the marker and look up its plot at the moment of the click.
 * Selling runs as a coroutine, one at a time per marker, whose stored handle blocks a second
 * start. Enabled markers keep themselves in a shared list.
 */
#include "world/building_marker.h"

#include <algorithm>
#include <array>

#include "core/net/call_watch.h"
#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/math/gradient.h"
#include "engine/scene3d/line_renderer.h"
#include "engine/ui/button.h"
#include "game/build_controller.h"
#include "game/building_extentions.h"
#include "game/perks_catalog_controller.h"
#include "world/build_point.h"
#include "world/camera_moves.h"

namespace {
using Kind = BuildingMarker::ActualType;
using Positive = BuildsController::Positive;

// A window missing from the client is logged and leaves the current one on screen.
bool WindowThere(const std::string& windowName) {
  if (eng::Resources::Contains(LayerController::kResourceFolder + windowName)) return true;
  eng::Log::Info("The window " + windowName + " is not in the client yet");
  return false;
}

// The supplier of the need is known and delivers too little.
bool BadSupply(const BuildsController::Negative& need) {
  if (!need.opponentPerkId.IsSet() || !need.opponentBuildId.IsSet()) return false;
  const Positive* line = BuildsController::AllPositivePerks.Find(need.opponentPerkId.Text());
  const BuildsController::Build* supplier = BuildsController::AllBuilds.Find(need.opponentBuildId.Text());
  return line && supplier && !BuildingExtentions::ProductionQuality(need, *line, *supplier, 1.0f);
}

// The cheapest line of the record (the first on ties), with a buyer only when ignoreExport; skipDemanded
// passes over lines whose market wants more.
const Positive* CheapestLine(const BuildsController::Build& record, bool ignoreExport, bool skipDemanded) {
  // The result points into the record's own list, so it is good only as long as that list is left
  // unchanged.
  const Positive* cheapest = nullptr;
  for (const Positive& line : record.perksProduce.positive) {
    if (ignoreExport && !line.opponentPerkId.IsSet()) continue;
    if (skipDemanded && BuildingExtentions::Demanded(line)) continue;
    if (!cheapest || line.price < cheapest->price) cheapest = &line;
  }
  return cheapest;
}
}  // namespace

void BuildingMarker::DebugAllMarkers() {
  constexpr float kLength = 10, kSeconds = 10;
  eng::Gradient red;
  red.SetKeys({{eng::Color::red(), 0}, {eng::Color::red(), 1}}, {{1, 0}});
  for (BuildingMarker* marker : AllMarkers) {
    auto* ray = eng::GameObject::Create("MarkerDebugRay");
    auto* line = ray->AddComponent<eng::LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetWidth(0.5f, 0.5f);
    line->SetGradient(red);
    const eng::Vector3 from = marker->transform()->position();
    line->SetPositions({from, from + eng::Vector3{0, kLength, 0}});
    // The lines remove themselves after ten seconds; calling again sooner draws a second set over
    // the first.
    eng::Destroy(ray, kSeconds);
  }
}

const char* BuildingMarker::Name(ActualType type) {
  // The position in this list must equal the numeric value of the kind, so a new kind needs its
  // name at the same index. Values of 20 and above give "Unknown", and so does a negative one,
  // which the cast turns into a huge index.
  static constexpr std::array<const char*, 20> names{
      "None",        "Building",   "NoAlliance",    "BadAlliance",     "FullProducts",        "Level",
      "BadProductsAmountBuy",      "RaidAttack",    "RaidFinal",       "RaidDefend",          "NeedActivation",
      "BankDeposit", "BankDepositLater",            "BankDepositGet",  "Mafia",               "MafiaLater",
      "Blocked",     "NoRentalPriceMarker",         "RentRequestMarker", "RentAvailableMarker"};
  const auto index = static_cast<size_t>(type);
  return index < names.size() ? names[index] : "Unknown";
}

// The checks run from most to least urgent and the first hit wins, so moving one changes what
// players see. A foreign building takes only raid kinds, and one the player cannot raid keeps its
// current kind instead of going back to the default.
BuildingMarker::ActualType BuildingMarker::KindForBuilding(const BuildsController::Build& record, bool own,
                                                           const RaidMarks& raid, bool raidableByClient,
                                                           ActualType current, ActualType defaultType) {
  if (!own) {
    if (!raidableByClient) return current;
    if (raid.raidFinalAttack) return Kind::RaidFinal;
    if (raid.raidAttack) return Kind::RaidAttack;
    return defaultType;
  }
  // A record without a need has nothing to supply; one without a construction timer counts as built.
  const auto& needs = record.perksProduce.negative;
  // Only the first need is considered; further ones do not affect the marker.
  const BuildsController::Negative* need = needs.empty() ? nullptr : &needs.front();
  const int progress = record.building ? record.building->progress : 100;
  const bool productFull = std::any_of(record.perksProduce.positive.begin(), record.perksProduce.positive.end(),
                                       [](const Positive& line) { return BuildingExtentions::Fulled(line); });
  // Demolition outranks even a raid on the building and hides the marker kind altogether.
  if (BuildingExtentions::IsInDestroying(record)) return Kind::None;
  if (raid.raidDefend) return Kind::RaidDefend;
  // Stands before the reward, so a finished building asks to be started first. At progress 60 this
  // test fails, and the result is Level with a reward or Building without one.
  if (!record.started && progress >= 100) return Kind::NeedActivation;
  if (record.reward) return Kind::Level;
  if (progress <= 99) return Kind::Building;
  if (need && !need->opponentBuildId.IsSet()) return Kind::NoAlliance;
  if (need && BadSupply(*need) && BuildingExtentions::IsFull(*need)) return Kind::BadAlliance;
  // Full products rank last: a building with full stock whose first need has no supplier shows
  // NoAlliance.
  if (productFull) return Kind::FullProducts;
  return defaultType;
}

// Joins row, column and street, so y 4, x 7 and street "a" give "4_7_a". The string is rebuilt
// only when one of the three changes. The returned reference is to the member, which a later call
// may rewrite, so copy it to keep it.
const std::string& BuildingMarker::GetKey() {
  BuildPoint* point = GetBuildPoint();
  if (!point) {
    _key.clear();
    _keyMade = false;
    return _key;
  }
  const int y = point->CrutchYCoord();
  if (!_keyMade || y != _keyY || point->XCoord != _keyX || point->StreetId != _keyStreet) {
    _keyY = y;
    _keyX = point->XCoord;
    _keyStreet = point->StreetId;
    _key = std::to_string(_keyY) + "_" + std::to_string(_keyX) + "_" + _keyStreet;
    _keyMade = true;
  }
  return _key;
}

BuildPoint* BuildingMarker::GetBuildPoint() {
  // The search happens once and a null result is remembered too, so a marker moved under another
  // plot later keeps its first answer.
  if (!_buildPointSearched) {
    _buildPoint = gameObject()->GetComponentInParent<BuildPoint>();
    _buildPointSearched = true;
  }
  return _buildPoint;
}

Callback BuildingMarker::SetShowButtonAction() {
  eng::Handle<BuildingMarker> self(this);
  return [self] {
    BuildPoint* point = self ? self->GetBuildPoint() : nullptr;
    if (!point) return;
    // The selection is set before the window opens so that it is already in place when the window
    // starts. The camera moves to the plot even if the window is missing.
    BuildPoint::SelectedBuildedBuild = point;
    if (WindowThere("PerkingHUD")) MainLayerController::ShowWindow("PerkingHUD");
    CameraMoves::Current().MovePivotTo(point->transform()->position());
  };
}

Callback BuildingMarker::SetAdsButtonAction() {
  // The show action is captured whole and runs first, so the building is selected before the boost
  // dialog appears.
  return [show = SetShowButtonAction()] {
    show();
    if (WindowThere("BoostBuildingDialog")) PopUpLayerController::ShowWindow("BoostBuildingDialog");
  };
}

Callback BuildingMarker::SetLevelUpButtonAction() {
  eng::Handle<BuildingMarker> self(this);
  return [self] {
    if (BuildPoint* point = self ? self->GetBuildPoint() : nullptr) point->TryLevelUp({});
  };
}

namespace {
void Rebind(eng::ui::Button* button, Callback action) {
  if (!button) return;
  // Replaces whatever the button did before, so setting up the same button twice still leaves one
  // action per click.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
}  // namespace

void BuildingMarker::SetShowButton(eng::ui::Button* button) { Rebind(button, SetShowButtonAction()); }
void BuildingMarker::SetAdsButton(eng::ui::Button* button) { Rebind(button, SetAdsButtonAction()); }
void BuildingMarker::SetLevelUpButton(eng::ui::Button* button) { Rebind(button, SetLevelUpButtonAction()); }

// Returns at once with a perk name while the sale goes on in the coroutine. An empty result for a
// missing plot, record or line means nothing was started and onDone will not be called.
std::string BuildingMarker::SellLowPricePerk(Callback onDone, bool ignoreExport) {
  BuildPoint* point = GetBuildPoint();
  if (!point) return {};
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(point->GetBuildInstanceItemId(false));
  if (!record) return {};
  const Positive* line = CheapestLine(*record, ignoreExport, false);
  if (!line) return {};
  PerksCatalogController::Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(line->perkId.Text(), perk);
  // During a running sale a further call starts nothing and its onDone is dropped, though the name
  // is still returned.
  if (!_sellAllPerksCoroutine.IsRunning()) _sellAllPerksCoroutine = StartCoroutine(SellAllPerks(std::move(onDone), ignoreExport));
  return perk.name.Text();
}

eng::Task BuildingMarker::SellAllPerks(Callback onDone, bool ignoreExport) {
  BuildPoint* point = GetBuildPoint();
  const std::string buildId = point ? point->GetBuildInstanceItemId(false) : std::string();
  const BuildsController::Build* record = BuildsController::AllBuilds.Find(buildId);
  const Positive* line = record ? CheapestLine(*record, ignoreExport, true) : nullptr;
  // With no line to sell or nothing produced, the request is skipped but onDone still runs.
  if (line && line->producedCount > 0) {
    CallWatch watch;
    auto callbacks = watch.Watch({}, [] { eng::Log::Error("Perk sell failed..."); });
    BuildController::PerkSell(buildId, line->_id.Text(), line->producedCount, std::move(callbacks.onSuccess),
                              std::move(callbacks.onFailure));
    // The watch lives in the coroutine's frame, which outlasts the suspension, so capturing it by
    // reference holds for the whole wait.
    auto ended = eng::WaitUntil([&watch] { return watch.Ended(); });
    co_await ended;
  }
  // Cleared before onDone is called, so that the callback can start the next sale without being
  // blocked by this one.
  _sellAllPerksCoroutine = {};
  Call(onDone);
}

void BuildingMarker::OnEnable() {
  // The search keeps a marker from being listed twice.
  if (std::find(AllMarkers.begin(), AllMarkers.end(), this) == AllMarkers.end()) AllMarkers.push_back(this);
}

// The list holds raw pointers that DebugAllMarkers uses without a test, so a marker has to leave
// it when disabled.
void BuildingMarker::OnDisable() { std::erase(AllMarkers, this); }
