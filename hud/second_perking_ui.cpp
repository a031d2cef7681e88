/*
 * Fills and drives a panel about the first need of the selected building and the supplier linked
 * to it. Init reads the current records, fills the fixed widgets, branches into FillAlliance or
 * FillNoAlliance, and requests candidate suppliers whose rows are built when the reply arrives.
 * Show runs Init once, and pushed changes of the same building run it again, so everything Init
 * does must be repeatable. Between fills, Update moves the need's filler image. Handlers that
 * leave the panel or start a request carry copies of the ids they use.
 */
#include "hud/second_perking_ui.h"

#include <utility>

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/account/user_info_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/text/time_span.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/building_extentions.h"
#include "game/builds_catalog_controller.h"
#include "game/perks_catalog_controller.h"
#include "hud/main_building_hud.h"
#include "hud/main_neighbour_hud.h"
#include "hud/perk_picture.h"
#include "hud/perking_hud_source_unit.h"
#include "hud/pop_up_perk_purchase_dialog.h"
#include "world/build_point.h"
#include "world/camera_moves.h"
#include "world/time_of_day.h"

namespace {
using Build = BuildsController::Build;
using Negative = BuildsController::Negative;
using Perk = PerksCatalogController::Perk;

// These helpers skip an empty handle, so a template that leaves a widget unwired still gets the
// rest of its panel filled.
void SetText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
template <class Widget>
void SetShown(const eng::Handle<Widget>& widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}
void Bind(const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
  if (!button) return;
  // Earlier handlers go first because Init binds the same buttons on every refill; otherwise one
  // click would run the action once per fill.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
Perk CataloguePerk(const std::string& perkId) {
  Perk perk;
  PerksCatalogController::GetPerkByPerkItemIdOut(perkId, perk);
  return perk;
}
// The catalogue kind that satisfies a need kind: its first antipod.
Perk SupplyKind(const Perk& needKind) {
  // A need without antipods gives a default Perk, so callers can read its fields without a null
  // test.
  return needKind.antipods.empty() ? Perk{} : CataloguePerk(needKind.antipods.front().Text());
}
std::string TypeName(const Build& build) {
  const BuildsCatalogController::BuildType* type =
      build.typeId.IsSet() ? BuildsCatalogController::AllBuilds.Find(build.typeId.Text()) : nullptr;
  return type ? type->name.Text() : "";
}
// Dwellers a building of this level can house; 0 when its type or level is unknown.
int32_t Capacity(const Build& build) {
  const BuildsCatalogController::BuildType* type =
      build.typeId.IsSet() ? BuildsCatalogController::AllBuilds.Find(build.typeId.Text()) : nullptr;
  // Levels count from 1 and limits from 0: with limits {2, 4, 6}, level 3 reads index 2 and gives
  // 6, while level 4 gives 0. The test for level < 1 comes before the cast, which would turn a
  // negative level into a huge index.
  if (!type || build.level < 1 || static_cast<size_t>(build.level) > type->dwellers.limits.size()) return 0;
  return type->dwellers.limits[static_cast<size_t>(build.level) - 1];
}
const Build* SelectedBuild() {
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  // The result points into AllBuilds and is null both when nothing is selected and when the
  // selected point's id has no record.
  return point ? BuildsController::AllBuilds.Find(point->GetBuildInstanceItemId(false)) : nullptr;
}
}  // namespace

void SecondPerkingUI::PerkQuality::SetColors(eng::Color imageColor, eng::Color textColor) const {
  if (_image) _image->SetColor(imageColor);
  if (_textArea) _textArea->SetColor(textColor);
}

void SecondPerkingUI::PerkQuality::SetCheckSprite(const std::string& sprite) const {
  if (_image) _image->SetSprite(sprite);
}

std::string SecondPerkingUI::RatingText(float rating) {
  if (rating < 0.5f) return "Bad";
  if (rating >= 1.0f) return "Good";
  return "Norm";
}

// Here perkId names a supplier's production line, not a catalogue kind; the kind is reached
// through line->perkId. If the line or the building is missing, the method returns before touching
// any widget, so the box keeps its previous content and visibility.
void SecondPerkingUI::PerkInfo::Init(const std::string& perkId, const std::string& buildId) {
  const BuildsController::Positive* line = BuildsController::AllPositivePerks.Find(perkId);
  const Build* supplier = BuildsController::AllBuilds.Find(buildId);
  if (!line || !supplier) {
    eng::Log::Warning("PerkingUI: the supplier is gone: " + buildId);
    return;
  }
  const Perk kind = CataloguePerk(line->perkId.Text());
  SetText(_perkNameTextArea, kind.name.Text());
  SetText(_buildNameTextArea, TypeName(*supplier));
  SetText(_dwellersValueTextArea, std::to_string(supplier->dwellers.totalActive) + "/" + std::to_string(Capacity(*supplier)));
  SetText(_perksCountTextArea, std::to_string(line->producedCount) + "/" + std::to_string(line->count));
  SetText(_perksProductionTimeTextArea, std::to_string(kind.duration) + "s");
  ShowPerkPicture(_perkImage, kind.name.Text(), true);
  // The owner arrives later by callback, so the three fields are cleared now; otherwise the
  // previous supplier's owner would stand beside the new building until the reply, or for good
  // when this building has no owner.
  SetText(_ownerNameTextArea, "");
  SetText(_ownerPlaceTextArea, "");
  SetText(_ownerRatingTextArea, "");
  if (supplier->owner.IsSet()) {
    // The callback holds copies of the handles instead of this, and SetText tests each one when
    // the reply comes.
    eng::Handle<eng::ui::Text> name = _ownerNameTextArea, place = _ownerPlaceTextArea, rating = _ownerRatingTextArea;
    UserInfoController::GetUserInfo(
        supplier->owner.Text(),
        [name, place, rating](const UserInfoController::Response& info) {
          SetText(name, eng::EscapeRichText(info.data.name));
          SetText(place, std::to_string(info.data.level));
          SetText(rating, RatingText(info.data.rating));
        },
        {});
  }
  eng::Handle<eng::GameObject> root = _root;
  Bind(_hideButton, [root] { SetActive(root, false); });
  SetActive(_root, true);
}

void SecondPerkingUI::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  // Instance must be set before Init, because Init may call Hide, which clears it. Set afterwards,
  // it would point at a panel that has already closed.
  Instance = this;
  Init();
  // Pushed records of the selected building refill the panel.
  BuildsController::OnBuildChanged.Add(this, [this](const std::string& buildId) {
    // _gone stops a refill after Init has closed the panel, and the Instance test stops one in a
    // panel that another has replaced. Changes to other buildings are ignored.
    if (!_gone && Instance.get() == this && buildId == _buildId) Init();
  });
}

