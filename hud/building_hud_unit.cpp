/*
 * Builds a store card from a catalogue type and drives its buying, selection and turning. Init
 * stores the type, fills the texts and perk chips, then lets a luxury card replace the price and
 * the buy action, so that order matters. Afterwards CheckButton keeps the buy button current,
 * while Buy sends the order for the stored type. Selection is shared between cards through
 * SelectedUnitUI, and a turn runs as a coroutine over several frames.
 */
#include "hud/building_hud_unit.h"

#include <algorithm>
#include <charconv>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/respond_waiter.h"
#include "core/util/extentions.h"
#include "core/util/sprites.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/streets_controller.h"
#include "hud/building_hud_perk_unit.h"
#include "hud/configuration_preset.h"
#include "hud/luxory_catalog.h"
#include "hud/main_main_hud.h"
#include "hud/pack_purchase_pop_up.h"
#include "hud/window_opener.h"
#include "world/build_point.h"
#include "world/builder.h"

eng::Handle<BuildingHUDUnit> BuildingHUDUnit::SelectedUnitUI;

namespace {
void SetText(const eng::Handle<eng::ui::Text>& text, std::string value) {
  if (text) text->SetText(std::move(value));
}

void ShowObject(eng::GameObject* object, bool value) {
  if (object && object->activeSelf() != value) object->SetActive(value);
}

// Days, hours, minutes and seconds of a building time, zero parts left out.
std::string Duration(int seconds) {
  return Extentions::ToShortForm(eng::TimeSpan::FromSeconds(seconds), 4, "d ", "h ", "m ", "s ", true);
}

std::string Rent(int value) { return "-" + std::to_string(value) + "<sprite=4>"; }

// The cost as the device writes a number: the shortest text that reads back as the same value.
std::string CostText(float cost) {
  // The shortest form writes 4.99f as "4.99" and 5.0f as "5", without trailing zeros.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, cost);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

// Clones a chip template under its parent and fills it; a perk the catalogue lacks gets no chip.
template <class Entry>
void AddChip(const eng::Template& chip, const eng::Handle<eng::Transform>& parent, const Entry& entry) {
  // Looked up before cloning, so an unknown perk leaves no empty chip behind. The entry's type
  // picks the chip's Init: a product carries a number, a need a text to parse.
  PerksCatalogController::Perk perk;
  if (!PerksCatalogController::GetPerkByPerkItemId(entry.perkId.Text(), perk)) {
    eng::Log::Warning("There is no perk " + entry.perkId.Text() + " in the catalogue: the card shows no chip for it");
    return;
  }
  if (!chip || !parent) return;
  eng::GameObject* clone = eng::Instantiate(chip, parent.get());
  if (auto* unit = clone ? clone->GetComponent<BuildingHUDPerkUnit>() : nullptr) unit->Init(entry);
}
}  // namespace

void BuildingHUDUnit::Init(const BuildType& buildType) {
  // Bound first, as the luxury part may replace this action with the purchase pop-up.
  BindBuyButton([this] { Buy(true); });
  CatalogItem = buildType;
  InitBuildInfo(buildType);
  InitPerks(buildType);
  if (_luxoryUnit) InitLuxorPart(buildType);
  for (auto* button : {_showInfo.get(), _hideInfo.get()}) {
    if (!button) continue;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { Flip(); });
  }
  Deselect();
}

void BuildingHUDUnit::InitBuildInfo(const BuildType& buildType) {
  const std::string& name = buildType.name.Text();
  SetText(_name, name);
  if (_image) _image->SetSprite(Sprites::GetMarketSprite(name).value_or(_defaultImage));
  if (_configuration) _configuration->SetSprite(ConfigurationPreset::GetSprite(name));
  SetText(_price, Extentions::Space(buildType.price, false) + "<sprite=4>");
  SetText(_time, "<sprite=8> " + Duration(buildType.buildingTime));
  SetText(_landRentValue, Rent(buildType.landRent));
  // Only the first limit is shown: limits of 4, 8 and 12 read "4 dwellers", and an empty list
  // reads "0 dwellers".
  const auto& limits = buildType.dwellers.limits;
  SetText(_capacityValue, (limits.empty() ? std::string("0") : std::to_string(limits.front())) + " dwellers");
  SetText(_feePerDwellerValue, "+" + std::to_string(buildType.dwellersRent) + " <sprite=4>");
  SetText(_description, buildType.description.Text());
  ShowObject(_levelDimmer.get(), LoginController::LoginResponse.data.level < buildType.minUserLevel);
  SetText(_levelValue, std::to_string(buildType.minUserLevel));
}

void BuildingHUDUnit::InitPerks(const BuildType& buildType) {
  for (const auto& positive : buildType.perks.positive) AddChip(_positivePerkToClone, _positivePerksParent, positive);
  for (const auto& negative : buildType.perks.negative) AddChip(_negativePerkToClone, _negativePerksParent, negative);
}

