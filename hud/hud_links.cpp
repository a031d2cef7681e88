#include "hud/hud_links.h"

#include <set>

#include "engine/core/log.h"

namespace {
std::set<std::string>& Logged() {
  static std::set<std::string> logged;
  return logged;
}

void NotThere(const std::string& service) {
  if (Logged().insert(service).second) eng::Log::Info(service + " is not in the client yet: nothing is done");
}
}  // namespace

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

void HudLinks::UseStandIns() {
  Logged().clear();
  OnAvatarChanged.RemoveAll();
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
    return false;
  };
  MarkerPass = [] { NotThere("The marker pass"); };
  InitAwardMoney = [](AbstractWindow*, const LoginController::Response::Data::Reward&) {
    NotThere("PopUpAwardMoney.Init");
  };
  ActualAvatarSprite = [] { return std::string(); };
  ChangeColorMask = [](ColorMask) { NotThere("The colour masks (ComplexColorized.OnChangeMask)"); };
  UpdateAllTeamColors = [] { NotThere("The team colours (TeamColorSetter.UpdateAllColors)"); };
}

namespace {
// The stand-ins are in place before any code of the client runs.
const bool kStandInsSet = (HudLinks::UseStandIns(), true);
}  // namespace
