/*
 * Requests the journals and the daily summaries from the server and adds the summaries up over a
 * span of days. Each getter queues a coroutine that posts the request, waits for the reply and
 * runs at most one of the two callbacks. Only the summary reply is kept, in UserSummarise; a
 * journal lives just as long as its callback runs. The sums go through Add, which clamps instead
 * of overflowing.
 */
#include "game/user_log_controller.h"

#include <limits>
#include <memory>

#include "core/net/network_response_queue.h"
#include "engine/core/log.h"

UserLogController::SummariseResponse UserLogController::UserSummarise;

namespace {

using Day = UserLogController::SummariseResponse::Data;
using Roles = Day::DwellersRoles;

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped:
// 2147483000 + 1000 gives 2147483647. Each step clamps anew, so a later -1000 counts down from the
// clamped value and the order of additions can matter.
void Add(int32_t& sum, int32_t value) {
  const int64_t wide = static_cast<int64_t>(sum) + value;
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  sum = static_cast<int32_t>(wide < kMin ? kMin : wide > kMax ? kMax : wide);
}

void Add(Roles& sum, const Roles& value) {
  Add(sum.newbies, value.newbies);
  Add(sum.trainees, value.trainees);
  Add(sum.employee, value.employee);
  Add(sum.staff, value.staff);
}

}  // namespace

int32_t UserLogController::SummariseResponse::Data::DwellersRoles::All() const {
  int32_t all = 0;
  for (int32_t count : {newbies, trainees, employee, staff}) Add(all, count);
  return all;
}

UserLogController::SummariseResponse::Data UserLogController::SummariseResponse::GetSum(int days) const {
  Day sum;
  // days > 0 is tested before the cast, which would turn a negative number into a huge one and sum
  // every entry. With 3 entries and days = 2, entries 0 and 1 are added.
  for (size_t i = 0; days > 0 && i < data.size() && i < static_cast<size_t>(days); ++i) {
    const Day& d = data[i];
    // A counter missing from this list stays 0 in the sum, so a new one must be added here too.
    // total adds up the days' own totals and is not recomputed from the other fields.
    for (auto [to, from] : {std::pair{&sum.building, d.building}, {&sum.landrent, d.landrent},
                            {&sum.streetrent, d.streetrent}, {&sum.streetrentIncome, d.streetrentIncome},
                            {&sum.perkbuy, d.perkbuy}, {&sum.perksell, d.perksell}, {&sum.dwellersrent, d.dwellersrent},
                            {&sum.dwellersrentIncome, d.dwellersrentIncome}, {&sum.ads, d.ads},
                            {&sum.rewards, d.rewards}, {&sum.purchases, d.purchases}, {&sum.deposits, d.deposits},
                            {&sum.racket, d.racket}, {&sum.stolen, d.stolen}, {&sum.total, d.total}})
      Add(*to, from);
    Add(sum.dwellersRolesChanges, d.dwellersRolesChanges);
  }
  return sum;
}

UserLogController::SummariseResponse::Data UserLogController::SummariseResponse::GetSum() const {
  return GetSum(static_cast<int>(data.size()));
}

void UserLogController::GetLog(std::function<void(const LogResponse&)> onSuccess, Callback onFailure) {
  NetworkResponseQueue::AddToQueue(GetLogProcess(std::move(onSuccess), onFailure), onFailure);
}

eng::Task UserLogController::GetLogProcess(std::function<void(const LogResponse&)> onSuccess, Callback onFailure) {
  LogRequest body{Token(), kLogLimit};
  Reply<LogResponse> reply;
  co_await Post(ServerPath() + "/user/log", std::move(body), reply);
  if (reply.verdict == Verdict::Success) {
    if (onSuccess) onSuccess(reply.response);
  } else if (reply.verdict == Verdict::Failed) {
    Call(onFailure);
  }
}

void UserLogController::GetBuildLogs(const std::string& buildId, int days,
                                     std::function<void(const LogResponse&)> onSuccess, Callback onFailure) {
  NetworkResponseQueue::AddToQueue(GetBuildLogsProcess(buildId, days, std::move(onSuccess), onFailure), onFailure);
}

eng::Task UserLogController::GetBuildLogsProcess(std::string buildId, int days,
                                                 std::function<void(const LogResponse&)> onSuccess, Callback onFailure) {
  BuildLogRequest body{Token(), std::move(buildId), days};
  std::unique_ptr<ServerRequest> request = NetworkController::GetPostRequest(ServerPath() + "/user/log", body);
  request->Send();
  // The condition holds only a reference to the request, which this coroutine owns, so the request
  // must not be moved or released before the wait is over.
  eng::WaitUntil done([&request] { return request->isDone(); });
  co_await done;
  // Logged before the check, so the body of a failed reply shows up in the log as well.
  eng::Log::Info("Build logs: " + request->Body());
  LogResponse response;
  if (!SuccessRequest(*request, response)) {
    Call(onFailure);
    co_return;
  }
  if (onSuccess) onSuccess(response);
}

void UserLogController::GetSummarise(std::function<void(const SummariseResponse&)> onSuccess, Callback onFailure,
                                     int days) {
  NetworkResponseQueue::AddToQueue(GetSummariseProcess(std::move(onSuccess), onFailure, days), onFailure);
}

eng::Task UserLogController::GetSummariseProcess(std::function<void(const SummariseResponse&)> onSuccess,
                                                 Callback onFailure, int days) {
  SummariseRequest body{Token(), days};
  Reply<SummariseResponse> reply;
  co_await Post(ServerPath() + "/user/summarize", std::move(body), reply);
  if (reply.verdict == Verdict::Success) {
    // Stored before the callback, which gets a reference to the stored summary; the next
    // successful load overwrites it.
    UserSummarise = std::move(reply.response);
    if (onSuccess) onSuccess(UserSummarise);
  } else if (reply.verdict == Verdict::Failed) {
    Call(onFailure);
  }
}
