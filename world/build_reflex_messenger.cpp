/*
 * Turns building, raid, racket, deposit and rent events into what the player sees and hears:
 * camera moves, effects, sounds and pop-ups. Subscriptions last from OnEnable to OnDisable.
 * Handlers concerned with a building first look up its BuildPoint, by building id, by owner and
 * position or through the street, and give no visual reaction when there is none. Work that spans
 * frames runs as coroutines on CoroutineHolder and holds the point by weak handle, since the point
 * may be destroyed meanwhile. Pop-ups opened here are first checked with WindowBuilt and then
 * filled in through FeatureWindows.
 */
#include "world/build_reflex_messenger.h"

#include <utility>

#include "ambience/shared_sound_controller.h"
#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/account/user_info_controller.h"
#include "core/ui/layer_controller.h"
#include "core/ui/main_layer_controller.h"
#include "core/ui/pop_up_layer_controller.h"
#include "core/util/coroutine_holder.h"
#include "core/util/debug_c.h"
#include "core/util/permissions.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene3d/camera.h"
#include "engine/text/localization.h"
#include "engine/text/rich_text_escape.h"
#include "engine/text/string_format.h"
#include "world/build_point.h"
#include "world/cam_mover.h"
#include "world/conflict_buldings_remover.h"
#include "world/feature_windows.h"
#include "world/racket_and_bank_rules.h"
#include "world/reflex_effects.h"
#include "world/street_point.h"
#include "world/team_color_setter.h"

namespace {
// A missing window is an expected case: it is logged as information and the caller simply skips
// the window. The name must match the resource name under the layer folder exactly.
bool WindowBuilt(const std::string& windowName) {
  if (eng::Resources::Contains(LayerController::kResourceFolder + windowName)) return true;
  eng::Log::Info("The window " + windowName + " is not in the client yet");
  return false;
}

// The OK action of the bank messages: the bank window on the main layer.
Callback OpenBank() {
  // The resource check sits inside the returned callback, so it runs when the action is invoked
  // and not when the message is prepared.
  return [] {
    if (WindowBuilt("BankMainHUD")) MainLayerController::ShowWindow("BankMainHUD");
  };
}

void ShowBankMessage(const std::string& caseName, int64_t amount, bool addToOk) {
  RacketAndBankRules::Current().ShowBankMessage(caseName, amount, OpenBank(), addToOk);
}

eng::Vector3 PositionOf(const BuildPoint* point) { return point->transform()->position(); }

void MoveCamera(eng::Vector3 position) {
  // Without a camera mover the request is dropped, so handlers may call this without checking for
  // one.
  if (CamMover::Instance) CamMover::Instance->GoToPoint(position);
}
}  // namespace

// The lambdas capture this, so they must not outlive the component. Each Add here uses this as its
// key and needs a matching Remove in OnDisable, or the event would keep calling into a disabled or
// destroyed object.
void BuildReflexMessenger::OnEnable() {
  BuildsController::OnBuildTranslate.Add(this, [this](const BuildsController::Build& oldRecord,
                                                      const BuildsController::Build& newRecord) {
    CheckTranslateBuild(oldRecord, newRecord);
  });
  BuildsController::OnRaidAttack.Add(this, [this](const BuildsController::Build& record, const BuildsController::RaidOrder& order) {
    RaidEffect(record, order);
  });
  LoginController::OnDepositsChanged.Add(this, [this] { CheckDeposits(); });
  WebSocketController::RaidOrderCancelEventResponse::OnGetSocket.Add(
      this, [this](const WebSocketController::RaidOrderCancelEventResponse& event) {
        YourRaidAttackWasDefend(event.data.buildId.Text());
      });
  WebSocketController::RaidOrderCreateEventResponse::OnGetSocket.Add(
      this, [this](const WebSocketController::RaidOrderCreateEventResponse&) { YouAttacked(); });
  WebSocketController::RacketApplyEventResponse::OnGetSocket.Add(
      this, [this](const WebSocketController::RacketApplyEventResponse& event) { RacketApplyReflex(event); });
  WebSocketController::RacketListOpenEventResponse::OnGetSocket.Add(
      this, [this](const WebSocketController::RacketListOpenEventResponse& event) { RacketListOpenReflex(event); });
  WebSocketController::RentOrderEventResponse::OnOrderApply.Add(
      this, [this](const std::string& streetId, int32_t x, int32_t y) { RentApplyReflex(streetId, x, y); });
  BuildPoint::OnRentBuildRemoved.Add(this, [this](const std::string& owner, const std::string& streetId, int x, int y) {
    RentBuilRemovedReflex(owner, streetId, x, y);
  });
}

