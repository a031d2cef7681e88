/*
 * Shows the building selected in BuildPoint::SelectedBuildedBuild: its dwellers, daily money,
 * perks, and construction or demolition state, with steps to the next and previous building. That
 * selection is the shared input: Show and every refill read it, a step moves it and Hide clears
 * it. Init refills the whole panel on show, on a pushed change of the record and on a step, while
 * Update only runs the rows' checks and the construction timer. When the selection or its record
 * disappears, Update sends the player to the main HUD once.
 */
#include "hud/main_perking_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/account/login_controller.h"
#include "core/services/analytics_manager.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/ui/swipe_hider.h"
#include "core/ui/yes_no_dialog.h"
#include "core/util/extentions.h"
#include "core/util/permissions.h"
#include "core/util/symbols.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/build_controller.h"
#include "game/building_extentions.h"
#include "game/builds_catalog_controller.h"
#include "game/builds_controller.h"
#include "game/perks_catalog_controller.h"
#include "game/streets_controller.h"
#include "hud/dwellers_per_level_unit.h"
#include "hud/perking_hud_perk_unit.h"
#include "hud/raid_windows.h"
#include "hud/server_clock.h"
#include "hud/window_opener.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/time_of_day.h"

namespace {
using Build = BuildsController::Build;

// These setters skip a widget the template left unset, so a fill can run through without checks of
// its own.
void SetText(const eng::Handle<eng::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
void SetActive(const eng::Handle<eng::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
template <class T>
void SetShown(const eng::Handle<T>& widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}
std::string Tarv(const eng::Handle<eng::ui::Text>& text) {
  return Symbols::Get(Symbols::SymbolType::tarv, text ? text->color() : eng::Color::white());
}
void ShowMainHud() { MainLayerController::ShowWindow("MainHUD"); }

// The demolition question's answers: the destructive one red, the safe one a calm grey.
constexpr eng::Color kDemolishColor{0.8f, 0.26f, 0.24f, 1};
constexpr eng::Color kKeepColor{0.36f, 0.37f, 0.44f, 1};

// The building of the selected built point, or none.
const Build* SelectedBuild() {
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  if (!point) return nullptr;
  // A point can be selected and yet carry no building id; that reads as no building, like an id
  // absent from the map.
  const std::string id = point->GetBuildInstanceItemId(false);
  return id.empty() ? nullptr : BuildsController::AllBuilds.Find(id);
}

// No record, no owner and the player himself all give false, so callers may pass a failed lookup
// straight in.
bool OwnedByOther(const Build* build) {
  return build && build->owner.IsSet() && build->owner.Text() != LoginController::GetUserId();
}

float DayDuration() { return TimeOfDay::Instance ? TimeOfDay::Instance->DayDuration() : 0.0f; }

// The width is a minimum: 7 becomes 07, while 125 stays 125. The buffer holds the longest signed
// 64-bit number with its terminator.
std::string TwoDigits(long long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02lld", value);
  return buffer;
}
}  // namespace

void MainPerkingHUD::Show(Callback onDone) {
  AbstractWindow::Show(std::move(onDone));
  Instance = this;
  Init();
  // The count is taken before subscribing, so the first push is compared with what the screen
  // shows.
  if (const Build* b = SelectedBuild()) _lastActive = std::max(0, BuildingExtentions::TotalActiveDwellers(*b));
  // Pushed records of the shown building refill the screen; a change of its active dwellers flashes.
  BuildsController::OnBuildChanged.Add(this, [this](const std::string& buildId) {
    // Pushes are ignored once the window is no longer Instance, is closing or has lost its
    // building.
    if (Instance.get() != this || _closing || _gone) return;
    const Build* b = SelectedBuild();
    if (!b || b->_id.Text() != buildId) return;
    const int active = std::max(0, BuildingExtentions::TotalActiveDwellers(*b));
    // Compared before _lastActive is overwritten: from 12 to 15 flashes good, from 15 to 12 bad,
    // and an unchanged 15 only refills the screen.
    if (active != _lastActive) ShowDwellersChangeEffect(active > _lastActive);
    _lastActive = active;
    Init();
  });
  AnalyticsManager::SendSimpleEvent("Perking_Opened");
}

void MainPerkingHUD::Hide(Callback onDone) {
  // The subscription's callback holds this window, so it must end with the show; the key is the
  // one given to Add.
  BuildsController::OnBuildChanged.Remove(this);
  if (Instance.get() == this) Instance = {};
  BuildPoint::SelectedBuildedBuild = {};
  AbstractWindow::Hide(std::move(onDone));
}

void MainPerkingHUD::Init() {
  if (_mainHUD.Init(this)) return;
  // The building left the map between the tap and the fill: the next frame closes the screen.
  if (!_gone) eng::Log::Warning("PerkingHUD: the selected building is gone, closing");
  _gone = true;
}

void MainPerkingHUD::Update() {
  if (Instance.get() != this || _closing) return;
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  if (!_gone && point && !point->IsEmpty(true)) {
    _mainHUD.Check();
    return;
  }
  if (!_gone) eng::Log::Info("Close window!!!");
  // Set before the switch, so that neither a later Update nor a push during it acts again.
  _closing = true;
  ShowMainHud();
}

bool MainPerkingHUD::MainHUD::HaveBuildedGO() const { return _buildedRootGO && _buildedRootGO->activeSelf(); }

// Returns false before touching any widget when there is no selected point or no record, and the
// window's Init then marks it as gone. It can run many times in one show, so old rows and
// listeners are removed before new ones are added.
bool MainPerkingHUD::MainHUD::Init(MainPerkingHUD* perkingHUD) {
  BuildPoint* point = BuildPoint::SelectedBuildedBuild.get();
  const Build* found = SelectedBuild();
  if (!point || !found) return false;
  // Works on a copy, so the fill does not hold a pointer into the map while it calls other
  // controllers and creates rows.
  const Build b = *found;
  const BuildsCatalogController::BuildType* type = BuildsCatalogController::AllBuilds.Find(point->GetBuildItemId());
  // A type missing from the catalogue is replaced by a default one, which lets the fill go on
  // without null tests.
  const BuildsCatalogController::BuildType t = type ? *type : BuildsCatalogController::BuildType{};
  const std::string buildId = b._id.Text();

  if (_hider) {
    _hider->OnPressed.RemoveAll();
    _hider->OnPressed.Add(ShowMainHud);
  }
  SetShown(_raidButton, point->IsBuildPointRaidable() && Permissions::HavePermission(PermissionType::Raids));
  SetActive(_isLeaseBuilding, point->IsRent());
  SetText(_buildNameTextArea, t.name.Text());

  const int active = std::max(0, BuildingExtentions::TotalActiveDwellers(b));
  const int capacity = BuildingExtentions::TotalDwellers(b);
  SetText(_currentDwellers, std::to_string(active));
  SetText(_maxDwellers, "/" + std::to_string(capacity) +
                            Symbols::Get(Symbols::SymbolType::dweller,
                                         _maxDwellers ? _maxDwellers->color() : eng::Color::white()));
  // No capacity reads as an empty bar.
  const float fill = capacity > 0 ? static_cast<float>(active) / static_cast<float>(capacity) : 0.0f;
  // Both bars get the value, since which of them is shown is decided just below; 30 of 40 gives
  // 0.75.
  for (auto* slider : {_experinceProgressbar.get(), _experinceProgressbarBad.get()})
    if (slider) slider->SetValueWithoutNotify(fill);
  const bool bad = !b.perksProduce.negative.empty() && b.perksProduce.negative.front().progress > 99;
  SetShown(_experinceProgressbar, !bad);
  SetShown(_experinceProgressbarBad, bad);
  if (_levelUpImage) _levelUpImage->SetColor(active >= capacity ? _readyToUpColor : _disabledColor);
  SetText(_nextLevelValue, std::to_string(b.level + 1));

  const int rent = t.dwellersRent;
  SetText(_feePerDweller, Extentions::Space(rent, false) + Tarv(_feePerDweller));
  SetText(_dwellersFeeCurrent, Extentions::Space(rent * active, true) + Tarv(_dwellersFeeCurrent));
  SetText(_dwellersFeeTotal, "/" + Extentions::Space(rent * capacity, false) + Tarv(_dwellersFeeTotal));
  // The land cost is the type's rent plus the point's own when a price is found: 100 and 20 are
  // shown as -120.
  int64_t land = t.landRent;
  int64_t pointRent = 0;
  if (StreetsController::TryToGetRentPrice(point->GetOwnerId(), point->XCoord, point->CrutchYCoord(), pointRent))
    land += pointRent;
  SetText(_landRent, Extentions::Space(-land, false) + Tarv(_landRent));

  for (auto& row : _allPerks)
    if (row) eng::Destroy(row->gameObject());
  _allPerks.clear();
  const float day = DayDuration();
  int income = 0, costs = 0;
  auto addRow = [&](const eng::Template& tpl, const eng::Handle<eng::Transform>& parent, bool positive,
                    const std::string& perkId) {
    if (!tpl) return;
    eng::GameObject* go = eng::Instantiate(tpl, parent.get());
    auto* row = go->GetComponent<PerkingHUDPerkUnit>();
    if (!row) return;
    go->SetActive(true);
    row->Init(positive, buildId, perkId);
    _allPerks.emplace_back(row);
  };
  for (const BuildsController::Positive& p : b.perksProduce.positive) {
    addRow(_defaultGoodPerkUnitGO, _goodPerksParent, true, p._id.Text());
    // The row is already added at this point; only the money is skipped. A line without a partner,
    // or whose partner building is the player's own or has no owner, brings no income.
    if (!p.opponentBuildId.IsSet() || !OwnedByOther(BuildsController::AllBuilds.Find(p.opponentBuildId.Text()))) continue;
    // A deal is priced from both of its ends, so without the partner's record it adds nothing; a
    // negative average counts as zero.
    if (const BuildsController::Negative* need = BuildsController::AllNegativePerks.Find(p.opponentPerkId.Text()))
      income += std::max(0, BuildingExtentions::GetAvgAlliancePrice(p, *need, day));
  }
  for (const BuildsController::Negative& n : b.perksProduce.negative) {
    addRow(_defaultBadPerkUnitGO, _badPerksParent, false, n._id.Text());
    if (!n.opponentBuildId.IsSet() || !OwnedByOther(BuildsController::AllBuilds.Find(n.opponentBuildId.Text()))) continue;
    if (const BuildsController::Positive* line = BuildsController::AllPositivePerks.Find(n.opponentPerkId.Text()))
      costs += std::max(0, BuildingExtentions::GetAvgAlliancePrice(*line, n, day));
  }
  SetText(_goodsAndProblem, Extentions::Space(income - costs, true) + Tarv(_goodsAndProblem));
  // With income 50, rent 3 from 40 dwellers, costs 20 and land 30, the day brings 50 + 120 - 20 -
  // 30 = 120, while the line above shows just 50 - 20 = 30.
  SetText(_totalPerDay, Extentions::Space(income + rent * active - costs - land, true) + Tarv(_totalPerDay));

  const bool building = b.building && b.building->progress < 100;
  // Demolition counts from progress 0 on, while construction stops counting at 100. The two groups
  // are set independently, and the finished view needs both to be off.
  const bool removing = b.destroying && b.destroying->progress >= 0;
  SetActive(_buildingRootGO, building);
  SetActive(_removingRootGO, removing);
  SetActive(_buildedRootGO, !building && !removing);

  // Three limits with five rows show three rows and hide two; five limits with three rows fill the
  // three and log a warning.
  const size_t levels = std::min(t.dwellers.limits.size(), dwellersPerLevelUnits.size());
  for (size_t i = 0; i < dwellersPerLevelUnits.size(); ++i) {
    if (!dwellersPerLevelUnits[i]) continue;
    // Rows past the type's levels stay hidden.
    dwellersPerLevelUnits[i]->gameObject()->SetActive(i < levels);
    if (i < levels) dwellersPerLevelUnits[i]->Init(static_cast<int>(i) + 1, t.dwellers.limits[i]);
  }
  if (t.dwellers.limits.size() > dwellersPerLevelUnits.size())
    eng::Log::Warning("PerkingHUD: more levels than capacity rows: " + std::to_string(t.dwellers.limits.size()));

  // Init runs again on pushes and steps; without dropping the earlier listeners one click would
  // run its action several times.
  auto rebind = [](const eng::Handle<eng::ui::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
  };
  eng::Handle<eng::GameObject> tip = _toolTipContent;
  rebind(_toolTipShow, [tip] { SetActive(tip, true); });
  rebind(_toolTipHide, [tip] { SetActive(tip, false); });
  rebind(_cancelConstructionButton, [buildId] {
    BuildController::CancelBuilding(buildId, {}, {});
    ShowMainHud();
  });
  eng::Handle<MainPerkingHUD> screen(perkingHUD);
  auto step = [screen](bool isNext) {
    return [screen, isNext] {
      if (!screen) return;
      BuildPoint* next = BuildPoint::GetBuildedBuildPoint(BuildPoint::SelectedBuildedBuild.get(), isNext);
      if (!next) return;
      // The selection has to move before Init, which reads the building from it; the camera
      // follows once the panel is refilled.
      BuildPoint::SelectedBuildedBuild = next;
      screen->Init();
      if (CamMover::Instance && CamMover::Instance->GetOrigin())
        CamMover::Instance->GetOrigin()->SetPosition(next->transform()->position());
    };
  };
  rebind(_nextBuildButton, step(true));
  rebind(_prevBuildButton, step(false));
  rebind(_removeButton, AskDemolition);
  rebind(_adsForFastBuildingButton, [] { PopUpLayerController::ShowWindow("BoostBuildingDialog"); });
  rebind(_raidButton, [] {
    const Build* b = SelectedBuild();
    if (!b || !b->_id.IsSet()) return;
    const std::string buildId = b->_id.Text();
    WindowOpener::ShowMain("RaidVictimMain", [buildId](AbstractWindow* window) { RaidWindows::Current().Init(window, buildId); });
  });
  return true;
}

// Nothing is destroyed until Yes is pressed. That handler reads the selection again, as the
// building may have gone while the question was open, and takes its own copy before reporting and
// destroying.
void MainPerkingHUD::AskDemolition() {
  YesNoDialog::Show(YesNoDialog::DialogType::Warning, eng::Localization::Get("YesNoDialog_RemoveButton"), {},
                    YesNoDialog::ActionButtonParams("Yes",
                                                    [] {
                                                      const Build* found = SelectedBuild();
                                                      if (!found) return;
                                                      const Build b = *found;
                                                      // Only the first needed perk is reported, and only
                                                      // when its supplying line is found; a missing
                                                      // supplier building sends an empty owner.
                                                      if (!b.perksProduce.negative.empty()) {
                                                        const auto& need = b.perksProduce.negative.front();
                                                        const BuildsController::Positive* line =
                                                            need.opponentPerkId.IsSet()
                                                                ? BuildsController::AllPositivePerks.Find(need.opponentPerkId.Text())
                                                                : nullptr;
                                                        if (line) {
                                                          PerksCatalogController::Perk perk;
                                                          PerksCatalogController::GetPerkByPerkItemId(line->perkId.Text(), perk);
                                                          const Build* supplier =
                                                              BuildsController::AllBuilds.Find(need.opponentBuildId.Text());
                                                          AnalyticsManager::NewPerking(
                                                              need._id.Text(), line->_id.Text(), perk.cost,
                                                              supplier ? supplier->owner.Text() : "", "DestroyBuild");
                                                        }
                                                      }
                                                      // One perk with a counterpart, on either side, is
                                                      // enough to report the building as partnered.
                                                      bool partnered = false;
                                                      for (const auto& n : b.perksProduce.negative) partnered |= n.opponentPerkId.IsSet();
                                                      for (const auto& p : b.perksProduce.positive) partnered |= p.opponentPerkId.IsSet();
                                                      AnalyticsManager::RemoveBuild(b._id.Text(), b.level, partnered);
                                                      BuildController::DestroyBuild(
                                                          b._id.Text(), [] { eng::Log::Info("Build destroy done"); },
                                                          [] { eng::Log::Error("Build destroy failed"); });
                                                      // Without a selection the next Update leaves for the
                                                      // main HUD; it does not wait for the request, whose
                                                      // outcome is only logged.
                                                      BuildPoint::SelectedBuildedBuild = {};
                                                    },
                                                    true, kDemolishColor),
                    YesNoDialog::ActionButtonParams("No", {}, true, kKeepColor), std::nullopt, "UI/YesNoDialog");
}

void MainPerkingHUD::MainHUD::Check() {
  if (!SelectedBuild()) return;
  for (auto& row : _allPerks)
    if (row) row->Check();
  const Build* b = SelectedBuild();
  if (!b || !b->building) return;
  const double now = static_cast<double>(ServerClock::Now());
  // The formula works out to finish minus now: start 1000, finish 1600 and now 1475 leave (1 - 475
  // / 600) * 600 = 125 seconds, shown as 02:05.
  const double length = static_cast<double>(b->building->finish - b->building->start);
  // A timer without length, or one already past, reads as nothing left.
  double remaining = length > 0 ? (1.0 - (now - static_cast<double>(b->building->start)) / length) * length : 0.0;
  remaining = std::max(0.0, remaining);
  // Minutes are not folded into hours: 7500 seconds read 125:00.
  long long minutes = static_cast<long long>(std::floor(remaining / 60.0));
  long long seconds = static_cast<long long>(std::nearbyint(std::fmod(remaining, 60.0)));
  SetText(_buildingTimer, "<sprite=23> " + TwoDigits(minutes) + ":" + TwoDigits(seconds));
}

void MainPerkingHUD::ShowDwellersChangeEffect(bool isIncrease) {
  if (!_mainHUD._currentDwellers) return;
  // A run still going is stopped first, since two of them would both write the text's colour and
  // scale.
  if (_effect.IsRunning()) StopCoroutine(_effect);
  _effect = StartCoroutine(DwellersChangeEffect(isIncrease));
}

// Takes half a second towards the target colour and double size, plays the sound at the peak, then
// takes another half second back to the values read at the start.
eng::Task MainPerkingHUD::DwellersChangeEffect(bool isIncrease) {
  eng::ui::Text* text = _mainHUD._currentDwellers.get();
  const eng::Color startColor = text->color();
  const eng::Vector3 startScale = text->transform()->localScale();
  const eng::Color target = isIncrease ? _goodColor : _badColor;
  float t = 0;
  while (t <= 0.5f) {
    t += eng::Time::deltaTime();
    // Doubling t maps the half second onto 0 to 1: at 0.25 s k is 0.5 and the scale 1.5. The clamp
    // catches the last frame, which steps past 0.5.
    const float k = std::clamp(2 * t, 0.0f, 1.0f);
    text->SetColor(eng::Color::Lerp(startColor, target, k));
    text->transform()->SetLocalScale(startScale * (1 + k));
    co_await eng::NextFrame();
  }
  if (_audioSource) {
    _audioSource->SetVolume(0.25f);
    if (const eng::AudioClipPtr& clip = isIncrease ? _goodSound : _badSound) _audioSource->PlayOneShot(clip);
  }
  t = 0;
  while (t <= 0.5f) {
    t += eng::Time::deltaTime();
    const float k = std::clamp(2 * t, 0.0f, 1.0f);
    text->SetColor(eng::Color::Lerp(target, startColor, k));
    // Runs the other way: k 0.25 gives 1.75 times the starting size, and k 1 the starting size
    // itself.
    text->transform()->SetLocalScale(startScale * (2 - k));
    co_await eng::NextFrame();
  }
  // Sets the exact starting values, so no rounding of the blend stays behind.
  text->SetColor(startColor);
  text->transform()->SetLocalScale(startScale);
}