void BuildingHUDUnit::InitLuxorPart(const BuildType& buildType) {
  const LuxoryCatalog::Unit* unit = LuxoryCatalog::GetPurchaseUnitByBuildTypeId(buildType._id.Text());
  // Without a product, the ordinary price and the Buy action set by Init stay in place;
  // CheckButton repeats this lookup and so applies the ordinary conditions.
  if (!unit) {
    eng::Log::Warning("The luxury type " + buildType._id.Text() + " is sold by no store product: it is shown as an ordinary card");
    return;
  }
  if (const BuildType* analog = BuildsCatalogController::AllBuilds.Find(unit->AnalogBuildId)) {
    SetText(_analogTime, Duration(analog->buildingTime));
    SetText(_analogLandRentValue, Rent(analog->landRent));
  } else {
    eng::Log::Warning("The ordinary type " + unit->AnalogBuildId + " of the luxury type " + buildType._id.Text() +
                      " is not in the catalogue");
  }
  // The card keeps this answer until it is initialised again. A bought type keeps the Buy action;
  // otherwise a cost of 4.99 reads "4.99 €" and the button opens the pop-up.
  _purchased = unit->Purchased();
  const std::string cost = CostText(unit->Cost) + " €";
  SetText(_price, _purchased ? std::string("Build") : cost);
  if (_purchased) return;
  std::string productId = unit->ProductId;
  // Id and cost are captured by value, so the callbacks depend on neither the card nor the
  // catalogue unit.
  BindBuyButton([productId, cost] {
    WindowOpener::ShowPopUp(PackPurchasePopUp::kWindowName, [productId, cost] {
      if (PackPurchasePopUp* popUp = PackPurchasePopUp::Installed()) popUp->Init(productId, cost);
    });
  });
}

void BuildingHUDUnit::BindBuyButton(std::function<void()> action) {
  if (!_buyButton) return;
  _buyButton->onClick.RemoveAllListeners();
  _buyButton->onClick.AddListener(std::move(action));
}

void BuildingHUDUnit::Select() {
  // The old card goes first because Deselect clears SelectedUnitUI; after the assignment it would
  // wipe the new selection.
  if (SelectedUnitUI) SelectedUnitUI->Deselect();
  SelectedUnitUI = this;
  ShowObject(_selectedRoot.get(), true);
}

void BuildingHUDUnit::Deselect() {
  SelectedUnitUI = nullptr;
  ShowObject(_selectedRoot.get(), false);
}

void BuildingHUDUnit::Buy(bool hideWindowAfterBuild) {
  BuildPoint* point = BuildPoint::SelectedFreeBuild.get();
  if (!point || Builder::IsCollide) return;
  const std::string typeId = CatalogItem._id.Text();
  const std::string name = CatalogItem.name.Text();
  StreetsController::Street street;
  if (!StreetsController::GetPlayerStreet(LoginController::GetUserId(), street)) {
    eng::Log::Warning("The player's street is not known: the " + name + " is not ordered");
    return;
  }
  // The waiter appears only after the early returns, which would otherwise leave it on screen with
  // no reply to remove it.
  eng::Handle<eng::GameObject> waiter(RespondWaiter::Show(kWaiterPath));
  const auto pointPosition = point->GetBuildPointPosition();
  BuildController::BuildRequest::Position position{pointPosition.x, pointPosition.y, pointPosition.angle};
  // Both callbacks run this, so the waiter goes on either; only the first also reports analytics.
  // It does not capture the card, so it works even if the card is gone.
  auto done = [waiter, hideWindowAfterBuild] {
    if (hideWindowAfterBuild) MainLayerController::ShowWindow(MainMainHUD::kWindowName);
    if (waiter) eng::Destroy(waiter.get());
  };
  BuildController::CreateBuild(
      street._id.Text(), typeId, position,
      [done, typeId, name] {
        done();
        AnalyticsManager::NewBuild(typeId, name);
      },
      done);
}

void BuildingHUDUnit::CheckButton() {
  if (!_buyButton) return;
  // An unbought luxury card with a product stays tappable whatever the money or point, since the
  // tap opens the purchase. Otherwise the conditions below apply, and money equal to the price is
  // enough.
  if (_luxoryUnit && !_purchased && LuxoryCatalog::GetPurchaseUnitByBuildTypeId(CatalogItem._id.Text())) {
    _buyButton->SetInteractable(true);
    return;
  }
  _buyButton->SetInteractable(LoginController::GetMoney() >= CatalogItem.price && BuildPoint::SelectedFreeBuild &&
                              !Builder::IsCollide);
}

void BuildingHUDUnit::Flip() {
  // Taps during a turn are ignored, so two coroutines never rotate the same faces. The flag
  // changes at the start, so IsFlipped already tells the target face.
  if (_flipProcess.IsRunning()) return;
  _flip = !_flip;
  // To the back: the front turns away; to the front: the back does.
  auto from = _flip ? _frontTransform : _backTransform;
  auto to = _flip ? _backTransform : _frontTransform;
  _flipProcess = StartCoroutine(FlipProcess(from, to));
}

eng::Task BuildingHUDUnit::FlipProcess(eng::Handle<eng::ui::RectTransform> from, eng::Handle<eng::ui::RectTransform> to) {
  auto turn = [](const eng::Handle<eng::ui::RectTransform>& face, float degrees) {
    if (face) face->SetLocalEulerAngles({0, degrees, 0});
  };
  auto show = [](const eng::Handle<eng::ui::RectTransform>& face, bool value) {
    if (face) ShowObject(face->gameObject(), value);
  };
  const float duration = _tranzitionTime;
  show(from, true);
  show(to, false);
  // With a duration of 0.5 seconds, the face stands at 45 degrees after 0.25 and is hidden near
  // 90, when edge-on. A duration of 0 skips both loops and their division.
  for (float t = 0; t < duration; t += eng::Time::deltaTime()) {
    turn(from, t / duration * 90);
    co_await eng::NextFrame();
  }
  show(from, false);
  show(to, true);
  // Counts down from 90 degrees, set before the first wait, so the new face starts edge-on; the
  // whole turn takes about twice the duration.
  for (float t = 0; t < duration; t += eng::Time::deltaTime()) {
    turn(to, (1 - t / duration) * 90);
    co_await eng::NextFrame();
  }
  // The loop ends before its angle reaches 0, so the face is squared up here.
  turn(to, 0);
}