void BuildReflexMessenger::OnDisable() {
  BuildsController::OnBuildTranslate.Remove(this);
  BuildsController::OnRaidAttack.Remove(this);
  LoginController::OnDepositsChanged.Remove(this);
  WebSocketController::RaidOrderCancelEventResponse::OnGetSocket.Remove(this);
  WebSocketController::RaidOrderCreateEventResponse::OnGetSocket.Remove(this);
  WebSocketController::RacketApplyEventResponse::OnGetSocket.Remove(this);
  WebSocketController::RacketListOpenEventResponse::OnGetSocket.Remove(this);
  WebSocketController::RentOrderEventResponse::OnOrderApply.Remove(this);
  BuildPoint::OnRentBuildRemoved.Remove(this);
}

// Sorts an ownership change by the signed-in player's part in it: gained, lost, or between others.
// When both records name the player, none of the three branches runs and only the recolouring
// follows.
void BuildReflexMessenger::CheckTranslateBuild(const BuildsController::Build& oldRecord,
                                               const BuildsController::Build& newRecord) {
  const std::string me = LoginController::GetUserId();
  const std::string oldOwner = oldRecord.owner.Text(), newOwner = newRecord.owner.Text();
  // Runs before the early returns below, so a capture by the player is noted even while the
  // network is not initialised or no plot is found for the building.
  if (newOwner == me && oldOwner != me) ConflictBuldingsRemover::KeepCaptured(newRecord._id.Text());
  // Changes that arrive before initialisation is complete get no camera move, sound or window.
  if (!NetworkController::IsAlreadyInit()) return;
  // The plot is looked up under the new owner, at the position in the new record; the old owner's
  // plot is not consulted.
  BuildPoint* point = BuildPoint::GetBuildPointByOwnerAndPos(newOwner, newRecord.position.x, newRecord.position.y);
  if (!point) return;
  if (newOwner == me && oldOwner != me)
    YouCatchBuild(point, oldOwner);
  else if (oldOwner == me && newOwner != me)
    YouLoseBuild(point, oldOwner, newRecord);
  else if (oldOwner != me && newOwner != me)
    SomeoneCatchBuild(point, oldOwner);
  // Comes after the branches and applies to all of them, using the new owner's id. The catch and
  // lose branches separately start a coroutine that puts the old owner's colours on the model for
  // a while.
  ReflexEffects::Current().Recolor(PositionOf(point), newOwner);
}

void BuildReflexMessenger::YouCatchBuild(BuildPoint* point, const std::string& oldOwner) {
  DebugC::Log("you Catch build", eng::Color::red());
  if (CamMover::Instance) CamMover::Instance->GoRound(PositionOf(point), 60, 65, 36.0f, 10.0f);
  // Started on the shared holder rather than on this component, and given a handle because the
  // colour setter may appear only some frames later, when the point itself could be gone.
  CoroutineHolder::Holder()->StartCoroutine(SetOwnerTemporaryLate(eng::Handle<BuildPoint>(point), oldOwner));
  SharedSoundController::Play("YouCatchBuild");
}

void BuildReflexMessenger::YouLoseBuild(BuildPoint* point, const std::string& oldOwner,
                                        const BuildsController::Build& newRecord) {
  DebugC::Log("you lose build START", eng::Color::red());
  CoroutineHolder::Holder()->StartCoroutine(SetOwnerTemporaryLate(eng::Handle<BuildPoint>(point), oldOwner));
  SharedSoundController::Play("YouLoseBuild");
  DebugC::Log("you lose build MID", eng::Color::red());
  if (WindowBuilt("RaidVictimLosing"))
    PopUpLayerController::ShowWindow("RaidVictimLosing", [newRecord](AbstractWindow* window) {
      if (window) FeatureWindows::Current().InitRaidVictimLosing(window, newRecord);
    });
  DebugC::Log("you lose build END", eng::Color::red());
}

