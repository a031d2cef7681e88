/*
 * Requests deposit types, opens deposits and collects them, and answers questions about the
 * deposits in the stored profile. The three requests go through NetworkResponseQueue. Creating and
 * applying share ProfileCallProcess, which replaces LoginController::LoginResponse with the reply;
 * the query methods read that same profile, so their answers change once such a call succeeds.
 */
#include "game/bank_deposits_controller.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/net/network_response_queue.h"
#include "core/net/url_path.h"
#include "core/services/analytics_manager.h"
#include "core/util/debug_c.h"
#include "engine/core/log.h"


void BankDepositsController::GetDepositTypesList(std::function<void(const DepositTypesListResponse&)> onSuccess,
                                                 Callback onFailure) {
  // onFailure is copied, not moved, because it is needed twice: by the process for a failed
  // exchange and by the queue itself.
  NetworkResponseQueue::AddToQueue(GetDepositTypesListProcess(std::move(onSuccess), onFailure), onFailure);
}

eng::Task BankDepositsController::GetDepositTypesListProcess(
    std::function<void(const DepositTypesListResponse&)> onSuccess, Callback onFailure) {
  TokenRequest body{Token()};
  std::unique_ptr<ServerRequest> request;
  co_await Exchange(ServerPath() + "/depositType/list", std::move(body), request);
  // Logged before parsing, so the text of a reply that is then rejected can still be seen.
  if (request->GetResult() == ServerRequest::Result::Response) DebugC::Log(request->Body());
  DepositTypesListResponse response;
  if (!SuccessRequest(*request, response)) {
    Call(onFailure);
    co_return;
  }
  if (onSuccess) onSuccess(response);
}

void BankDepositsController::DepositCreate(const std::string& depositTypeId, int64_t amount,
                                           ProfileCallback onSuccess, Callback onFailure) {
  // The token and amount are fixed here, when the call is queued, not when its turn comes.
  DepositCreateRequest body{Token(), amount, depositTypeId};
  NetworkResponseQueue::AddToQueue(
      ProfileCallProcess(ServerPath() + "/deposit/create", std::move(body), "DepositCreate", std::move(onSuccess),
                         onFailure),
      onFailure);
}

void BankDepositsController::DepositApply(const std::string& depositId, ProfileCallback onSuccess,
                                          Callback onFailure) {
  // The id becomes part of the path, so one that cannot be a URL segment fails at once and nothing
  // is queued.
  std::optional<std::string> segment = UrlPath::Segment(depositId);
  if (!segment) {
    eng::Log::Error("DepositApply: \"" + depositId + "\" is no deposit id");
    Call(onFailure);
    return;
  }
  TokenRequest body{Token()};
  NetworkResponseQueue::AddToQueue(ProfileCallProcess(ServerPath() + "/deposit/" + *segment + "/apply",
                                                      std::move(body), "DepositApply", std::move(onSuccess), onFailure),
                                   onFailure);
}

template <class Body>
eng::Task BankDepositsController::ProfileCallProcess(std::string path, Body body, std::string eventName,
                                                     ProfileCallback onSuccess, Callback onFailure) {
  Reply<LoginController::Response> reply;
  co_await Post(std::move(path), std::move(body), reply);
  // Any verdict but Success counts as failure here, so one of the two outcomes is reported for
  // each judged reply.
  if (reply.verdict != Verdict::Success) {
    Call(onFailure);
    co_return;
  }
  // The profile is stored before onSuccess runs, so the callback and whatever it queries see the
  // new deposits. The reply is moved from here, which is why the callback gets the stored profile.
  LoginController::SetLoginResponseRaisingChanges(std::move(reply.response));
  if (onSuccess) onSuccess(LoginController::LoginResponse);
  AnalyticsManager::SendSimpleEvent(eventName);
}

std::shared_ptr<std::vector<BankDepositsController::Deposit>> BankDepositsController::GetCurrentDeposits(
    bool includeFinished) {
  auto& deposits = LoginController::LoginResponse.data.deposits;
  if (includeFinished) {
    // A profile without a list gets an empty one, so the returned pointer is not null and
    // additions through it land in the profile.
    if (!deposits) deposits.emplace();
    // Owns nothing: the list is the profile's.
    return std::shared_ptr<std::vector<Deposit>>(std::shared_ptr<void>(), &*deposits);
  }
  auto notFinished = std::make_shared<std::vector<Deposit>>();
  if (deposits)
    for (const Deposit& deposit : *deposits)
      if (!deposit.finished) notFinished->push_back(deposit);
  return notFinished;
}

bool BankDepositsController::HaveReadyDeposits() {
  const auto& deposits = LoginController::LoginResponse.data.deposits;
  // False when the profile has no list as well as when no deposit in it is finished.
  return deposits && std::any_of(deposits->begin(), deposits->end(), [](const Deposit& d) { return d.finished; });
}

int64_t BankDepositsController::GetFinnisedDepositSum() {
  const auto& deposits = LoginController::LoginResponse.data.deposits;
  if (deposits)
    for (const Deposit& deposit : *deposits)
      if (deposit.finished) return deposit.GetResultAmount();
  return -1;
}
