/*
 * Sends the player's building and perk requests and reports their outcome through callbacks and
 * events. All public requests except PerkConnectios run through StatusProcess, which posts a body,
 * waits, judges the reply and calls back. They differ in how they start: under a single-flight
 * guard that refuses a second call, through NetworkResponseQueue, or at once with no limit.
 * PerkConnectios either replaces its previous request or joins this class's own queue. That queue
 * is run by the QueueUpdate coroutine, which starts one task at a time through CheckQueue.
 */
#include "game/build_controller.h"

#include <memory>
#include <utility>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/url_path.h"
#include "core/services/analytics_manager.h"
#include "engine/core/log.h"
#include "game/builds_controller.h"

namespace {

// A busy single-flight kind logs its text and fails at once.
bool Busy(const SingleFlight& flight, const char* text, const Callback& onFailure) {
  // A true result means onFailure has already been called, so the caller must return without
  // touching the guard or the callbacks again.
  if (!flight.IsBusy()) return false;
  eng::Log::Error(text);
  Call(onFailure);
  return true;
}

// An accepted demolition, of either kind.
Callback DestroyAccepted(Callback onSuccess) {
  return [onSuccess = std::move(onSuccess)] {
    // The event goes first, so its listeners have run by the time the caller's own callback does.
    BuildController::OnBuildDestroyResponseGetted.Raise();
    Call(onSuccess);
  };
}

}  // namespace

std::optional<std::string> BuildController::BuildPath(const std::string& buildInstanceId, const char* action) {
  // The id is made a URL segment before it is joined: segment "b7" with action "cancel" gives the
  // server path plus "/build/b7/cancel". An id that cannot be a segment yields no path, which
  // StatusProcess turns into a failure.
  std::optional<std::string> segment = UrlPath::Segment(buildInstanceId);
  if (!segment) return std::nullopt;
  return ServerPath() + "/build/" + *segment + "/" + action;
}

std::optional<std::string> BuildController::BuildStartActivityPath(const std::string& buildInstanceId) {
  return BuildPath(buildInstanceId, "start");
}

// Shared by the simple requests. The guard may be empty, for calls that are queued or may overlap.
// The body, path and callbacks are taken by value because they must outlive the caller while the
// coroutine waits.
template <class Body>
eng::Task BuildController::StatusProcess(SingleFlight::Guard guard, std::optional<std::string> url, Body body,
                                         Callback onSuccess, Callback onFailure, Trace trace, Judging judging) {
  if (!url) {
    // Nothing was sent, but the caller may already have entered its slot; it is freed before
    // onFailure so the callback can try again at once.
    guard = {};
    Call(onFailure);
    co_return;
  }
  std::unique_ptr<ServerRequest> request = NetworkController::GetPostRequest(*url, body);
  if (trace == Trace::Destroy) eng::Log::Info(*url);
  request->Send();
  // Capturing request by reference works because both it and the wait live in this coroutine's
  // frame until the reply is in.
  eng::WaitUntil done([&request] { return request->isDone(); });
  co_await done;
  if (trace == Trace::Destroy) {
    eng::Log::Info(request->Error());
    eng::Log::Info(request->Body());
  } else if (trace == Trace::Cancel) {
    eng::Log::Info("After cancel: " + request->Error());
    eng::Log::Info("After cancel: " + request->Body());
  }
  Status::SimpleStatus status;
  // The reply is judged while the request still exists; only the verdict is needed after this.
  const Verdict verdict = Judge(*request, status);
  request.reset();
  // The slot is freed before the callbacks, so one of them may start the same kind of request
  // again without being refused as busy.
  guard = {};
  if (verdict == Verdict::Success)
    Call(onSuccess);
  else if (verdict == Verdict::Failed || judging == Judging::SuccessRequest)
    Call(onFailure);
}

