/*
 * Gives each street slot a palette colour and keeps the territory outlines drawn in it. Start
 * waits for the network start-up, then Initialize creates a builder for each registered slot,
 * hands out colours, applies the player's saved choice and draws for the first time. Later redraws
 * follow from finished buildings, longer streets, changed assets and purchases. Two maps carry the
 * state, one of colours and one of slots with their builders, both keyed by the slot's id and not
 * by the server's street id.
 */
#include "world/team_color_controller.h"

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "world/build_point.h"
#include "world/outline_builder.h"
#include "world/street_point.h"
#include "world/team_color_getter.h"
#include "world/team_color_setter.h"

std::vector<SquareZone*> TeamColorController::StreetWithBuilder::squareZones() const {
  return streetPoint ? streetPoint->GetSquareZones() : std::vector<SquareZone*>{};
}

// An unknown slot gets colour id 0 and a warning, so callers need no check of their own.
int TeamColorController::GetColorId(int streetId) {
  auto it = _streetsNColors.find(streetId);
  if (it == _streetsNColors.end()) {
    eng::Log::Warning("There is no street num " + std::to_string(streetId));
    return 0;
  }
  return it->second;
}

eng::Color TeamColorController::GetColorByColorId(int colorId) {
  if (!Instance) {
    eng::Log::Error("no Instance in TeamColorController");
    return eng::Color::black();
  }
  return Instance->TeamColorPaletteObj.GetColorById(colorId);
}

eng::Color TeamColorController::GetColorByStreetId(int streetId) { return GetColorByColorId(GetColorId(streetId)); }

int TeamColorController::GetStreetIdByOwnerId(const std::string& ownerId) {
  // An unbound slot has no owner: an empty id names no street.
  if (!ownerId.empty())
    for (const auto& [id, entry] : _streetPointsNBuilders)
      if (entry.streetPoint && entry.streetPoint->GetOwnerId() == ownerId) return id;
  eng::Log::Error("GetStreetIdByOwnerId dont work...");
  return -1;
}

// Goes from owner to slot to colour id to palette. An unknown owner becomes slot -1, which has no
// entry, and so ends at colour id 0.
eng::Color TeamColorController::GetColorByOwnerId(const std::string& ownerId) {
  return GetColorByStreetId(GetStreetIdByOwnerId(ownerId));
}

int TeamColorController::ColorCount() { return Instance ? Instance->TeamColorPaletteObj.ColorCount() : 0; }

bool TeamColorController::IsAllInitilized() { return Instance && Instance->_allInitilized; }

bool TeamColorController::IsPlayerOwner(int streetId) const {
  auto it = _streetPointsNBuilders.find(streetId);
  return it != _streetPointsNBuilders.end() && it->second.streetPoint && it->second.streetPoint->IsPlayerOwner();
}

// Swaps colours instead of overwriting: if the player's slot has 3 and picks 7, the first slot
// found with 7 takes 3. The choice is saved for Initialize to read at the next start. Nothing is
// redrawn here, so the caller has to follow with UpdateOutlinesAndBuildingsColors.
void TeamColorController::ChangePlayerTeamColor(int newColorId) {
  StreetPoint* mine = StreetPoint::GetStreetPointByOwner(LoginController::GetUserId());
  if (!mine) {
    eng::Log::Error("Not founded street");
    return;
  }
  const int playerSlot = mine->GetId();
  const int old = GetColorId(playerSlot);
  for (auto& [slot, colorId] : _streetsNColors) {
    if (colorId != newColorId) continue;
    colorId = old;
    // This may insert the player's slot into the map being walked, so the loop has to end right
    // after it.
    _streetsNColors[playerSlot] = newColorId;
    break;
  }
  eng::PlayerPrefs::SetInt(PlayerTeamColorKey, newColorId);
}

void TeamColorController::UpdateOutlinesAndBuildingsColors() {
  UpddateAllOutlines();
  TeamColorSetter::UpdateAllColors();
}

void TeamColorController::ColorDebug() { eng::Log::Info(TeamColorGetter::GetInfo()); }

// The point is ignored, since one new building leads to a redraw of all outlines. Before the
// network start-up is done the call does nothing.
void TeamColorController::UpdateAllOutlines(BuildPoint*) {
  if (NetworkController::IsAlreadyInit()) StartCoroutine(UpdateAllOutlinesLate());
}

eng::Task TeamColorController::UpdateAllOutlinesLate() {
  co_await eng::NextFrame();
  RefreshOutlines();
}

// The player's own outline is drawn whatever DisplayEnemysTerritory says; the others are switched
// off when it is false.
void TeamColorController::RefreshOutlines() {
  for (const auto& [id, entry] : _streetPointsNBuilders) {
    if (DisplayEnemysTerritory || IsPlayerOwner(id)) UpdateOutline(id);
    else HideOutline(id);
  }
  UpdateDisputeZones();
}

void TeamColorController::UpdateOutline(int streetId) {
  auto it = _streetPointsNBuilders.find(streetId);
  if (it == _streetPointsNBuilders.end() || !it->second.outlineBuilder) return;
  OutlineBuilder* builder = it->second.outlineBuilder.get();
  // HideOutline may have switched the object off earlier.
  builder->gameObject()->SetActive(true);
  builder->BuildBordersFromSquareZones(it->second.squareZones(), cellsize, GetColorId(streetId));
  builder->SetMaterial(IsEliteBorder(streetId) ? _eliteBorderMatrial : _defaultBorderMatrial);
  // Comes after SetMaterial, so the stronger fill goes to the material just chosen.
  if (IsPlayerOwner(streetId)) builder->SetMaterialParam("_fillIntensity", 0.3f);
}