void BuildReflexMessenger::SomeoneCatchBuild(BuildPoint* point, const std::string& oldOwner) {
  DebugC::Log("someone catch build", eng::Color::red());
  // Only a player with a plot in the same contested cell is told about a capture between others,
  // and not while a simple OK window is already open.
  if (!point->IsBuildPointRaidableByClient() || FeatureWindows::Current().SimpleOkOpen()) return;
  // The answer may come later, so the callback captures neither the point nor the messenger and
  // needs only the data in the reply. The empty last argument means a failed request has no
  // handler here.
  UserInfoController::TryToGetUserInfoCashed(
      oldOwner,
      [](const UserInfoController::Response& info) {
        // Two pushes of one capture both ask for the name: only the first answer opens the notice.
        if (FeatureWindows::Current().SimpleOkOpen() || !WindowBuilt("RaidAttackerLosing")) return;
        // The name is chosen by a player and goes into rich text, so it is escaped: otherwise a
        // name containing a tag such as <b> would be read as formatting.
        const std::string text = eng::Format(eng::Localization::Get("RaidAttackerLosing_Description"), eng::EscapeRichText(info.data.name));
        PopUpLayerController::ShowWindow("RaidAttackerLosing", [text](AbstractWindow* window) {
          if (window) FeatureWindows::Current().InitRaidAttackerLosing(window, text);
        });
      },
      {});
}

// Both parameters are taken by value, since a reference to the caller's string would dangle after
// the first suspension. The loop resumes each frame until the point has a colour setter or is
// destroyed, and the second test tells these two endings apart.
eng::Task BuildReflexMessenger::SetOwnerTemporaryLate(eng::Handle<BuildPoint> point, std::string oldOwner) {
  while (point && !point->MyTeamColorSetter) co_await eng::NextFrame();
  if (point) point->MyTeamColorSetter->SetOwnerTemporary(oldOwner, 2.5f);
}

void BuildReflexMessenger::RaidEffect(const BuildsController::Build& record, const BuildsController::RaidOrder& order) {
  DebugC::Log("Reflex on raid");
  BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(record._id.Text());
  if (!point) {
    eng::Log::Warning("No buildpoint");
    return;
  }
  const std::string raider = order.raiderId.Text();
  // The attack effect and the sound play for every raid whose building is found, whoever takes
  // part. The camera moves only if the player owns the building or is the raider.
  ReflexEffects::Current().Attack(PositionOf(point), raider);
  SharedSoundController::Play("Raid");
  const std::string me = LoginController::GetUserId();
  if (record.owner.Text() == me || raider == me) MoveCamera(PositionOf(point));
}

void BuildReflexMessenger::CheckDeposits() {
  RacketAndBankRules& rules = RacketAndBankRules::Current();
  // With no finished deposit there is nothing to announce, so the handler may run on every deposit
  // change.
  if (!rules.HaveReadyDeposits()) return;
  ShowBankMessage("DepositHasExpired", rules.GetFinishedDepositSum(), false);
}

void BuildReflexMessenger::RacketListOpenReflex(const WebSocketController::RacketListOpenEventResponse&) {
  // Both conditions are needed: the player can be racketed at present, and holds the racket
  // permission.
  if (!RacketAndBankRules::Current().IsPlayerRacketable() || !Permissions::HavePermission(PermissionType::MafiaRacket))
    return;
  const int64_t now = LoginController::GetServerEstimatedTime();
  // The gap must be strictly longer than the minimum. With a minimum of 60 and a last message at
  // 1000, an event at 1060 is dropped and one at 1061 passes.
  if (now <= _lastRacketListOpenTime + _minimalTimeBetweenMessages) return;
  // Updated only when a message goes out, so dropped events do not prolong the wait.
  _lastRacketListOpenTime = now;
  ShowBankMessage("MafiaDoesNotSleep", 0, true);
}

void BuildReflexMessenger::RacketApplyReflex(const WebSocketController::RacketApplyEventResponse& response) {
  // Any status other than "success" is ignored without a log, so the robbery message appears only
  // for a racket that was carried out.
  if (response.data.status.Text() != "success") return;
  ShowBankMessage("YouGotRobbed", response.data.amount, true);
}