void BuildController::CreateBuild(std::string streetId, std::string buildTypeId, BuildRequest::Position position,
                                  Callback onSuccess, Callback onFailure) {
  // This check must stay ahead of Enter below, which takes the slot that is being tested.
  if (Busy(_buildCreateProcess, "Build creating is already in process...", onFailure)) return;
  BuildRequest request{Token(), std::move(streetId), std::move(buildTypeId), position, true};
  // Wraps the caller's callback so that the event is raised first, and only for an accepted
  // request. The caller's onSuccess moves into the closure, which travels with the coroutine.
  Callback accepted = [onSuccess = std::move(onSuccess)] {
    OnBuildCreateResponseGetted.Raise();
    Call(onSuccess);
  };
  NetworkController::StartProcess(StatusProcess(_buildCreateProcess.Enter(), ServerPath() + "/build/create",
                                                std::move(request), std::move(accepted), std::move(onFailure),
                                                Trace::None, Judging::Verdicts));
}

void BuildController::DestroyBuild(std::string buildId, Callback onSuccess, Callback onFailure) {
  // The token is read now, when the call is queued. The flag is what sets this body apart from
  // that of DestroyBuildMomentum, which posts true to the same path.
  DestroyRequest request{Token(), false};
  // The guard is empty because the queue does the ordering. onFailure is copied since both the
  // process and the queue take it.
  NetworkResponseQueue::AddToQueue(StatusProcess({}, BuildPath(buildId, "destroy"), std::move(request),
                                                 DestroyAccepted(std::move(onSuccess)), onFailure, Trace::Destroy,
                                                 Judging::Verdicts),
                                   onFailure);
}

void BuildController::DestroyBuildMomentum(std::string buildId, Callback onSuccess, Callback onFailure) {
  DestroyRequest request{Token(), true};
  // Started directly, so it neither waits for queued requests nor refuses a second call while one
  // runs.
  NetworkController::StartProcess(StatusProcess({}, BuildPath(buildId, "destroy"), std::move(request),
                                                DestroyAccepted(std::move(onSuccess)), std::move(onFailure),
                                                Trace::Destroy, Judging::Verdicts));
}

void BuildController::CancelBuilding(std::string buildInstanceId, Callback onSuccess, Callback onFailure) {
  if (Busy(_cancelBuildingProcess, "Cancel building is already in process...", onFailure)) return;
  CancelBuildingRequest request{Token()};
  // An unusable id still enters the slot here; StatusProcess then frees it and reports the failure
  // without sending.
  NetworkController::StartProcess(StatusProcess(_cancelBuildingProcess.Enter(), BuildPath(buildInstanceId, "cancel"),
                                                std::move(request), std::move(onSuccess), std::move(onFailure),
                                                Trace::Cancel, Judging::Verdicts));
}

void BuildController::CancelBuildingMomentum(std::string buildInstanceId, Callback onSuccess, Callback onFailure) {
  CancelBuildingRequest request{Token()};
  // Same path and body as CancelBuilding but with an empty guard, so several buildings can be
  // cancelled at the same time.
  NetworkController::StartProcess(StatusProcess({}, BuildPath(buildInstanceId, "cancel"), std::move(request),
                                                std::move(onSuccess), std::move(onFailure), Trace::Cancel,
                                                Judging::Verdicts));
}

void BuildController::BuildActivation(std::string buildInstanceId, Callback onSuccess, Callback onFailure) {
  TokenRequest request{Token()};
  // The one request judged with Judging::SuccessRequest: a caller waiting on an activation gets
  // onSuccess or onFailure whatever the verdict.
  NetworkResponseQueue::AddToQueue(StatusProcess({}, BuildStartActivityPath(buildInstanceId), std::move(request),
                                                 std::move(onSuccess), onFailure, Trace::None,
                                                 Judging::SuccessRequest),
                                   onFailure);
}