void SecondPerkingUI::Hide(Callback onDone) {
  BuildsController::OnBuildChanged.Remove(this);
  // Instance is cleared only while it is still this panel, so a late Hide cannot unregister a
  // newer one.
  if (Instance.get() == this) Instance = {};
  AbstractWindow::Hide(std::move(onDone));
}

std::string SecondPerkingUI::GetPerkCreatingTimeText(const Negative& negativePerk) {
  const Perk supplyKind = SupplyKind(CataloguePerk(negativePerk.perkId.Text()));
  const Build* supplier = BuildsController::AllBuilds.Find(negativePerk.opponentBuildId.Text());
  const int32_t capacity = supplier ? Capacity(*supplier) : 0;
  // A missing supplier has capacity 0, so the first test also protects the dereference in the
  // second. An unknown type or level ends here too.
  if (capacity <= 0 || supplier->dwellers.totalActive <= 0) return "∞";
  // Dwellers only decide whether there is a finite time; they do not scale it. A kind lasting 30
  // seconds with a needed count of 4 gives 120 seconds.
  const double seconds = static_cast<double>(supplyKind.duration) * static_cast<double>(negativePerk.opponentPerkCount);
  return BuildingExtentions::CreatingTimeText(seconds);
}

void SecondPerkingUI::Init() {
  const Build* found = SelectedBuild();
  if (!found || found->perksProduce.negative.empty()) {
    // _gone is never set back, so the warning is logged once, and Update and the change listener
    // do nothing from then on.
    if (!_gone) eng::Log::Warning("PerkingUI: the selected building or its need is gone, closing");
    _gone = true;
    Hide();
    return;
  }
  // The building and its need are copied, so the rest of the fill works on one consistent state,
  // whatever happens to the stored records meanwhile.
  const Build b = *found;
  const Negative n = b.perksProduce.negative.front();
  _buildId = b._id.Text();
  // AskBreakAlliance reads this copy later, so it acts on the need as last displayed.
  _need = n;
  const Perk needKind = CataloguePerk(n.perkId.Text());
  const Perk supplyKind = SupplyKind(needKind);

  _buyProducts.Check();
  SetText(_buyProductsLevel, std::to_string(Permissions::BuyProductsLevel));
  eng::Handle<eng::GameObject> tip = _toolTipRootGO;
  // The tip's state is read at click time, so each click flips it; without a tip the expression is
  // false and SetActive does nothing.
  Bind(_toolTipButton, [tip] { SetActive(tip, tip && !tip->activeSelf()); });
  Bind(_toolTipHideButton, [tip] { SetActive(tip, false); });

  const auto& tutorTypes = MainBuildingHUD::TutorBuilds;
  // Building types in the tutorial list lose the store plane; the button is bound either way.
  const bool tutorType = std::find(tutorTypes.begin(), tutorTypes.end(), b.typeId.Text()) != tutorTypes.end();
  SetActive(_goToStorePlane, !tutorType);
  // This is the catalogue id of the need's kind, which the store filter takes, unlike n._id
  // further down, which identifies this building's own need.
  const std::string needKindId = needKind._id.Text();
  Bind(_goToStoreButton, [this, needKindId] {
    Hide();
    GoToStore(needKindId);
  });

  SetText(_buildNameTextArea, TypeName(b));
  SetText(_badTimeProductionTextArea,
          Extentions::ToShortForm(eng::TimeSpan::FromSeconds(static_cast<double>(needKind.duration)), 2, "d ", "h ",
                                  "m ", "s ", true));
  if (_hideButton) {
    // OnPressed belongs to SwipeHider, not to a Button, so Bind cannot serve here. The same
    // clearing is needed, or one press after several refills would call Hide several times.
    _hideButton->OnPressed.RemoveAll();
    _hideButton->OnPressed.Add([this] { Hide(); });
  }
  ShowPerkPicture(_badPerkImage, needKind.name.Text(), false);
  if (_badPerkFillerImage) _badPerkFillerImage->SetFillAmount(BuildingExtentions::GetFullness(n));
  ShowPerkPicture(_placeForGoodPerkImage, supplyKind.name.Text(), true);

  // This one flag picks the fill method and the visibility of the alliance widgets below, so the
  // two cannot disagree.
  const bool linked = n.opponentBuildId.IsSet();
  if (linked)
    FillAlliance(b, n, supplyKind.name.Text());
  else
    FillNoAlliance();
  // IsPerking reads the active state of this object, so it must follow the link on every fill.
  SetActive(_allianceInfoRootGO, linked);
  for (const auto& button : _breakAllianceButtons) SetShown(button, linked);
  SetActive(_goodPerkTimerRootGO, linked);
  SetShown(_goodPerkImage, linked);
  SetShown(_partnerInfoButton, linked);

  // Each refill sends a new request; the current rows stay until its reply replaces them.
  AskOffers(n.perkId.Text());
  const std::string needId = n._id.Text();
  Bind(_buyProductsButton, [needId] {
    PopUpLayerController::ShowWindow(PopUpPerkPurchaseDialog::kWindowName, [needId] {
      // The dialog is filled from the window's callback, through its Instance, and skipped if
      // there is none.
      if (PopUpPerkPurchaseDialog::Instance) PopUpPerkPurchaseDialog::Instance->Init(needId, true, {});
    });
  });
}

