/*
 * Builds the store's cards and perk chips from the catalogues and turns the scroll position into a
 * selected card each frame. Init makes the cards, OrderCards arranges them as siblings and
 * ReadActualUnits records the active ones in that order. Update, ShowOnlyThis and GetBuildUnit
 * work on this record, so it has to be read again whenever cards are made, moved or hidden. A chip
 * press or a change of mode leads back to Init, which replaces the cards instead of hiding some.
 * Show and Hide pair the changes to city colours, player names and the time of day.
 */
#include "hud/main_building_hud.h"

#include <algorithm>
#include <cmath>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/ui/custom_scrooller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/perks_catalog_controller.h"
#include "hud/building_hud_perk_unit.h"
#include "hud/building_hud_unit.h"
#include "hud/city_coloring.h"
#include "hud/main_main_hud.h"
#include "world/builder.h"
#include "world/street_player_name.h"
#include "world/time_of_day.h"

eng::Handle<MainBuildingHUD> MainBuildingHUD::Instance;

const std::vector<std::string> MainBuildingHUD::TutorBuilds{
    "c4561b6e-a34d-4a69-a124-647b7558e531", "84e8de62-381f-4335-82e3-311ff3a31f56", "622eb3dd-c69f-4158-9749-b6e6bd2801ad",
    "b9016364-86ba-4124-9ef8-eea0eb3239ee", "dee74121-a275-4e62-b704-8155d579ecd9"};
// The same ids stand as BuildTypeId in LuxoryCatalog's units, so a change to one list has to be
// carried to the other.
const std::vector<std::string> MainBuildingHUD::LuxorBuilds{
    "51ae2c6b-6619-4800-ac01-a7217b390492", "0c7838bd-6b74-4fe5-893e-43a9c2c60612", "82bf09a1-498a-46a9-882f-f66e27ccb12d"};
// InitSorting makes no chip for these perks, in either mode.
const std::vector<std::string> MainBuildingHUD::_perksToIgnore{"0ef1d641-0ddb-4f30-881d-c60bfb813908",
                                                               "cf499c2c-789c-46fd-8607-0ef81c35d37f"};

namespace {
bool Holds(const std::vector<std::string>& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Replaces the listeners, so that showing the store again does not make one press act several
// times. A button the template leaves unset is passed over.
void Bind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}

void ShowObject(eng::GameObject* object, bool value) {
  if (object && object->activeSelf() != value) object->SetActive(value);
}

float LocalX(const BuildingHUDUnit* unit) { return unit->transform()->localPosition().x; }

// The first UTF-16 unit of a UTF-8 text; 0 for an empty one.
char32_t FirstUnit(const std::string& text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // The lead byte keeps only its payload bits, and each following byte adds six. For "é", bytes C3
  // A9, the length is 2, the mask is 1F and the lead gives 3; 3 shifted by six with 29 added makes
  // E9. The loop also stops at the end of a text that is cut short.
  char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
  for (int i = 1; i < length && i < static_cast<int>(text.size()); ++i)
    point = (point << 6) | (static_cast<unsigned char>(text[static_cast<size_t>(i)]) & 0x3F);
  // Points above FFFF give their high surrogate, as UTF-16 ordering would see them: 1F600 becomes
  // D800 + 3D = D83D.
  return point > 0xFFFF ? 0xD800 + ((point - 0x10000) >> 10) : point;
}

// The type's name without blanks, as the ghost templates are named.
std::string GhostName(const std::string& name) {
  std::string result = name;
  std::erase(result, ' ');
  return result;
}
}  // namespace

// ---- Show and hide ----

void MainBuildingHUD::Show(Callback onDone) {
  Init(std::nullopt);
  InitSorting();
  Instance = this;
  AbstractWindow::Show(std::move(onDone));
  // Forgetting the last selected card makes the next Update select one and spawn its ghost, even
  // if the same card is nearest again.
  _oldNearestBuildingHUDUnit = nullptr;
  CityColoring::Current().ChangeColorMask(CityColoring::ColorMask::Building);
  AnalyticsManager::SendSimpleEvent("Builds_Store_Opened");
  if (TimeOfDay::Instance) TimeOfDay::Instance->StartBuildPeriod();
  if (Builder::Instance) Builder::Instance->FindNearestPoint();
  StreetPlayerName::HideAll(true);
  Bind(_solveProblemButton, [this] { SetSotringType(true); });
  Bind(_findProductsButton, [this] { SetSotringType(false); });
}

