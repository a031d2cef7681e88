/*
 * Polls the region's buildings and stores their compact records in a static map. Start waits for
 * the initialisation, fetches the region's building list and starts one chain per building that
 * has no record yet. Each link of a chain waits, asks the server, stores the answer and starts the
 * next link as a new coroutine. The one-shot fetch shares the path and the judge with the polls
 * but hands its record to a callback and leaves the map alone.
 */
#include "core/net/web_controller.h"

#include <algorithm>
#include <memory>

#include "core/account/login_controller.h"
#include "core/account/network_controller.h"
#include "core/net/network_response_queue.h"
#include "core/net/request_controller.h"
#include "core/net/url_path.h"

eng::Handle<WebController> WebController::Instance;
std::map<std::string, std::optional<BuildMiniInfo>> WebController::BuildMiniInfos;

namespace {
std::optional<std::string> BuildPath(const std::string& buildId) {
  std::optional<std::string> segment = UrlPath::Segment(buildId);
  if (!segment) return std::nullopt;
  return RequestController::ServerPath() + "/build/" + *segment + "/infoMini";
}
}  // namespace

void WebController::OnEnable() { Instance = this; }

void WebController::OnDisable() {
  // Another component may have taken Instance over in its OnEnable; only the own entry is cleared.
  if (Instance == this) Instance = nullptr;
  StopAllCoroutines();
}

void WebController::Start() { StartCoroutine(StartProcess()); }

eng::Task WebController::StartProcess() {
  eng::WaitUntil initDone([] { return NetworkController::IsAlreadyInit(); });
  co_await initDone;
  co_await GetRegionInfoProcess();
}

eng::Task WebController::GetRegionInfoProcess() {
  std::optional<std::string> region = UrlPath::Segment(LoginController::LoginResponse.data.regionId);
  if (!region) co_return;
  RequestController::Reply<DirtyRegionMiniInfo> reply;
  RegionMiniInfoRequest request{RequestController::Token()};
  std::string path = RequestController::ServerPath() + "/region/" + *region + "/infoMini";
  co_await RequestController::Post(path, std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) CheckRegionInfo(reply.response);
}

void WebController::CheckRegionInfo(const DirtyRegionMiniInfo& info) {
  // A building whose polls all failed has no record and is polled again by the next component.
  for (const RegionMiniInfo& player : info.data)
    for (const std::string& buildId : player.builds) {
      auto held = BuildMiniInfos.find(buildId);
      if (held != BuildMiniInfos.end() && held->second) continue;
      // One chain per building, even when the region lists it twice.
      if (_polled.insert(buildId).second) StartBuildPoll(buildId, 0);
    }
}

void WebController::StartBuildPoll(const std::string& buildId, float waitSeconds) {
  // The coroutine takes the id by value, so the next link keeps its own copy after the calling
  // link's frame, to which this reference may point, is gone.
  StartCoroutine(GetBuildInfoProcess(buildId, waitSeconds));
}

// With t = 1000, an event due at 1012 gives 12 seconds, one due at 1045 leaves the longest wait of
// 30, and one overdue since 990 gives -10, which is raised to 1.
float WebController::NextWait(const BuildMiniInfo& info, int64_t t) {
  float wait = kLongestWait;
  auto shorten = [&wait, t](int64_t due) {
    // A negative due time, the records' default of -1, means no event. The difference is taken in
    // 64-bit integers before the cast, because a float cannot hold large timestamps to the second.
    if (due >= 0) wait = std::min(wait, static_cast<float>(due - t));
  };
  shorten(info.buildDestroy);
  shorten(info.buildDone);
  for (const auto& perk : info.perks.pos) shorten(perk.prodDone);
  for (const auto& perk : info.perks.neg) shorten(perk.prodDone);
  return std::max(wait, kShortestWait);
}

eng::Task WebController::GetBuildInfoProcess(std::string buildId, float waitSeconds) {
  if (waitSeconds > 0) {
    eng::WaitForSeconds wait(waitSeconds);
    co_await wait;
  } else {
    // The first link of a chain has no wait but still gives up one frame before it sends.
    co_await eng::NextFrame();
  }
  std::optional<std::string> path = BuildPath(buildId);
  if (!path) co_return;
  // Straight to the server: the player's own calls in the request queue never wait behind polls. A removed
  // building is polled until the server no longer knows it: that refusal ends its chain quietly.
  BuildMiniInfoRequest request{RequestController::Token()};
  std::unique_ptr<ServerRequest> answer;
  co_await RequestController::Exchange(*path, std::move(request), answer);
  DirtyBuildMiniInfo reply;
  // Any verdict but Success returns before the next link is started, so the chain ends here.
  if (RequestController::Judge(*answer, reply, {"Unknown build"}) != RequestController::Verdict::Success) co_return;
  BuildMiniInfos[buildId] = reply.data;
  // The reply's own timestamp is the reference time, so the device clock has no part in the wait.
  StartBuildPoll(buildId, NextWait(reply.data, reply.timestamp));
}

void WebController::GetBuildInfo(const std::string& buildId, std::function<void(const BuildMiniInfo*)> onDone) {
  NetworkResponseQueue::AddToQueue(GetBuildInfoQueued(buildId, onDone), [onDone] { onDone(nullptr); });
}

// The inner fetch is silent when there is no connection or the reply is unreadable, and gets no
// failure callback here. The answered flag turns each such silence into onDone(nullptr). The
// lambda may capture locals by reference because this frame outlives the awaited fetch. The record
// pointer is valid only during the callback, since the record lives in the fetch's frame.
eng::Task WebController::GetBuildInfoQueued(std::string buildId, std::function<void(const BuildMiniInfo*)> onDone) {
  bool answered = false;
  std::function<void(const BuildMiniInfo&)> onInfo = [&answered, &onDone](const BuildMiniInfo& info) {
    answered = true;
    onDone(&info);
  };
  co_await GetBuildInfoProcess(std::move(buildId), std::move(onInfo), {});
  if (!answered) onDone(nullptr);
}

eng::Task WebController::GetBuildInfoProcess(std::string buildId, std::function<void(const BuildMiniInfo&)> onSuccess,
                                             std::function<void(const Status::ErrorStatus&)> onFailure) {
  std::optional<std::string> path = BuildPath(buildId);
  if (!path) {
    // An id that cannot form a path is reported in the shape of a server error, without sending a
    // request.
    if (onFailure) onFailure(Status::ErrorStatus{"error", "bad building id", 0});
    co_return;
  }
  BuildMiniInfoRequest body{RequestController::Token()};
  std::unique_ptr<ServerRequest> request = NetworkController::GetPostRequest(*path, body);
  request->Send();
  eng::WaitUntil done([&request] { return request->isDone(); });
  co_await done;
  DirtyBuildMiniInfo reply;
  RequestController::Verdict verdict = RequestController::Judge(*request, reply);
  if (verdict == RequestController::Verdict::Success) {
    if (onSuccess) onSuccess(reply.data);
  } else if (verdict == RequestController::Verdict::Failed && onFailure) {
    Status::ErrorStatus error;
    // The judge returns only a verdict, so the error text is read from the body a second time.
    eng::json::Read(request->Body(), error);
    onFailure(error);
  }
}