void BuildController::PerkConnectios(std::string catalogPerkId, std::string regionId, ConnectionsCallback onSuccess,
                                     Callback onFailure, bool queueMethod) {
  PerkConnectionsRequest request{Token(), std::move(catalogPerkId), std::move(regionId)};
  if (queueMethod) {
    // Goes to this class's own queue, not to NetworkResponseQueue. The handle
    // _perkConnectionsProcess is not set, so a later direct call does not stop a queued request.
    AddToQueue(PerkConnectionsProcess(std::move(request), std::move(onSuccess), onFailure), onFailure);
    return;
  }
  // Latest wins: the stopped request's callbacks never run.
  if (_perkConnectionsProcess.IsRunning() && NetworkController::Instance)
    NetworkController::Instance->StopCoroutine(_perkConnectionsProcess);
  // The handle is kept so that the next direct call can find this request and stop it.
  _perkConnectionsProcess =
      NetworkController::StartProcess(PerkConnectionsProcess(std::move(request), std::move(onSuccess), std::move(onFailure)));
}

eng::Task BuildController::PerkConnectionsProcess(PerkConnectionsRequest request, ConnectionsCallback onSuccess,
                                                  Callback onFailure) {
  Reply<PerkConnectionsResponse> reply;
  co_await Post(ServerPath() + "/build/connections", std::move(request), reply);
  if (reply.verdict == Verdict::Success) {
    // Listeners are told before onSuccess receives the connections; the event itself carries no
    // data, so the response reaches just the callback.
    OnPerkConnectionsResponseGetted.Raise();
    if (onSuccess) onSuccess(reply.response);
  } else if (reply.verdict == Verdict::Failed) {
    Call(onFailure);
  }
}

void BuildController::PerkConnection(std::string buildInstanceId, std::string negativePerkInstanceId,
                                     std::string positivePerkInstanceId, std::string positiveBuildInstanceId,
                                     bool remove, Callback onSuccess, Callback onFailure) {
  if (Busy(_perkConnectionProcess, "Perk connection is already in process...", onFailure)) return;
  // positiveBuildInstanceId is copied into the body, not moved like its neighbours, because the
  // closure below still needs it.
  PerkConnectionRequest request{Token(), std::move(negativePerkInstanceId), std::move(positivePerkInstanceId),
                                positiveBuildInstanceId, remove};
  // The supplier's owner is read when the reply arrives.
  Callback accepted = [supplier = std::move(positiveBuildInstanceId), onSuccess = std::move(onSuccess)] {
    OnPerkConnectionResponseGetted.Raise();
    const BuildsController::Build* build = BuildsController::AllBuilds.Find(supplier);
    // A supplier that is not in AllBuilds or has no owner set counts as not the player's. With
    // user "u1", an owner "u1" raises the mine event; owner "u2", no owner or no such build raises
    // the region event.
    const bool mine = build && build->owner.IsSet() && build->owner.Text() == LoginController::GetUserId();
    (mine ? OnPerkMineConnectionResponseGetted : OnPerkRegionConnectionResponseGetted).Raise();
    Call(onSuccess);
  };
  NetworkController::StartProcess(StatusProcess(_perkConnectionProcess.Enter(),
                                                BuildPath(buildInstanceId, "perkconnection"), std::move(request),
                                                std::move(accepted), std::move(onFailure), Trace::None,
                                                Judging::Verdicts));
}

void BuildController::PerkBuy(std::string buildInstanceId, std::string negativePerkInstanceId,
                              std::string positivePerkInstanceId, std::string positiveBuildInstanceId, int32_t count,
                              Callback onSuccess, Callback onFailure) {
  if (Busy(_perkBuyProcess, "Perk buy is already in process...", onFailure)) return;
  PerkBuyRequest request{Token(), std::move(negativePerkInstanceId), std::move(positivePerkInstanceId),
                         std::move(positiveBuildInstanceId), count};
  // count is captured by value, so the event reports the amount that was asked for, not one read
  // from the reply.
  Callback accepted = [count, onSuccess = std::move(onSuccess)] {
    AnalyticsManager::SendSimpleEvent("BuyPerkWithoutAlliance");
    OnPerkBuy.Raise(count);
    Call(onSuccess);
  };
  NetworkController::StartProcess(StatusProcess(_perkBuyProcess.Enter(), BuildPath(buildInstanceId, "perkbuy"),
                                                std::move(request), std::move(accepted), std::move(onFailure),
                                                Trace::None, Judging::Verdicts));
}