void MainBuildingHUD::Hide(Callback onDone) {
  AbstractWindow::Hide(std::move(onDone));
  // Only the window that Instance refers to clears it, so a late Hide cannot drop another store
  // that has been shown since.
  if (Instance.get() == this) Instance = nullptr;
  Builder::DespawnPreBuild();
  StreetPlayerName::HideAll(false);
  CityColoring::Current().ChangeColorMask(CityColoring::ColorMask::None);
  CityColoring::Current().UpdateAllTeamColors();
  if (TimeOfDay::Instance) TimeOfDay::Instance->EndBuildPeriod();
}

void MainBuildingHUD::HideToMainHud() { MainLayerController::ShowWindow(MainMainHUD::kWindowName); }

void MainBuildingHUD::OnDisable() {
  // Repeats part of Hide for the case that the object is disabled without it; otherwise the
  // building colours and the hidden player names would outlast the store.
  CityColoring::Current().ChangeColorMask(CityColoring::ColorMask::None);
  StreetPlayerName::HideAll(false);
}

// ---- Cards ----

void MainBuildingHUD::Init(const PerkIds& positivePerksIds) {
  if (_swipeHider) {
    // Init runs again for every filter change, so the earlier subscription is removed before a new
    // one is added.
    _swipeHider->OnPressed.RemoveAll();
    _swipeHider->OnPressed.Add(this, [this] { HideToMainHud(); });
  }
  for (const auto& unit : _allStoreUnitsUI)
    if (unit) eng::Destroy(unit->gameObject());
  _allStoreUnitsUI.clear();

  std::vector<BuildingHUDUnit*> unboughtLuxury, firstBuilds;
  for (const BuildType& type : BuildsCatalogController::BuildsCatalogResponse.data.buildTypes) {
    const std::string& id = type._id.Text();
    if (!type._id.IsSet() || !type.name.IsSet()) {
      eng::Log::Warning("A building type without " + std::string(type._id.IsSet() ? "name " + id : "id") +
                        " is in the catalogue: it gets no card");
      continue;
    }
    const bool first = Holds(_firstBuildIds, id);
    if (first) eng::Log::Info("First build " + id);
    // Being named by SetFirstBuilds is what lets a tutorial type past this filter.
    if (!first && !FilterByTutorialBuilds(type)) continue;
    bool isLuxor = false, purchased = false;
    FilterByLuxorBuilds(type, isLuxor, purchased);
    // First builds are exempt from the tutorial filter only: with a perk filter set they need a
    // matching produced perk like the others.
    if (!FilterByPositivePerk(type, positivePerksIds) || (_displayOnlyFirstBuilds && !first)) continue;

    const eng::Template& card = isLuxor ? _luxoryStoreUnitUI : _defaultStoreUnitUI;
    eng::GameObject* clone = card ? eng::Instantiate(card, _storeUnitsParent.get()) : nullptr;
    auto* unit = clone ? clone->GetComponent<BuildingHUDUnit>() : nullptr;
    if (!unit) {
      eng::Log::Error("The store has no card template for " + id);
      continue;
    }
    unit->Init(type);
    _allStoreUnitsUI.emplace_back(unit);
    // A luxury type the player already owns is not collected, so its card stays sorted by level
    // among the ordinary ones.
    if (isLuxor && !purchased) unboughtLuxury.push_back(unit);
    if (first) firstBuilds.push_back(unit);
  }

  OrderCards(firstBuilds, unboughtLuxury);
  // The ids serve a single rebuild. In the next Init these types are filtered like any other,
  // unless SetFirstBuilds names them again.
  _firstBuildIds.clear();
  if (_scrolRect) _scrolRect->SetHorizontalNormalizedPosition(_offsetScrollX);
  // Has to follow OrderCards, since the record takes its order from the siblings.
  ReadActualUnits();
  if (auto* row = _layoutGroup ? dynamic_cast<eng::ui::RectTransform*>(_layoutGroup->transform()) : nullptr)
    row->SetAnchoredPosition({0, 0});
  // The speed left from the previous snap would otherwise carry over into the new row of cards.
  _scrollVelocity = {0, 0};
}

