/*
 * Looks players up in a process-wide map first and sends misses through the request queue, which
 * limits how many fetches run together. A fetched reply is written to the map before its caller
 * hears of it. Misses are not merged, so two lookups of one absent player queue two fetches.
 */
#include "core/account/user_info_controller.h"

#include "core/net/network_response_queue.h"
#include "core/net/request_controller.h"

std::map<std::string, UserInfoController::Response> UserInfoController::_cashedUsersInfo;

std::string UserInfoController::Path() { return RequestController::ServerPath() + "/user/info"; }

void UserInfoController::GetUserInfo(const std::string& userId, OnInfo onSuccess, Callback onFailure) {
  // onFailure is copied into the task and also given to the queue, because a refused task is
  // dropped without running its own copy.
  NetworkResponseQueue::AddToQueue(GetUserInfoProcess(userId, std::move(onSuccess), onFailure), onFailure);
}

bool UserInfoController::TryToGetUserInfoCashed(const std::string& userId, Response& result, bool updateIfFail) {
  if (auto entry = _cashedUsersInfo.find(userId); entry != _cashedUsersInfo.end()) {
    result = entry->second;
    return true;
  }
  // This call still reports a miss; the fetch only fills the cache for a later lookup.
  if (updateIfFail) GetUserInfo(userId, {}, {});
  return false;
}

bool UserInfoController::TryToGetUserInfoCashed(const std::string& userId, OnInfo onSuccess, Callback onFailure) {
  if (auto entry = _cashedUsersInfo.find(userId); entry != _cashedUsersInfo.end()) {
    if (onSuccess) onSuccess(entry->second);
  } else {
    GetUserInfo(userId, std::move(onSuccess), std::move(onFailure));
  }
  return false;
}

// userId is taken by value because the task can wait in the queue long after the caller's string
// is gone.
eng::Task UserInfoController::GetUserInfoProcess(std::string userId, OnInfo onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  Request request{RequestController::Token(), userId};
  co_await RequestController::Post(Path(), std::move(request), reply);
  if (reply.verdict == RequestController::Verdict::Success) {
    // The callback gets a reference to the map entry itself, which a later fetch of the same
    // player overwrites.
    const Response& stored = _cashedUsersInfo[userId] = std::move(reply.response);
    if (onSuccess) onSuccess(stored);
  } else if (reply.verdict == RequestController::Verdict::Failed) {
    Call(onFailure);
  }
}