void SecondPerkingUI::FillAlliance(const Build& b, const Negative& n, const std::string& supplyName) {
  // The line and its building are looked up separately and either can be missing even though the
  // need is linked. Prices then show "-" when the line is absent, and the checks that need the
  // missing record count as failed.
  const BuildsController::Positive* s = BuildsController::AllPositivePerks.Find(n.opponentPerkId.Text());
  const Build* sb = BuildsController::AllBuilds.Find(n.opponentBuildId.Text());
  const bool mine = sb && sb->owner.IsSet() && sb->owner.Text() == LoginController::GetUserId();
  SetText(_amountValueTextArea, std::to_string(n.opponentPerkCountBought) + "/" + std::to_string(n.opponentPerkCount));
  const float day = TimeOfDay::Instance ? TimeOfDay::Instance->DayDuration() : 0.0f;
  SetText(_priceValueTextArea, s ? std::to_string(s->price) + "<sprite=28>" : "-");
  SetText(_totalPriceValueTextArea,
          s ? "-" + std::to_string(BuildingExtentions::GetAvgAlliancePrice(*s, n, day)) + "<sprite=28>" : "-");
  ShowPerkPicture(_goodPerkImage, supplyName, true);
  for (const auto& button : _breakAllianceButtons) Bind(button, [this] { AskBreakAlliance(); });
  SetText(_goodTimeProductionTextArea, GetPerkCreatingTimeText(n));
  // This mark only says that an alliance exists, so it is good here even when the checks below
  // fail.
  _allianceQuality.SetCheckSprite(_checkSprite);
  _allianceQuality.SetColors(_goodImageColor, _goodTextColor);

  // The null tests must stay in front, since both records are dereferenced in the call.
  const bool timeOk = s && sb && BuildingExtentions::ProductionQuality(n, *s, *sb, 1.0f);
  const bool dwellersOk = s && sb && BuildingExtentions::FiniteTime(*s, *sb);
  const bool amountOk = BuildingExtentions::ProductsAmountQuality(b, 1.3f);
  // Sprite and colours come from the same flag, so a mark cannot show a check in the bad colour.
  auto mark = [this](const PerkQuality& quality, bool ok) {
    quality.SetCheckSprite(ok ? _checkSprite : _uncheckSprite);
    quality.SetColors(ok ? _goodImageColor : _badImageColor, ok ? _goodTextColor : _badTextColor);
  };
  mark(_productionTimeQuality, timeOk);
  mark(_dwellersAmmountQuality, dwellersOk);
  mark(_productsAmmountQuality, amountOk);
  // One failed check is enough for the bad state: with time and dwellers fine but the amount too
  // low, the main mark is unchecked and _badAllianceGO is shown.
  const bool allOk = timeOk && dwellersOk && amountOk;
  mark(_mainQuality, allOk);

  if (sb) {
    // Owner and position are copied because the handler runs at a later click, when sb may no
    // longer point at the same record.
    const std::string owner = sb->owner.Text();
    const int x = sb->position.x, y = sb->position.y;
    Bind(_partnerInfoButton, [this, owner, x, y] {
      Hide();
      GoToPartner(owner, x, y);
    });
  }
  const eng::Color color = mine ? _mineTotalPerDayColor : _defaultTotalPerDayColor;
  if (mine) {
    // This has to come after the price texts above, which it overwrites when the supplier belongs
    // to the player.
    SetText(_priceValueTextArea, "Free");
    SetText(_totalPriceValueTextArea, " Free");
  }
  if (_totalPerDayLabelTextArea) _totalPerDayLabelTextArea->SetColor(color);
  if (_totalPriceValueTextArea) _totalPriceValueTextArea->SetColor(color);
  SetActive(_noAllianceGO, false);
  SetActive(_goodAllianceGO, allOk);
  SetActive(_badAllianceGO, !allOk);
}