void MainBuildingHUD::OrderCards(const std::vector<BuildingHUDUnit*>& firstBuilds,
                                 const std::vector<BuildingHUDUnit*>& unboughtLuxury) {
  std::vector<BuildingHUDUnit*> cards;
  for (const auto& unit : _allStoreUnitsUI) cards.push_back(unit.get());
  // Sorts by descending level, because putting each card in front of the one before reverses the
  // order. Levels 1, 3, 2 are sorted to 3, 2, 1 and then stand as 1, 2, 3 in the row.
  for (size_t i = 0; i + 1 < cards.size(); ++i)
    for (size_t j = i + 1; j < cards.size(); ++j)
      if (cards[i]->GetCatalogItem().minUserLevel < cards[j]->GetCatalogItem().minUserLevel) std::swap(cards[i], cards[j]);
  for (BuildingHUDUnit* card : cards) card->transform()->SetAsFirstSibling();

  // The first builds are taken in their present row order and moved to the front from the last to
  // the first, which keeps their ascending levels.
  std::vector<BuildingHUDUnit*> leading = firstBuilds;
  std::sort(leading.begin(), leading.end(), [](const BuildingHUDUnit* a, const BuildingHUDUnit* b) {
    return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
  });
  for (auto it = leading.rbegin(); it != leading.rend(); ++it) (*it)->transform()->SetAsFirstSibling();
  // Done last, so an unbought luxury card goes to the end even when it is also a first build.
  // Among themselves these cards keep catalogue order.
  for (BuildingHUDUnit* card : unboughtLuxury) card->transform()->SetAsLastSibling();
}

void MainBuildingHUD::ReadActualUnits() {
  _allStoreUnitsUIActual.clear();
  if (!_storeUnitsParent) return;
  for (eng::Transform* child : _storeUnitsParent->children()) {
    eng::GameObject* go = child->gameObject();
    // Hidden cards are left out too, so they take no part in the carousel's span or in the
    // numbering of GetBuildUnit.
    if (!eng::Alive(go) || !go->activeSelf()) continue;
    if (auto* unit = go->GetComponent<BuildingHUDUnit>()) _allStoreUnitsUIActual.emplace_back(unit);
  }
}

std::vector<BuildingHUDUnit*> MainBuildingHUD::ActualUnits() const {
  std::vector<BuildingHUDUnit*> units;
  // Empty handles are skipped, so the result can be shorter than the record and its indices need
  // not match those of GetBuildUnit.
  for (const auto& unit : _allStoreUnitsUIActual)
    if (unit) units.push_back(unit.get());
  return units;
}

void MainBuildingHUD::InitFromNegative(const std::string& negativePerkCatalogId) {
  eng::json::NullableString produced = PerksCatalogController::GetAntipodFromNegative(negativePerkCatalogId);
  // The needed perk is first turned into the one that satisfies it, because Init compares only
  // with the perks a type produces.
  Init(std::vector<std::string>{produced.Text()});
}

bool MainBuildingHUD::FilterByTutorialBuilds(const BuildType& buildType) { return !Holds(TutorBuilds, buildType._id.Text()); }

void MainBuildingHUD::FilterByLuxorBuilds(const BuildType& buildType, bool& isLuxor, bool& purchased) {
  isLuxor = Holds(LuxorBuilds, buildType._id.Text());
  const auto& builds = LoginController::LoginResponse.data.builds;
  // Ownership is looked up for luxury types only; for an ordinary type purchased stays false even
  // if the player has built it.
  purchased = isLuxor && std::any_of(builds.begin(), builds.end(),
                                     [&buildType](const auto& build) { return build.typeId == buildType._id.Text(); });
}

bool MainBuildingHUD::FilterByPositivePerk(const BuildType& buildType, const PerkIds& positivePerksIds) {
  // No list and an empty list differ: without a list every type passes, with an empty one no type
  // does.
  if (!positivePerksIds) return true;
  const auto& produced = buildType.perks.positive;
  return std::any_of(produced.begin(), produced.end(),
                     [&positivePerksIds](const auto& perk) { return Holds(*positivePerksIds, perk.perkId.Text()); });
}

// ---- Chips ----

