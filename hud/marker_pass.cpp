/*
 * Keeps the screen-space markers in step with the building markers. Run hands the registered
 * markers one by one to Pass, which spawns what the marker's kind calls for and ties a tap to it:
 * opening a window, activating or levelling up a building, or showering coins. Pass then records
 * the kind, key, raids permission and registry stamp in the marker's memo, and Settled decides
 * whether the next frame may skip the work. Taps run long after the pass, so they hold handles and
 * not raw pointers.
 */
#include "hud/marker_pass.h"

#include <array>

#include "ambience/shared_sound_controller.h"
#include "core/util/permissions.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "game/build_controller.h"
#include "hud/construction_marker.h"
#include "hud/full_warehouse_marker.h"
#include "hud/main_main_hud.h"
#include "hud/racket_window_access.h"
#include "hud/raid_windows.h"
#include "hud/screen_effects.h"
#include "hud/screen_markers.h"
#include "hud/screen_space_marker.h"
#include "hud/window_opener.h"
#include "world/build_point.h"
#include "world/building_marker.h"
#include "world/racket_and_bank_rules.h"

namespace {
using Kind = BuildingMarker::ActualType;
using MarkerHandle = eng::Handle<ScreenSpaceMarker>;

// Indexed by the numeric value of ActualType, so the order must follow that enum. Two neighbouring
// kinds share MafiaMarker, and an empty name stands for no template.
constexpr std::array<const char*, 20> kTemplates{
    "",           "ConstructionMarker", "NoAllianceMarker",    "BadAllianceMarker", "PerkMarker",
    "LevelUpMarker", "AlmostBadAllianceMarker", "RaidAvailableAttack", "RaidCongratulation", "RaidAttack",
    "BuildDone",  "BankMarker",         "",                    "DepositMarker",     "MafiaMarker",
    "MafiaMarker", "LockedBuildingMarker", "NoRentalPriceMarker", "RentRequestMarker", "RentAvailableMarker"};

// Replaces the listeners of a new marker's button by one action.
void Bind(ScreenSpaceMarker* marker, Callback action) {
  if (marker) marker->AddAction({std::move(action)});
}

// A raid window opened from a marker; once it starts, it is filled with the building and the marker goes.
Callback OpenAndKill(ScreenSpaceMarker* marker, std::string window, bool popUp, std::string buildId) {
  // The window may start well after the tap, when the marker could already be gone, so the
  // callbacks share a handle to it.
  MarkerHandle self(marker);
  return [self, window = std::move(window), popUp, buildId = std::move(buildId)] {
    auto started = [self, buildId](AbstractWindow* opened) {
      RaidWindows::Current().Init(opened, buildId);
      ScreenSpaceMarkerExtentions::TryToDestroy(self.get(), 0);
    };
    if (popUp)
      WindowOpener::ShowPopUp(window, started);
    else
      WindowOpener::ShowMain(window, started);
  };
}

Callback Activate(ScreenSpaceMarker* marker, std::string buildId) {
  MarkerHandle self(marker);
  return [self, buildId = std::move(buildId)] {
    // A tap on a marker that no longer exists sends no activation.
    if (!self) return;
    // The started record's push may replace the marker before the reply: the burst plays where it was tapped.
    const eng::Vector3 tapped = self->transform()->position();
    BuildController::BuildActivation(
        buildId,
        [self, tapped] {
          eng::Log::Info("Activate Build");
          ScreenEffects::Current().PlayWorldEffect("ExpUpCanvas", self ? self->transform()->position() : tapped, 0);
          if (self) ScreenSpaceMarkerExtentions::TryToDestroy(self.get(), 0.2f);
        },
        {});
  };
}

Callback LevelUp(ScreenSpaceMarker* marker, BuildPoint* point) {
  MarkerHandle self(marker);
  eng::Handle<BuildPoint> where(point);
  return [self, where] {
    // The marker is removed only from the callback given to TryLevelUp, while the sound below
    // answers the tap at once.
    if (where) where->TryLevelUp([self] { ScreenSpaceMarkerExtentions::TryToDestroy(self.get(), 0); });
    SharedSoundController::Play("LevelBuild");
  };
}
}  // namespace

