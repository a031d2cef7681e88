#include "game/build_controller.h"

#include <memory>

#include "core/account/network_controller.h"
#include "core/net/request_controller.h"
#include "core/net/status.h"
#include "engine/core/log.h"
#include "game/url_path.h"

std::string BuildController::DestroyPath(const std::string& buildId) {
  return RequestController::ServerPath() + "/build/" + UrlPath::Segment(buildId) + "/destroy";
}

std::string BuildController::CancelPath(const std::string& buildInstanceId) {
  return RequestController::ServerPath() + "/build/" + UrlPath::Segment(buildInstanceId) + "/cancel";
}

void BuildController::DestroyBuildMomentum(const std::string& buildId, Callback onSuccess, Callback onFailure) {
  DestroyRequest request{RequestController::Token(), true};
  NetworkController::StartProcess(DestroyBuildProcess(buildId, std::move(request), std::move(onSuccess), std::move(onFailure)));
}

eng::Task BuildController::DestroyBuildProcess(std::string buildId, DestroyRequest request, Callback onSuccess,
                                               Callback onFailure) {
  const std::string path = DestroyPath(buildId);
  eng::Log::Warning(path);
  std::unique_ptr<ServerRequest> sent = NetworkController::GetPostRequest(path, request);
  sent->Send();
  eng::WaitUntil done([&sent] { return sent->isDone(); });
  co_await done;
  eng::Log::Warning(sent->Error());
  eng::Log::Warning(sent->Body());
  Status::SimpleStatus status;
  const RequestController::Verdict verdict = RequestController::Judge(*sent, status);
  if (verdict == RequestController::Verdict::Success) {
    OnBuildDestroyResponseGetted.Raise();
    Call(onSuccess);
  } else if (verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}

void BuildController::CancelBuildingMomentum(const std::string& buildInstanceId, Callback onSuccess, Callback onFailure) {
  NetworkController::StartProcess(CancelBuildingProcess(buildInstanceId, std::move(onSuccess), std::move(onFailure)));
}

eng::Task BuildController::CancelBuildingProcess(std::string buildInstanceId, Callback onSuccess, Callback onFailure) {
  CancelBuildingRequest request{RequestController::Token()};
  std::unique_ptr<ServerRequest> sent = NetworkController::GetPostRequest(CancelPath(buildInstanceId), request);
  sent->Send();
  eng::WaitUntil done([&sent] { return sent->isDone(); });
  co_await done;
  eng::Log::Info("After cancel: " + sent->Error());
  eng::Log::Info("After cancel: " + sent->Body());
  Status::SimpleStatus status;
  const RequestController::Verdict verdict = RequestController::Judge(*sent, status);
  if (verdict == RequestController::Verdict::Success) {
    Call(onSuccess);
  } else if (verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}
