/*
 * Holds the function slots through which the HUD reaches other services, and gives each a default.
 * Some defaults act on the city or ask BuildStatisticController; most of the others log the
 * service's name once and do nothing more. UseStandIns fills all the slots and runs during static
 * initialization through kStandInsSet, so a slot is callable unless someone empties it. An
 * assignment made later replaces the default until UseStandIns runs again.
 */
#include "hud/hud_links.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/game_object.h"
#include "game/build_statistic_controller.h"
#include "world/build_point.h"
#include "world/complex_colorized.h"
#include "world/team_color_setter.h"
#include "world/transition_ark.h"

namespace {
std::set<std::string>& Logged() {
  // A function-local static is built on first use, so the set is ready even when the call comes
  // during static initialization.
  static std::set<std::string> logged;
  return logged;
}

void NotThere(const std::string& service) {
  // insert returns true in second only for a new text, so a repeated call stays quiet. Two effects
  // with different names make two texts and log once each.
  if (Logged().insert(service).second) eng::Log::Info(service + " is not in the client yet: nothing is done");
}
}  // namespace

// These definitions must stay above kStandInsSet. Variables of one source file are initialized in
// order of definition, so the slots are constructed first and filled afterwards; the other way
// round, their construction could wipe the defaults.
std::function<void(Callback, Callback)> HudLinks::RequestJournal;
std::function<void(std::function<void(const HudLinks::BoardUsers&)>, Callback)> HudLinks::RequestLeaderboard;
std::function<void()> HudLinks::InitEffectsCanvas;
std::function<void(const std::string&, eng::Vector3, float)> HudLinks::PlayWorldEffect;
std::function<void(const std::string&, eng::Vector3)> HudLinks::PlayCanvasEffect;
std::function<void(eng::ui::Canvas*, eng::ui::RectTransform*)> HudLinks::InitMarkerCull;
std::function<bool(const std::string&, eng::Transform*, const std::string&, float, float)> HudLinks::SpawnFadingMarker;
std::function<void()> HudLinks::MarkerPass;
std::function<void(AbstractWindow*, const LoginController::Response::Data::Reward&)> HudLinks::InitAwardMoney;
std::function<std::string()> HudLinks::ActualAvatarSprite;
eng::Event<> HudLinks::OnAvatarChanged;
std::function<void(HudLinks::ColorMask)> HudLinks::ChangeColorMask;
std::function<void()> HudLinks::UpdateAllTeamColors;
std::function<void(BuildPoint*, eng::MaterialPtr)> HudLinks::SetMaterialTemporaly;
std::function<void(bool)> HudLinks::UnsetMaterialTemporalyAll;
std::function<void(BuildPoint*, BuildPoint*)> HudLinks::EmitTemporaryArc;
std::function<void()> HudLinks::ClearTemporaryArcs;
std::function<void(const std::string&, std::function<void(const HudLinks::BuildStatistics&)>, Callback)>
    HudLinks::RequestBuildStatistics;

void HudLinks::UseStandIns() {
  // Besides resetting the slots, a call forgets what was logged and drops the avatar listeners, so
  // each text can be logged again and listeners have to subscribe anew.
  Logged().clear();
  OnAvatarChanged.RemoveAll();
  // Neither callback is called, so the requester gets no answer, not even a failure; the rating
  // board below behaves the same way.
  RequestJournal = [](Callback, Callback) { NotThere("The journal (UserLogController.GetLog)"); };
  RequestLeaderboard = [](std::function<void(const BoardUsers&)>, Callback) {
    NotThere("The rating board (LeaderboardController.GetLeaderboard)");
  };
  InitEffectsCanvas = [] { NotThere("The effects canvas (DynamicCanvasEffect)"); };
  PlayWorldEffect = [](const std::string& effect, eng::Vector3, float) { NotThere("The world effect " + effect); };
  PlayCanvasEffect = [](const std::string& effect, eng::Vector3) { NotThere("The canvas effect " + effect); };
  InitMarkerCull = [](eng::ui::Canvas*, eng::ui::RectTransform*) { NotThere("ScreenSpaceMarker"); };
  SpawnFadingMarker = [](const std::string& marker, eng::Transform*, const std::string&, float, float) {
    NotThere("The screen-space marker " + marker);
    // Tells the caller that no marker was spawned.
    return false;
  };
  MarkerPass = [] { NotThere("The marker pass"); };
  InitAwardMoney = [](AbstractWindow*, const LoginController::Response::Data::Reward&) {
    NotThere("PopUpAwardMoney.Init");
  };
  ActualAvatarSprite = [] { return std::string(); };
  ChangeColorMask = [](ColorMask mask) { ComplexColorized::OnChangeMask.Raise(mask); };
  UpdateAllTeamColors = [] { NotThere("The team colours (TeamColorSetter.UpdateAllColors)"); };
  SetMaterialTemporaly = [](BuildPoint* point, eng::MaterialPtr material) {
    // The material is used only if the point has a building with a TeamColorSetter; otherwise it
    // is dropped.
    eng::GameObject* building = point ? point->GetBuildedBuild() : nullptr;
    if (auto* setter = building ? building->GetComponent<TeamColorSetter>() : nullptr) setter->SetMaterialTemporaly(std::move(material));
  };
  UnsetMaterialTemporalyAll = [](bool updateAfter) { TeamColorSetter::UnsetMaterialTemporalyAll(updateAfter); };
  EmitTemporaryArc = [](BuildPoint* from, BuildPoint* to) { TransitionArk::Emit(from, to, true); };
  ClearTemporaryArcs = [] { TransitionArk::ClearTemporalArks(); };
  RequestBuildStatistics = [](const std::string& regionId, std::function<void(const BuildStatistics&)> onSuccess,
                              Callback onFailure) {
    BuildStatisticController::GetStatistics(
        regionId,
        [onSuccess = std::move(onSuccess)](const BuildStatisticController::Response& reply) {
          // The entries are copied into a BuildStatistics that lives only for this call, so the
          // receiver must copy what it wants to keep. An empty reply still calls onSuccess, with
          // an empty collection.
          if (onSuccess) onSuccess(BuildStatistics(reply.data.begin(), reply.data.end()));
        },
        std::move(onFailure));
  };
}

namespace {
// The stand-ins are in place before any code of the client runs.
const bool kStandInsSet = (HudLinks::UseStandIns(), true);
}  // namespace