std::string MarkerPass::TemplateOf(int kind) {
  return kind >= 0 && kind < static_cast<int>(kTemplates.size()) ? kTemplates[static_cast<size_t>(kind)] : "";
}

namespace {
class HudScreenMarkers : public ScreenMarkers {
 public:
  void InitCull(eng::ui::Canvas* canvas, eng::ui::RectTransform* rect) override { ScreenSpaceMarker::InitCull(canvas, rect); }
  bool SpawnFadingMarker(const std::string& name, eng::Transform* target, const std::string& text, float speed,
                         float life) override {
    ScreenSpaceMarker* marker = ScreenSpaceMarker::SpawnMarker(name, target);
    if (!marker) return false;
    marker->SetText(text);
    marker->FadeUpDie(speed, life);
    return true;
  }
  void RunPass() override { MarkerPass::Run(); }
};
}  // namespace

void MarkerPass::Install() {
  // Static because the address is handed on and has to stay valid after Install returns.
  static HudScreenMarkers markers;
  ScreenMarkers::Install(&markers);
  BuildPoint::SpawnLevelUpEffect = [](eng::Vector3 position) {
    // The hook does nothing while there is no main HUD.
    if (MainMainHUD::Instance) MainMainHUD::Instance->SpawnBuildLevelUpEffect(position);
  };
}

void MarkerPass::Run() {
  // A tap may add or remove markers: the count is read anew each step.
  for (size_t i = 0; i < BuildingMarker::AllMarkers.size(); ++i) Pass(BuildingMarker::AllMarkers[i]);
}

bool MarkerPass::Settled(int kind, const std::string& key, bool raids) {
  switch (static_cast<Kind>(kind)) {
    case Kind::None:
    // Pass spawns nothing for this kind, so repeating it would change nothing.
    case Kind::BankDepositLater:
      return true;
    case Kind::FullProducts:  // kept under the building id
      return false;
    case Kind::RaidAttack:
    case Kind::RaidFinal:
      if (!raids) return true;
      [[fallthrough]];
    default: {
      // Finding a marker under the key is not enough: after a change of kind the key may still
      // hold the former kind's marker. The object's name tells them apart, so a keyed marker must
      // carry its template's name, or its building would be passed in full on each frame.
      const ScreenSpaceMarker* live = ScreenSpaceMarker::GetKeyedMarker(key);
      return live && live->gameObject()->name() == TemplateOf(kind);
    }
  }
}