void MainBuildingHUD::InitSorting() {
  ClearPerkUnits();
  if (_solveProblemLabel) _solveProblemLabel->SetColor(_isSolveProblem ? _activeLabelColor : _disabledLabelColor);
  if (_findProductsLabel) _findProductsLabel->SetColor(_isSolveProblem ? _disabledLabelColor : _activeLabelColor);
  // The button of the current mode is disabled, so a press can only switch to the other mode.
  if (_solveProblemButton) _solveProblemButton->SetInteractable(!_isSolveProblem);
  if (_findProductsButton) _findProductsButton->SetInteractable(_isSolveProblem);

  const std::vector<std::string> ids =
      _isSolveProblem ? PerksCatalogController::GetNegativePerksIds() : PerksCatalogController::GetPositivePerksIds();
  for (const std::string& id : ids) {
    if (Holds(_perksToIgnore, id)) continue;
    PerksCatalogController::Perk perk;
    if (!PerksCatalogController::GetPerkByPerkItemId(id, perk)) {
      eng::Log::Warning("There is no perk " + id + " in the catalogue: the store shows no chip for it");
      continue;
    }
    eng::GameObject* clone = _negativeUnitToClone ? eng::Instantiate(_negativeUnitToClone, _perkUnitsParent.get()) : nullptr;
    auto* chip = clone ? clone->GetComponent<BuildingHUDPerkUnit>() : nullptr;
    if (!chip) continue;
    chip->InitAsButton(id, !_isSolveProblem, false);
    // The id is captured by value, since the loop's reference ends long before the chip is
    // pressed.
    chip->OnClick.Add(this, [this, id] { ClickChip(id); });
    // Releasing the chip undoes both halves of ClickChip: the card filter and the hiding of the
    // other chips.
    chip->OnDeclick.Add(this, [this] {
      Init(std::nullopt);
      TurnOnAllPerkUnits();
    });
    _perkUnits.emplace_back(chip);
  }
  OrderPerkUnits();
}

void MainBuildingHUD::ClickChip(const std::string& perkId) {
  // In the solve-problem mode the chip names a need, which has to be translated; in the other mode
  // it names the produced perk itself.
  if (_isSolveProblem)
    InitFromNegative(perkId);
  else
    Init(std::vector<std::string>{perkId});
  TurnOffAllPerkUnits(perkId);
}

void MainBuildingHUD::OrderPerkUnits() {
  std::vector<BuildingHUDPerkUnit*> chips;
  for (const auto& chip : _perkUnits)
    if (chip) chips.push_back(chip.get());
  auto letter = [](const BuildingHUDPerkUnit* chip) { return FirstUnit(chip->CatalogPerk.name.Text()); };
  // The same two steps as in OrderCards: descending by first letter, then each chip put in front,
  // which leaves the bar ascending. Only the first unit of the name counts, so names that share it
  // have no fixed order.
  for (size_t i = 0; i + 1 < chips.size(); ++i)
    for (size_t j = i + 1; j < chips.size(); ++j)
      if (letter(chips[i]) < letter(chips[j])) std::swap(chips[i], chips[j]);
  for (BuildingHUDPerkUnit* chip : chips) chip->transform()->SetAsFirstSibling();
}

void MainBuildingHUD::SetSotringType(bool solveProblem) {
  // Asking for the current mode changes nothing, so a perk filter already in force stays. A real
  // change rebuilds the chips and drops the filter.
  if (solveProblem == _isSolveProblem) return;
  _isSolveProblem = solveProblem;
  InitSorting();
  Init(std::nullopt);
}

void MainBuildingHUD::ClearPerkUnits() {
  for (const auto& chip : _perkUnits)
    if (chip) eng::Destroy(chip->gameObject());
  _perkUnits.clear();
}

void MainBuildingHUD::TurnOnAllPerkUnits() {
  for (const auto& chip : _perkUnits)
    if (chip) ShowObject(chip->gameObject(), true);
}

void MainBuildingHUD::TurnOffAllPerkUnits(const std::string& toAvoid) {
  // The kept chip is also turned on if it was hidden, so choosing another perk needs no
  // TurnOnAllPerkUnits first.
  for (const auto& chip : _perkUnits)
    if (chip) ShowObject(chip->gameObject(), chip->PerkCatalogId == toAvoid);
}

// ---- Tutorial hooks ----

void MainBuildingHUD::SetFirstBuilds(const std::vector<std::string>& buildIds, bool showOnlyThis, bool hideSorting) {
  _firstBuildIds = buildIds;
  _displayOnlyFirstBuilds = showOnlyThis;
  Init(std::nullopt);
  // The limit is applied one frame later and keeps at most as many cards as ids were given.
  if (showOnlyThis) StartCoroutine(ShowOnlyThisAfterFrame(static_cast<int>(buildIds.size())));
  for (const auto& root : _sortingRoots) ShowObject(root.get(), !hideSorting);
}

eng::Task MainBuildingHUD::ShowOnlyThisAfterFrame(int count) {
  co_await eng::NextFrame();
  ShowOnlyThis(count, false);
}