void BuildReflexMessenger::YourRaidAttackWasDefend(const std::string& buildId) {
  BuildPoint* point = BuildPoint::GetBuildPointByBuildInstanceId(buildId);
  if (!point) return;
  const std::vector<eng::Camera*> cameras = eng::Camera::allCameras();
  // The effect is drawn at a screen position, so a camera is needed for the projection; the first
  // in the list is used, aimed 30 units above the plot.
  if (cameras.empty()) return;
  ReflexEffects::Current().PlayCoinBreak(cameras.front()->WorldToScreenPoint(PositionOf(point) + eng::Vector3::up() * 30.0f));
}

void BuildReflexMessenger::YouAttacked() { DebugC::Log("Remove later"); }

// Rent events name a street, while plots are registered by owner, so the street's slot is asked
// for its owner first. The result is null when either the street or the plot is unknown.
BuildPoint* BuildReflexMessenger::PointOfStreet(const std::string& streetId, int x, int y) {
  StreetPoint* slot = StreetPoint::GetStreetPointServerId(streetId);
  return slot ? BuildPoint::GetBuildPointByOwnerAndPos(slot->GetOwnerId(), x, y) : nullptr;
}

void BuildReflexMessenger::RentApplyReflex(const std::string& streetId, int x, int y) {
  BuildPoint* point = PointOfStreet(streetId, x, y);
  if (!point) {
    eng::Log::Error("buildPoint == null in RentApplyReflex");
    return;
  }
  CoroutineHolder::Holder()->StartCoroutine(RentApplyReflexProcess(eng::Handle<BuildPoint>(point)));
}

// The order can be applied before the building stands on the plot, so this waits for the building
// before congratulating. It pauses half a second, then polls each frame for at most kRentBuildWait
// seconds.
eng::Task BuildReflexMessenger::RentApplyReflexProcess(eng::Handle<BuildPoint> point) {
  if (!point) co_return;
  MoveCamera(PositionOf(point.get()));
  co_await eng::WaitForSeconds(0.5f);
  float budget = kRentBuildWait;
  // The handle is tested again on each pass because the point can be destroyed during the
  // suspension. The budget shrinks by frame time: at 0.02 seconds a frame, one second of budget
  // lasts about 50 passes.
  while (budget > 0 && point && point->GetBuildInstanceItemId(false).empty()) {
    MoveCamera(PositionOf(point.get()));
    co_await eng::NextFrame();
    budget -= eng::Time::deltaTime();
  }
  // The loop ends when a building appears, the budget runs out or the point is gone; only the
  // first of these leads to the window.
  if (!point || point->GetBuildInstanceItemId(false).empty() || !WindowBuilt("RentClientCongratulation")) co_return;
  PopUpLayerController::ShowWindowProtected("RentClientCongratulation", [point](AbstractWindow* window) {
    // The window callback holds the handle and tests it once more, since the point may disappear
    // between the request and the callback.
    if (window && point) FeatureWindows::Current().InitRentCongratulation(window, point.get());
  });
}

void BuildReflexMessenger::RentBuilRemovedReflex(const std::string& buildOwnerId, const std::string& streetId, int x,
                                                 int y) {
  BuildPoint* point = PointOfStreet(streetId, x, y);
  if (!point) {
    eng::Log::Error("buildPoint == null in RentBuilRemovedEvent");
    return;
  }
  const std::string me = LoginController::GetUserId();
  // The building's owner is tested first, so a player who owns both the building and the street
  // gets the window. A player who owns only the street gets just a log entry.
  if (buildOwnerId == me) {
    DebugC::Log("street owner remove your rent build");
    if (!WindowBuilt("RentClientDeconstruction")) return;
    // The type id is copied into the callback now, so filling in the window does not depend on the
    // point still existing.
    PopUpLayerController::ShowWindowProtected("RentClientDeconstruction", [typeId = point->GetBuildItemId()](AbstractWindow* window) {
      if (window) FeatureWindows::Current().InitRentDeconstruction(window, typeId);
    });
  } else if (point->GetOwnerId() == me) {
    DebugC::Log("build owner remove rent build from your street");
  }
}