void TeamColorController::HideOutline(int streetId) {
  auto it = _streetPointsNBuilders.find(streetId);
  if (it != _streetPointsNBuilders.end() && it->second.outlineBuilder) it->second.outlineBuilder->gameObject()->SetActive(false);
}

// Both builders exist only after CreateBuilders, so earlier calls end here. The player's part
// takes his street colour, while everyone else's shares one fixed colour.
void TeamColorController::UpdateDisputeZones() {
  if (!_disputePlayerBuilder || !_disputeEnemyBuilder) return;
  const std::string me = LoginController::GetUserId();
  std::vector<eng::Vector3> mine, others;
  BuildPoint::GetDisputePositionsSplit(me, mine, others);
  _disputePlayerBuilder->BuildDispute(mine, cellsize, GetColorByOwnerId(me));
  _disputeEnemyBuilder->BuildDispute(others, cellsize, _enemysDisputZonesColor);
}

// Three things must hold together: the display switch is on, the street is the player's, and his
// assets include the fence colour.
bool TeamColorController::IsEliteBorder(int streetId) const {
  if (!_displayEliteBorders) return false;
  auto it = _streetPointsNBuilders.find(streetId);
  if (it == _streetPointsNBuilders.end() || !it->second.streetPoint || !it->second.streetPoint->IsPlayerOwner()) return false;
  return LoginController::LoginResponse.data.assets.fencingColor;
}

// Works as a toggle: a second call turns the elite borders off again.
void TeamColorController::DisplayEliteBorders() {
  _displayEliteBorders = !_displayEliteBorders;
  UpdateOutlinesAndBuildingsColors();
}

// May return null, which is stored as it is; the drawing methods test for it before use.
OutlineBuilder* TeamColorController::CreateBuilder(const std::string& name) {
  if (!OutlinePrefab) {
    eng::Log::Error("No OutlinePrefab in TeamColorController");
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(*OutlinePrefab, {0, 0, 0}, eng::Quaternion::identity(), transform());
  go->SetName(name);
  auto* builder = go->GetComponent<OutlineBuilder>();
  if (!builder) eng::Log::Error("No OutlineBuilder on " + name);
  return builder;
}

// Only slots registered at this moment get an entry, and Initialize colours just those. The number
// in the object's name is the place in StreetPoints, while the map key is the slot's id.
void TeamColorController::CreateBuilders() {
  for (size_t i = 0; i < StreetPoint::StreetPoints.size(); ++i) {
    StreetPoint* slot = StreetPoint::StreetPoints[i];
    _streetPointsNBuilders.insert_or_assign(slot->GetId(), StreetWithBuilder{slot, CreateBuilder("OutlineBuilder " + std::to_string(i))});
  }
  _disputePlayerBuilder = CreateBuilder("Dispute Player OutlineBuilder");
  _disputeEnemyBuilder = CreateBuilder("Dispute Enemy OutlineBuilder");
  if (_disputePlayerBuilder) _disputePlayerBuilder->SetMaterial(_disputeMaterial);
  if (_disputeEnemyBuilder) _disputeEnemyBuilder->SetMaterial(_disputeMaterial);
}

eng::Task TeamColorController::StartSequence() {
  eng::WaitUntil initDone([] { return NetworkController::IsAlreadyInit(); });
  co_await initDone;
  co_await eng::WaitFrames(3);
  Initialize();
}

void TeamColorController::Initialize() {
  CreateBuilders();
  const int count = TeamColorPaletteObj.ColorCount();
  if (count <= 0) eng::Log::Error("The team colour palette is empty: every street takes colour id 0");
  // Ids wrap round the palette: with 15 colours slot 17 gets 2, the same as slot 2. The test on
  // count avoids a remainder by zero.
  for (const auto& [id, entry] : _streetPointsNBuilders) _streetsNColors[id] = count > 0 ? id % count : 0;
  // Needs the colours above, because the saved choice is traded with whichever slot holds it.
  ChangePlayerTeamColor(eng::PlayerPrefs::GetInt(PlayerTeamColorKey, 0));
  _allInitilized = true;
  UpdateOutlinesAndBuildingsColors();
}

void TeamColorController::Start() { StartCoroutine(StartSequence()); }

void TeamColorController::OnEnable() {
  _streetsNColors = {};
  _streetPointsNBuilders = {};
  Instance = this;
  BuildPoint::OnBuilded.Add(this, [this](BuildPoint* point) { UpdateAllOutlines(point); });
  StreetPoint::OnAnyStreetLongered.Add(this, [this] { UpddateAllOutlines(); });
  if (MaskSubscription) MaskSubscription(*this, true);
  // Before the colours are assigned there is nothing to show them on.
  auto recolor = [this] {
    if (_allInitilized) UpdateOutlinesAndBuildingsColors();
  };
  LoginController::OnAssetsChanged.Add(this, recolor);
  OnShopPurchaseDone.Add(this, recolor);
}

void TeamColorController::OnDisable() {
  _streetsNColors = {};
  _streetPointsNBuilders = {};
  // Cleared only if it still points here, so a controller enabled later keeps its place.
  if (Instance == this) Instance = nullptr;
  // The handlers capture this object, so each one is removed before it can be called on a disabled
  // controller.
  BuildPoint::OnBuilded.Remove(this);
  StreetPoint::OnAnyStreetLongered.Remove(this);
  if (MaskSubscription) MaskSubscription(*this, false);
  LoginController::OnAssetsChanged.Remove(this);
  OnShopPurchaseDone.Remove(this);
}