void SecondPerkingUI::FillNoAlliance() {
  _allianceQuality.SetCheckSprite(_uncheckSprite);
  _allianceQuality.SetColors(_badImageColor, _badTextColor);
  // The list holds pointers to the members. With no supplier there is nothing to judge, so these
  // four get the unchecked sprite in default colours, while the alliance mark itself is shown as
  // bad.
  for (const PerkQuality* quality : {&_mainQuality, &_productionTimeQuality, &_dwellersAmmountQuality, &_productsAmmountQuality}) {
    quality->SetCheckSprite(_uncheckSprite);
    quality->SetColors(_defaultImageColor, _defaultTextColor);
  }
  SetActive(_noAllianceGO, true);
  SetActive(_goodAllianceGO, false);
  SetActive(_badAllianceGO, false);
}

// Static and working only on its arguments, so it does not depend on the panel, which its caller
// has just hidden.
void SecondPerkingUI::GoToPartner(const std::string& owner, int x, int y) {
  const bool mine = owner == LoginController::GetUserId();
  MainLayerController::ShowWindow("MainHUD", {}, [owner, x, y, mine] {
    // The point is looked up inside the callback, not before the switch to MainHUD, so a point
    // that has disappeared by then is caught by the test below.
    BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(owner, x, y);
    if (!point) {
      eng::Log::Warning("PerkingUI: the partner's build point is gone");
      return;
    }
    // The selection is set before the next window is requested, because SelectedBuild reads the
    // building from this point.
    BuildPoint::SelectedBuildedBuild = point;
    const std::string buildId = point->GetBuildInstanceItemId(false);
    // The player's own building opens its perking screen; someone else's opens the neighbour
    // window, which is told the building by id.
    if (mine) {
      MainLayerController::ShowWindow("PerkingHUD");
    } else {
      MainLayerController::ShowWindow("NeighbourBuildingInfo", [buildId] {
        if (MainNeighbourHUD::Instance) MainNeighbourHUD::Instance->Init(buildId);
      });
    }
    CameraMoves::Current().MovePivotTo(point->transform()->position());
  });
}

void SecondPerkingUI::GoToStore(const std::string& negativeCatalogPerkId) {
  MainLayerController::ShowWindow("BuildingHUD", {}, [negativeCatalogPerkId] {
    if (MainBuildingHUD::Instance) MainBuildingHUD::Instance->ForcedPerkSet(negativeCatalogPerkId, true);
  });
}