void MainBuildingHUD::ShowOnlyThis(int count, bool ignoreLuxor) {
  // Goes through the row from the front and leaves the first count cards shown. Luxury cards
  // hidden by ignoreLuxor do not use up the count: with count 2 and the row A, luxury, B, C, the
  // cards A and B stay. Nothing is shown again here; that takes another Init.
  for (BuildingHUDUnit* unit : ActualUnits()) {
    if (unit->IsLuxorUnit() && ignoreLuxor) {
      ShowObject(unit->gameObject(), false);
    } else if (count > 0) {
      --count;
    } else {
      ShowObject(unit->gameObject(), false);
    }
  }
  ReadActualUnits();
}

void MainBuildingHUD::ForcedPerkSet(const std::string& perkTypeId, bool solveProblem) {
  // The mode comes first, because a change of it replaces the chips that are searched next.
  SetSotringType(solveProblem);
  for (const auto& chip : _perkUnits)
    if (chip && chip->PerkCatalogId == perkTypeId) {
      chip->Click();
      return;
    }
}

BuildingHUDUnit* MainBuildingHUD::GetBuildUnit(int number) const {
  if (number < 0 || static_cast<size_t>(number) >= _allStoreUnitsUIActual.size()) return nullptr;
  return _allStoreUnitsUIActual[static_cast<size_t>(number)].get();
}

eng::ui::Button* MainBuildingHUD::GetBuyButton(const std::string& buildCatalogId) const {
  BuildingHUDUnit* first = nullptr;
  // Searches all cards and not just the active ones, so a card that ShowOnlyThis has hidden can
  // still supply its button.
  for (const auto& unit : _allStoreUnitsUI) {
    if (!unit) continue;
    if (unit->GetCatalogItem()._id.Text() == buildCatalogId) return unit->GetBuyButton();
    if (!first) first = unit.get();
  }
  return first ? first->GetBuyButton() : nullptr;
}

// ---- Carousel ----

void MainBuildingHUD::Update() {
  const std::vector<BuildingHUDUnit*> units = ActualUnits();
  if (units.empty() || !_scrolRect) return;
  // Positions count from the first card, so that the scroll position 0..1 runs from the first to the last.
  const float firstX = LocalX(units.front());
  // Cards at 100, 300 and 500 have a span of 400. Scroll position 0.4 gives the target 160, which
  // is 160, 40 and 240 away from them, so the second card is nearest.
  const float span = LocalX(units.back()) - firstX;
  const float target = span * _scrolRect->horizontalNormalizedPosition();
  BuildingHUDUnit* nearest = nullptr;
  float best = eng::Mathf::Infinity;
  for (BuildingHUDUnit* unit : units) {
    const float distance = std::fabs(target - (LocalX(unit) - firstX));
    // With equal distances the later card wins, so a row whose cards all share one position
    // selects its last.
    if (distance <= best) {
      best = distance;
      nearest = unit;
    }
  }
  // Reached without a card only if no distance could be compared, as with a scroll position that
  // is not a number.
  if (!nearest) return;
  // Selection and ghost change only with the nearest card; without this test the ghost would be
  // spawned anew each frame.
  if (nearest != _oldNearestBuildingHUDUnit.get()) {
    nearest->Select();
    _oldNearestBuildingHUDUnit = nearest;
    Builder::SpawnPreBuild(GhostName(nearest->GetCatalogItem().name.Text()));
  }
  // A single card has no span: it rests at the start offset.
  const float along = span > 0 ? (LocalX(nearest) - firstX) / span : 0;
  // In the example of the second of three cards, along is 0.5 and an offset of 0.1 makes the goal
  // 0.6. The clamp keeps the last card's goal at 1 instead of 1.1.
  const eng::Vector2 goal{eng::Mathf::Clamp01(_offsetScrollX + along),
                          eng::Mathf::Clamp01(_scrolRect->verticalNormalizedPosition())};
  // The snap waits until no pointer is held and the content has slowed down, so it does not work
  // against the player's drag or fling. _scrollVelocity carries the damping from frame to frame.
  if (!eng::ui::PointerInput::anyHeld() && std::fabs(_scrolRect->velocity().x) < kSnapSpeed) {
    _scrolRect->SetNormalizedPosition(eng::Vector2::SmoothDamp(_scrolRect->normalizedPosition(), goal, _scrollVelocity,
                                                               _lerpSmooth, eng::Mathf::Infinity, eng::Time::deltaTime()));
  }
  _nearestBuildingHUDUnit = nearest;
}