void MarkerPass::Pass(BuildingMarker* m) {
  const Kind kind = m->GetActualType();
  // False for the other kinds without asking for the permission, so a change of the permission
  // renews the work for raid markers only.
  const bool raids = (kind == Kind::RaidAttack || kind == Kind::RaidFinal) && Permissions::HavePermission(PermissionType::Raids);
  BuildingMarker::PassMemo& memo = m->_passMemo;
  // The key comes last in the test, so it is fetched here only when the rest already matches.
  if (memo.settled && memo.kind == kind && memo.raids == raids && memo.registry == ScreenSpaceMarker::KeyedStamp() &&
      memo.key == m->GetKey())
    return;
  const std::string key = m->GetKey();
  eng::Transform* follow = m->transform();
  BuildPoint* point = m->GetBuildPoint();
  // Most markers show nothing: the template and the building are read only where a kind needs them.
  auto buildId = [point] { return point ? point->GetBuildInstanceItemId(false) : std::string(); };
  // Spawns the template of this kind under the key. An action that needs no marker goes in
  // directly; one that must remove the marker can be made only once the marker exists, so it is
  // bound afterwards, and only if spawn returned one.
  auto spawn = [&](Callback action = {}, bool destroyAfter = false) {
    return ScreenSpaceMarker::SpawnKeyedMarker(key, TemplateOf(static_cast<int>(kind)), follow, std::move(action),
                                               destroyAfter);
  };
  switch (kind) {
    case Kind::None:
      ScreenSpaceMarker::KillMarker(key);
      break;
    case Kind::Building:
      ConstructionMarker::SpawnKeyedMarker(point, key);
      break;
    case Kind::NoAlliance:
    case Kind::BadAlliance:
    case Kind::BadProductsAmountBuy:
      spawn(m->SetShowButtonAction(), true);
      break;
    case Kind::FullProducts: {
      // The tap may come after the building marker is gone, in which case no coins fall.
      eng::Handle<BuildingMarker> self(m);
      FullWarehouseMarker::SpawnKeyedMarker(point, [self] {
        if (self) CoinShower(self.get());
      });
      break;
    }
    case Kind::Level:
      if (ScreenSpaceMarker* marker = spawn()) Bind(marker, LevelUp(marker, point));
      break;
    case Kind::RaidAttack:
    case Kind::RaidFinal:
      if (!raids) break;
      if (ScreenSpaceMarker* marker = spawn())
        Bind(marker, kind == Kind::RaidAttack ? OpenAndKill(marker, "RaidAttackerMain", false, buildId())
                                              : OpenAndKill(marker, "RaidAttackerCongratulation", true, buildId()));
      break;
    case Kind::RaidDefend:
      if (ScreenSpaceMarker* marker = spawn()) Bind(marker, OpenAndKill(marker, "RaidVictimMain", false, buildId()));
      break;
    case Kind::NeedActivation:
      if (ScreenSpaceMarker* marker = spawn()) Bind(marker, Activate(marker, buildId()));
      break;
    case Kind::BankDeposit:
    case Kind::BankDepositGet:
      if (ScreenSpaceMarker* marker = spawn()) Bind(marker, [] { WindowOpener::ShowMain("BankMainHUD"); });
      break;
    case Kind::BankDepositLater:
      break;
    case Kind::Mafia:
      if (ScreenSpaceMarker* marker = spawn())
        Bind(marker, [] {
          // The window is filled from the start callback, since ShowMain hands it over only there,
          // and only if a racket access is installed.
          WindowOpener::ShowMain(RacketWindowAccess::kWindowName, [](AbstractWindow* window) {
            if (RacketWindowAccess* racket = RacketWindowAccess::Installed()) racket->InitAsDisabled(window);
          });
        });
      break;
    case Kind::MafiaLater:
      if (ScreenSpaceMarker* marker = spawn()) Bind(marker, [] { RacketAndBankRules::Current().ShowRacketMessage("idk", 0); });
      break;
    case Kind::Blocked:
    case Kind::NoRentalPriceMarker:
    case Kind::RentRequestMarker:
    case Kind::RentAvailableMarker:
      spawn(m->GetDefaultAction(), false);
      break;
  }
  memo.kind = kind;
  memo.key = key;
  memo.raids = raids;
  // Read after the switch so that it includes this pass's own spawn. If that moves the stamp from
  // 7 to 8, storing 8 lets the next frame skip, while 7 would force another round. The stamp
  // covers the whole registry, so a change for one building makes the others pass once more.
  memo.registry = ScreenSpaceMarker::KeyedStamp();
  // Judged by what the registry holds now: if the spawn gave no marker, this stays false and the
  // next frame tries again.
  memo.settled = Settled(static_cast<int>(kind), key, raids);
}

void MarkerPass::CoinShower(BuildingMarker* m) {
  MainMainHUD* hud = MainMainHUD::Instance.get();
  // The coins head for the money counter, or for the zero position without a HUD or counter.
  const eng::Vector3 goal = hud && hud->_moneyOrigin ? hud->_moneyOrigin->position() : eng::Vector3{};
  for (int i = 0; i < 4; ++i) {
    ScreenSpaceMarker* coin = ScreenSpaceMarker::SpawnMarker("Coins", m->transform());
    // Each coin draws its own random values, so the four do not move as one.
    if (coin) coin->FallFlyDie(goal, static_cast<float>(eng::Random::Range(200, 600)), eng::Random::Range(0.5f, 2.0f));
  }
  SharedSoundController::Play("MoneyCollect");
}