void SecondPerkingUI::AskBreakAlliance() const {
  if (!_need.opponentBuildId.IsSet()) return;
  // The ids are copied when the dialog opens, so confirming breaks the alliance the player was
  // asked about, even if a pushed record has refilled the panel meanwhile. The callbacks leave the
  // panel alone; it changes when such a record arrives.
  const std::string buildId = _buildId, needId = _need._id.Text(), lineId = _need.opponentPerkId.Text(),
                    supplierId = _need.opponentBuildId.Text();
  YesNoDialog::Show(
      YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_BreakAlliance"),
      [] { eng::Log::Info("Breaking alliance window..."); },
      YesNoDialog::ActionButtonParams("Break",
                                      [buildId, needId, lineId, supplierId] {
                                        BuildController::PerkConnection(
                                            buildId, needId, lineId, supplierId, true,
                                            [] {
                                              SharedSoundController::Play("AllianceBreak");
                                              eng::Log::Info("Unperking done...");
                                            },
                                            [] { eng::Log::Error("Unperking failed..."); });
                                      },
                                      true),
      YesNoDialog::ActionButtonParams("Cancel", [] { eng::Log::Info("Cancel unperking..."); }, true), std::nullopt,
      "UI/YesNoDialog");
}

void SecondPerkingUI::AskOffers(const std::string& catalogPerkId) {
  eng::Handle<SecondPerkingUI> self(this);
  BuildController::PerkConnectios(
      catalogPerkId, LoginController::LoginResponse.data.regionId,
      [self](const BuildController::PerkConnectionsResponse& reply) {
        // The reply can outlive the panel, so the handle is tested before any member is used.
        if (!self) return;
        for (auto& row : self->_allPerks)
          if (row) eng::Destroy(row->gameObject());
        // Old rows are removed only now, in the same step that builds the new ones. When two
        // requests overlap, the reply that arrives last decides the list.
        self->_allPerks.clear();
        for (const BuildController::Connection& offer : reply.data.connections) {
          // Offers whose building has no local record are passed over.
          if (!BuildsController::AllBuilds.Find(offer.buildId.Text()) || !self->_defaultPerkGO) continue;
          eng::GameObject* object = eng::Instantiate(self->_defaultPerkGO, self->_perksParent.get());
          object->SetActive(true);
          // Placing each row first reverses the display: offers A, B, C appear as C, B, A, while
          // _allPerks keeps A, B, C.
          object->transform()->SetAsFirstSibling();
          auto* row = object->GetComponent<PerkingHUDSourceUnit>();
          if (!row) continue;
          row->Init(offer);
          self->_allPerks.emplace_back(row);
        }
        SetActive(self->_emptyPerksMessageGO, reply.data.connections.empty());
      },
      {}, false);
}

bool SecondPerkingUI::IsPerking() const { return _allianceInfoRootGO && _allianceInfoRootGO->activeSelf(); }

eng::GameObject* SecondPerkingUI::GetPerkingArea(bool containsPlayer, bool containsEnemy) const {
  const PerkingHUDSourceUnit* best = nullptr;
  for (const auto& row : _allPerks) {
    // A row that connects with the player's own building counts only with containsPlayer, any
    // other row only with containsEnemy; with both false the result is null.
    if (!row || (row->ConnectWithSelf ? !containsPlayer : !containsEnemy)) continue;
    // The strict comparison keeps the earlier row on a tie: qualities 2, 5, 5 select the second.
    if (!best || row->ConnectionQualityInt > best->ConnectionQualityInt) best = row.get();
  }
  return best ? best->GetPerkButton() : nullptr;
}

void SecondPerkingUI::Update() {
  if (_gone || !_badPerkFillerImage) return;
  const Build* b = SelectedBuild();
  if (!b || b->perksProduce.negative.empty()) return;
  // The need is looked up again by id, so the timing comes from its record in AllNegativePerks
  // rather than from the copy nested in the building.
  const Negative* n = BuildsController::AllNegativePerks.Find(b->perksProduce.negative.front()._id.Text());
  if (!n) return;
  if (n->stop != 0) {
    // A stopped need takes its fill from progress, a percentage: 25 gives 0.75.
    _badPerkFillerImage->SetFillAmount(1.0f - static_cast<float>(n->progress) * 0.01f);
  } else if (n->finish > n->start) {
    // A running need loses its share of the whole period per frame: with 200 seconds between start
    // and finish, a 0.5 second frame takes off 0.0025. The branch condition rules out a zero or
    // negative divisor. The next Init sets the fill afresh, which removes any drift.
    _badPerkFillerImage->SetFillAmount(_badPerkFillerImage->fillAmount() -
                                       eng::Time::deltaTime() / static_cast<float>(n->finish - n->start));
  }
}