void BuildController::PerkSell(std::string buildInstanceId, std::string perkId, int32_t count, Callback onSuccess,
                               Callback onFailure) {
  // Selling has no single-flight slot: repeated sales are queued and each keeps its own count, so
  // two quick calls with 5 and 3 raise OnPerkSell with 5 and with 3 if both are accepted.
  PerkSellRequest request{Token(), std::move(perkId), count};
  Callback accepted = [count, onSuccess = std::move(onSuccess)] {
    AnalyticsManager::SendSimpleEvent("SellToTransportCenter");
    OnPerkSell.Raise(count);
    Call(onSuccess);
  };
  NetworkResponseQueue::AddToQueue(StatusProcess({}, BuildPath(buildInstanceId, "perksell"), std::move(request),
                                                 std::move(accepted), onFailure, Trace::None, Judging::Verdicts),
                                   onFailure);
}

void BuildController::CancelPerking(std::string perkInstanceId, std::string buildInstanceId, Callback onSuccess,
                                    Callback onFailure) {
  if (Busy(_cancelPerkingProcess, "Cancel perking is already in process...", onFailure)) return;
  CancelPerkingRequest request{Token(), std::move(perkInstanceId)};
  // No event is raised for this request; a screen that must refresh after it has to do so from
  // onSuccess.
  NetworkController::StartProcess(StatusProcess(_cancelPerkingProcess.Enter(),
                                                BuildPath(buildInstanceId, "connectionremove"), std::move(request),
                                                std::move(onSuccess), std::move(onFailure), Trace::None,
                                                Judging::Verdicts));
}

bool BuildController::AddToQueue(eng::Task task, const Callback& onRefused) {
  // Without a pump the scene that held the queue is gone, and with it the tasks it was running.
  if (!_queueUpdate.IsRunning()) {
    _requestQueue.clear();
    _currentQueueUnit = {};
  }
  // The count covers waiting tasks only, since CheckQueue pops a task before starting it. A full
  // queue is therefore _maxQueueLength waiting and possibly one more running.
  if (_requestQueue.size() >= _maxQueueLength) {
    eng::Log::Error("requestQueue is oversized");
    // The refused task is destroyed before the callback runs, so whatever it held is released by
    // then.
    task = {};
    Call(onRefused);
    return false;
  }
  _requestQueue.push_back(std::move(task));
  // Starting the pump runs its first check at once, so the first request goes out inside this call.
  if (!_queueUpdate.IsRunning()) _queueUpdate = NetworkController::StartProcess(QueueUpdate());
  return true;
}

// The pump never ends by itself. It keeps checking once a frame even when the queue is empty, so
// later tasks need no new pump while this one runs.
eng::Task BuildController::QueueUpdate() {
  for (;;) {
    CheckQueue();
    co_await eng::NextFrame();
  }
}

void BuildController::CheckQueue() {
  // One task at a time, in the order they were added: with three queued, the second waits until
  // the first has ended and a later check finds the unit idle.
  if (_currentQueueUnit.IsRunning() || _requestQueue.empty()) return;
  // The task is moved out and its slot popped before it starts, so a task that adds to the queue
  // while running does not meet its own emptied entry.
  eng::Task task = std::move(_requestQueue.front());
  _requestQueue.pop_front();
  _currentQueueUnit = NetworkController::StartProcess(NumeratorKiller(std::move(task)));
}

eng::Task BuildController::NumeratorKiller(eng::Task task) {
  co_await std::move(task);
  // Reached once the awaited task is done, successful or not in its own terms, so a failed request
  // does not block the ones behind it.
  _currentQueueUnit = {};
}
