/*
 * Signs the device or its social account in, keeps the resulting profile in one static response
 * and sends the edits to that profile. Requests run as tasks; a reply that carries a profile
 * replaces the stored one before callbacks or events run, so listeners read the new values from
 * LoginResponse. The server clock is estimated from the stored timestamp and the local time of
 * storing, which is why whole responses go in through SetLoginResponse. Name, avatar, social and
 * reset calls are limited to one at a time, while a new sign-in stops the one before it.
 */
#include "core/account/login_controller.h"

#include <cmath>
#include <memory>

#include "core/account/main_tutorial_controller.h"
#include "core/account/network_controller.h"
#include "core/account/settings_controller.h"
#include "core/net/network_response_queue.h"
#include "core/services/analytics_manager.h"
#include "core/services/push_manager.h"
#include "core/services/social_login.h"
#include "core/services/system_info.h"
#include "core/util/debug_c.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/prefs/player_prefs.h"

using Verdict = RequestController::Verdict;

// Shared by the getters, the clock estimate and the change events. A reply replaces it whole, so
// don't hold pointers into its strings or lists across a request.
LoginController::Response LoginController::LoginResponse;
eng::Event<> LoginController::OnMoneyChanged;
eng::Event<> LoginController::OnDwellersChanged;
eng::Event<> LoginController::OnRatingChanged;
eng::Event<> LoginController::OnNameChanged;
eng::Event<> LoginController::OnAvatarChanged;
eng::Event<> LoginController::OnExperienceChanged;
eng::Event<> LoginController::OnLevelChanged;
eng::Event<> LoginController::OnAssetsChanged;
eng::Event<> LoginController::OnBuildsChanged;
eng::Event<> LoginController::OnRewardsChanged;
eng::Event<> LoginController::OnDepositsChanged;
LoginController::SomethingChangedEvent LoginController::OnSomethingChanged;
eng::Event<> LoginController::OnLoginResponseGetted;

eng::TaskHandle LoginController::_loginProcess;
// The guard from Enter travels as a parameter of the task, so it lives in the coroutine frame and
// is released on an early return as well as at the end.
SingleFlight LoginController::_changeNameProcess;
SingleFlight LoginController::_changeAvatarProcess;
SingleFlight LoginController::_addSocialProcess;
SingleFlight LoginController::_resetProcess;
// Local unscaled time at which LoginResponse was last stored whole; meaningful only together with
// that response's timestamp.
double LoginController::_lastServerSyncLocalTime = -1;
// Engine time of the last experience or level change. It starts at 0, so SomethingChangedInTime(5)
// is also true during the first five seconds of engine time.
float LoginController::_lastChangeTime = 0;

namespace {
constexpr const char* kFaceBook = "FaceBook";
constexpr const char* kUnknownLogin = "Unknown login";
// The threshold reported when the level table has no entry for the next level.
constexpr int64_t kBeyondLevelTable = 100000000;

// A social id is that account's password: debug lines show at most its last two characters.
std::string MaskedSocialId(const std::string& id) {
  // Ids under 8 characters are hidden whole, as two characters would be a large part of them;
  // "1234567890" is shown as "***90".
  constexpr size_t kShown = 2, kShortest = 8;
  return id.size() < kShortest ? std::string("***") : "***" + id.substr(id.size() - kShown);
}
}  // namespace

// The comparison is strict and in whole seconds: a deposit ending at 1000 can be finished from
// 1001 on.
bool LoginController::Response::Data::Deposit::CanFinnish() const {
  return finish < GetServerEstimatedTime() && !finished;
}

int64_t LoginController::Response::Data::Deposit::GetResultAmount() const {
  // amount * (100 + interest) / 100 in whole numbers, so that a half is a half and goes to the even neighbour.
  const __int128 scaled = static_cast<__int128>(amount) * (100 + interest);
  // 50 at 5 percent gives 5250: result 52, rest 50, and the exact half stays at the even 52. 150
  // at 5 percent gives 15750: 157 is odd, so it becomes 158. The 128-bit product keeps a large
  // amount from overflowing before the division.
  __int128 result = scaled / 100;
  // Division truncates towards zero, so the rest has the sign of the scaled amount and the
  // correction must step the same way: -15750 gives -157, then -158.
  const __int128 rest = scaled % 100;
  const __int128 twice = rest < 0 ? -2 * rest : 2 * rest;
  if (twice > 100 || (twice == 100 && result % 2 != 0)) result += rest < 0 ? -1 : 1;
  return static_cast<int64_t>(result);
}

std::string LoginController::Path() { return RequestController::ServerPath() + "/user/signin"; }
std::string LoginController::EditPath() { return RequestController::ServerPath() + "/user/edit"; }
std::string LoginController::ClaimRewardPath() { return RequestController::ServerPath() + "/user/claimreward"; }
std::string LoginController::AddBalancePath() { return RequestController::ServerPath() + "/user/topup"; }
std::string LoginController::ResetPath() { return RequestController::ServerPath() + "/user/bankrupt"; }

// The two suffixes let one device hold different accounts; with both empty the login is the bare
// device identifier.
std::string LoginController::DeviceLogin() {
  return SystemInfo::DeviceUniqueIdentifier() + NetworkController::AddName + eng::PlayerPrefs::GetString("PlayerAdd", "");
}

// Derived on each call and not stored, so changing a part of the login or the suffix setting makes
// an existing account's password differ from the one it was created with.
std::string LoginController::DevicePassword() {
  return DeviceLogin() + eng::Settings::Get("account.password_suffix", "_MockSigilKey");
}

// ---- Sign-in ----

void LoginController::Login(Callback onSuccess, Callback onFailure) {
  // The newest sign-in wins; a task stopped here no longer reaches its callbacks.
  if (_loginProcess) eng::Scheduler::Stop(_loginProcess);
  _loginProcess = NetworkController::StartProcess(LoginProcess(std::move(onSuccess), std::move(onFailure)));
}

// Chooses the credentials, sends them and judges the raw answer itself, because an unknown login
// needs its own outcome. The device credentials are the starting choice and are replaced only
// after a confirmed social sign-in.
eng::Task LoginController::LoginProcess(Callback onSuccess, Callback onFailure) {
  std::string login = DeviceLogin();
  std::string password = DevicePassword();
  eng::json::NullableString socialToken;
  if (eng::PlayerPrefs::GetInt(kFaceBook, 0) == 1) {
    bool signedIn = SocialLogin::Current().IsLoggedIn();
    if (!signedIn) {
      // Shared with the callback, which may come after this task was stopped.
      auto result = std::make_shared<std::optional<bool>>();
      SocialLogin::Current().LogInWithReadPermissions({"public_profile", "email"},
                                                      [result](bool loggedIn) { *result = loggedIn; });
      // A named waiter: g++ 12 destroys a capturing temporary of a co_await expression twice.
      eng::WaitUntil answered([result] { return result->has_value(); });
      // The callback may already have answered inside the call above; then there is nothing to
      // wait for.
      if (!result->has_value()) co_await answered;
      signedIn = **result;
    }
    if (signedIn) {
      login = password = SocialLogin::Current().UserId();
      socialToken = SocialLogin::Current().Token();
    } else {
      // The social sign-in was declined: this attempt goes on with the device credentials, and
      // later ones no longer ask.
      eng::PlayerPrefs::SetInt(kFaceBook, 0);
    }
  }

  Request request{login, password, PushManager::Token ? eng::json::NullableString(*PushManager::Token) : eng::json::NullableString(), false,
                  std::move(socialToken)};
  std::unique_ptr<ServerRequest> answer;
  co_await RequestController::Exchange(Path(), std::move(request), answer);
  // Only the refusal of an unknown login leads to a sign-up; a server fault is no missing account.
  RequestController::Reply<SignInResponse> reply;
  reply.verdict = RequestController::Judge(
      *answer, reply.response, {kUnknownLogin, RequestController::ExpectedRefusal::Others::BadReply});
  answer.reset();
  // An outage ends the task with nothing stored and neither callback called, so a caller must not
  // count on hearing back.
  if (reply.verdict == Verdict::NoConnection || reply.verdict == Verdict::BadServer) co_return;
  if (reply.verdict == Verdict::Failed) {
    // Clearing the flag makes the next sign-in use the device account instead of the refused
    // social id.
    eng::PlayerPrefs::SetInt(kFaceBook, 0);
    Call(onFailure);
  } else {
    // Must come before SetLoginResponse, which applies the unconfirmed tutorial saves to the guide
    // it stores; saves left from before the sign-in would otherwise end up in the new profile.
    MainTutorialController::ForgetUnconfirmedSaves();
    SetLoginResponse(std::move(reply.response));
    // The order is fixed: the profile is stored, its arrival announced, the caller told, and then
    // the single-value events go out.
    OnLoginResponseGetted.Raise();
    Call(onSuccess);
    RaiseSignInEvents();
  }
  NetworkController::StartTimeOnServer = LoginResponse.timestamp;
  NetworkController::StartTimeOnClient = static_cast<int64_t>(std::nearbyint(eng::Time::unscaledTimeAsDouble()));
}

// Raises without comparing, since a sign-in may bring a different account and displays need a
// first value. OnAvatarChanged and OnSomethingChanged are not part of it.
void LoginController::RaiseSignInEvents() {
  OnMoneyChanged.Raise();
  OnDwellersChanged.Raise();
  OnRatingChanged.Raise();
  OnNameChanged.Raise();
  OnExperienceChanged.Raise();
  OnLevelChanged.Raise();
  OnAssetsChanged.Raise();
  OnBuildsChanged.Raise();
  OnRewardsChanged.Raise();
  OnDepositsChanged.Raise();
}

// ---- Profile store ----

std::string LoginController::GetUserId() { return LoginResponse.data._id; }

int64_t LoginController::GetMoney() { return LoginResponse.data.balance; }

// With a timestamp of 1000 stored at local time 20, local time 25.5 gives 1005.5. Unscaled time
// keeps the estimate running when game time is slowed or paused.
double LoginController::GetServerEstimatedTimeDouble() {
  return static_cast<double>(LoginResponse.timestamp) + (eng::Time::unscaledTimeAsDouble() - _lastServerSyncLocalTime);
}

int64_t LoginController::GetServerEstimatedTime() { return static_cast<int64_t>(GetServerEstimatedTimeDouble()); }

bool LoginController::SomethingChangedInTime(float time) { return eng::Time::time() - _lastChangeTime <= time; }

// The table is keyed by the level to be reached: at level 3 the entry read is "level4". A negative
// level, one at or past the table's size, or a missing key gives kBeyondLevelTable.
int64_t LoginController::GetMaxExpirience() {
  const auto& levels = SettingsController::SettingsResponse.data.LevelSettings;
  int level = LoginResponse.data.level;
  if (level < 0 || static_cast<size_t>(level) >= levels.size()) return kBeyondLevelTable;
  auto entry = levels.find("level" + std::to_string(level + 1));
  return entry == levels.end() ? kBeyondLevelTable : entry->second.experienceThreshold;
}

// Time and response are set together, or the clock estimate would jump. The tutorial saves come
// last because they work on the guide just stored.
void LoginController::SetLoginResponse(Response response) {
  _lastServerSyncLocalTime = eng::Time::unscaledTimeAsDouble();
  LoginResponse = std::move(response);
  MainTutorialController::KeepUnconfirmedSaves(LoginResponse.data.guide);
}

// For profile data that comes without a full response: token, bankruptcy flag, login and socials
// keep their stored values. Timestamp and sync time stay untouched, so the clock estimate runs on
// undisturbed.
void LoginController::SetLoginResponseDataTokenProtect(const Response::Data& data) {
  const Response old = LoginResponse;
  LoginResponse.data = data;
  LoginResponse.data.token = old.data.token;
  LoginResponse.data.isBankrupt = old.data.isBankrupt;
  LoginResponse.data.login = old.data.login;
  LoginResponse.data.socials = old.data.socials;
  MainTutorialController::KeepUnconfirmedSaves(LoginResponse.data.guide);
  RaiseChangeEvents(old);
}

void LoginController::SetLoginResponseRaisingChanges(Response response) {
  // Copied before the store overwrites it, as the comparison needs both states.
  const Response old = LoginResponse;
  SetLoginResponse(std::move(response));
  RaiseChangeEvents(old);
}

// Call it after the new profile is stored, because the new side is read from LoginResponse. Name,
// avatar, builds and rewards have no comparison of their own here.
void LoginController::RaiseChangeEvents(const Response& old) {
  const Response::Data& now = LoginResponse.data;

  if (now.balance != old.data.balance) OnMoneyChanged.Raise();
  // Ratings are compared as rounded: 4.2 to 4.4 stays silent, while 4.4 to 4.6 reports a change
  // from 4 to 5.
  int oldRating = eng::Mathf::RoundToInt(old.data.rating);
  int newRating = eng::Mathf::RoundToInt(now.rating);
  if (oldRating != newRating) {
    AnalyticsManager::BusinessRatingChanged(oldRating, newRating);
    OnRatingChanged.Raise();
  }
  if (now.experience != old.data.experience) {
    // Set before the event, so a listener that asks SomethingChangedInTime already gets the new
    // time.
    _lastChangeTime = eng::Time::time();
    OnExperienceChanged.Raise();
  }
  if (now.level != old.data.level) {
    _lastChangeTime = eng::Time::time();
    OnLevelChanged.Raise();
    AnalyticsManager::SendSimpleEvent("NewLevelAcheved", "newLevel", now.level);
  }
  if (!(now.assets == old.data.assets)) OnAssetsChanged.Raise();
  if (now.deposits != old.data.deposits) {
    OnDepositsChanged.Raise();
    DebugC::Log("Deposits changed");
  }
  // Raised even when nothing differed; listeners get both responses and compare for themselves.
  OnSomethingChanged.Raise(old, LoginResponse);
}

// ---- Profile calls ----

size_t LoginController::CharacterCount(const std::string& text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "né", three bytes long,
  // counts as 2.
  for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
  return count;
}

void LoginController::ChangeName(std::string newName, Callback onSuccess, Callback onFailed) {
  if (_changeNameProcess.IsBusy()) {
    eng::Log::Error("Change name is already in process...");
    return;
  }
  // The default is put in before the length check, which counts characters, not bytes. A short
  // name is padded once: "A" becomes "A___".
  if (newName.empty()) newName = "New Company";
  if (CharacterCount(newName) < static_cast<size_t>(_minNameLength)) newName += "___";
  // The guard is taken here, not inside the task, so the slot is already busy when this call
  // returns.
  NetworkController::StartProcess(
      ChangeNameProcess(_changeNameProcess.Enter(), std::move(newName), std::move(onSuccess), std::move(onFailed)));
}

eng::Task LoginController::ChangeNameProcess([[maybe_unused]] SingleFlight::Guard guard, std::string name, Callback onSuccess,
                                             Callback onFailed) {
  RequestController::Reply<Response> reply;
  ChangeNameRequest request{RequestController::Token(), std::move(name)};
  co_await RequestController::Post(EditPath(), std::move(request), reply);
  // Any outcome but success reports failure, an outage included; the social, refresh and reward
  // calls stay silent on an outage.
  if (reply.verdict != Verdict::Success) {
    Call(onFailed);
    co_return;
  }
  SetLoginResponse(std::move(reply.response));
  // SetLoginResponse compares nothing, so the event must be raised by hand.
  OnNameChanged.Raise();
  AnalyticsManager::SendSimpleEvent("ChangeName", "NewName", LoginResponse.data.name);
  Call(onSuccess);
}

void LoginController::ChangeAvatar(int avatarIndex, Callback onSuccess, Callback onFailed) {
  if (_changeAvatarProcess.IsBusy()) {
    eng::Log::Error("Change avatar is already in process...");
    // A call turned away as busy still gets its failure callback.
    Call(onFailed);
    return;
  }
  NetworkController::StartProcess(
      ChangeAvatarProcess(_changeAvatarProcess.Enter(), avatarIndex, std::move(onSuccess), std::move(onFailed)));
}

eng::Task LoginController::ChangeAvatarProcess([[maybe_unused]] SingleFlight::Guard guard, int avatarIndex, Callback onSuccess,
                                               Callback onFailed) {
  RequestController::Reply<Response> reply;
  ChangeAvatarRequest request{RequestController::Token(), avatarIndex};
  co_await RequestController::Post(EditPath(), std::move(request), reply);
  if (reply.verdict != Verdict::Success) {
    Call(onFailed);
    co_return;
  }
  SetLoginResponse(std::move(reply.response));
  OnAvatarChanged.Raise();
  // Reports the logo from the server's reply, not the index that was asked for.
  AnalyticsManager::SendSimpleEvent("ChangeAvatar", "NewAvatar", std::to_string(LoginResponse.data.logo));
  Call(onSuccess);
}

void LoginController::AddSocials(AddSocialRequest::Social socials, Callback onSuccess, Callback onFailure) {
  if (_addSocialProcess.IsBusy()) {
    eng::Log::Error("Add social is already in process...");
    return;
  }
  NetworkController::StartProcess(
      AddSocialProcess(_addSocialProcess.Enter(), std::move(socials), std::move(onSuccess), std::move(onFailure)));
}

eng::Task LoginController::AddSocialProcess([[maybe_unused]] SingleFlight::Guard guard, AddSocialRequest::Social socials, Callback onSuccess,
                                            Callback onFailure) {
  // Built now because socials is moved into the request below.
  std::string description = MaskedSocialId(socials.login.Text()) + " " + socials.name.Text();
  RequestController::Reply<Response> reply;
  const std::string socialToken = SocialLogin::Current().Token();
  AddSocialRequest request{RequestController::Token(), std::move(socials),
                           socialToken.empty() ? eng::json::NullableString() : eng::json::NullableString(socialToken)};
  co_await RequestController::Post(EditPath(), std::move(request), reply);
  if (reply.verdict == Verdict::Failed) Call(onFailure);
  if (reply.verdict != Verdict::Success) co_return;
  SetLoginResponse(std::move(reply.response));
  DebugC::Log("Social added: " + description);
  Call(onSuccess);
}

// Refreshes are not limited to one at a time: if two overlap, the reply that arrives last is the
// one kept.
void LoginController::RefreshProfile(Callback onSuccess, Callback onFailure) {
  NetworkController::StartProcess(RefreshProfileProcess(std::move(onSuccess), std::move(onFailure)));
}

eng::Task LoginController::RefreshProfileProcess(Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  RefreshRequest request{RequestController::Token()};
  co_await RequestController::Post(EditPath(), std::move(request), reply);
  if (reply.verdict == Verdict::Failed) Call(onFailure);
  if (reply.verdict != Verdict::Success) co_return;
  // A refresh can change any part of the profile, so the old and new states are compared to find
  // which events to raise.
  SetLoginResponseRaisingChanges(std::move(reply.response));
  Call(onSuccess);
}

void LoginController::ChangeGuide(std::vector<eng::json::RawValue> guide, Callback onSuccess, Callback onFailure,
                                  Callback onUnanswered) {
  NetworkController::StartProcess(
      ChangeGuideProcess(std::move(guide), std::move(onSuccess), std::move(onFailure), std::move(onUnanswered)));
}

eng::Task LoginController::ChangeGuideProcess(std::vector<eng::json::RawValue> guide, Callback onSuccess,
                                              Callback onFailure, Callback onUnanswered) {
  RequestController::Reply<Response> reply;
  ChangeGuideRequest request{RequestController::Token(), std::move(guide)};
  co_await RequestController::Post(EditPath(), std::move(request), reply);
  if (reply.verdict == Verdict::Failed) Call(onFailure);
  // Separates an outage from a refusal, so the caller can treat the guide as still unsaved instead
  // of rejected.
  if (reply.verdict == Verdict::NoConnection || reply.verdict == Verdict::BadServer) Call(onUnanswered);
  if (reply.verdict != Verdict::Success) co_return;
  SetLoginResponse(std::move(reply.response));
  Call(onSuccess);
}

void LoginController::ClaimReward(std::string rewardId, Callback onSuccess, Callback onFailure) {
  NetworkController::StartProcess(ClaimRewardProcess(std::move(rewardId), std::move(onSuccess), std::move(onFailure)));
}

eng::Task LoginController::ClaimRewardProcess(std::string rewardId, Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Response> reply;
  ClaimRewardRequest request{RequestController::Token(), std::move(rewardId)};
  co_await RequestController::Post(ClaimRewardPath(), std::move(request), reply);
  if (reply.verdict == Verdict::Failed) Call(onFailure);
  if (reply.verdict != Verdict::Success) co_return;
  // No change events follow; the caller's onSuccess is the signal to read the new profile.
  SetLoginResponse(std::move(reply.response));
  Call(onSuccess);
}

void LoginController::AddBalance(int64_t balance, Callback onSuccess, Callback onFailure) {
  // Both the task and the queue need onFailure, so it is copied. Moving it into one could leave
  // the other empty, as the order in which arguments are evaluated is not fixed.
  NetworkResponseQueue::AddToQueue(AddBalanceProcess(balance, std::move(onSuccess), onFailure), onFailure);
}

// The reply is a bare status, so the stored balance stays as it was until a later profile arrives.
eng::Task LoginController::AddBalanceProcess(int64_t balance, Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Status::SimpleStatus> reply;
  AddBalanceRequest request{RequestController::Token(), GetUserId(), balance};
  co_await RequestController::Post(AddBalancePath(), std::move(request), reply);
  if (reply.verdict == Verdict::Success) Call(onSuccess);
  if (reply.verdict == Verdict::Failed) Call(onFailure);
}

void LoginController::Reset(bool full, Callback onSuccess, Callback onFailure) {
  if (_resetProcess.IsBusy()) {
    eng::Log::Error("Reset is already in process...");
    Call(onFailure);
    return;
  }
  NetworkController::StartProcess(ResetProcess(_resetProcess.Enter(), full, std::move(onSuccess), std::move(onFailure)));
}

eng::Task LoginController::ResetProcess([[maybe_unused]] SingleFlight::Guard guard, bool full, Callback onSuccess, Callback onFailure) {
  RequestController::Reply<Status::SimpleStatus> reply;
  ResetRequest request{RequestController::Token(), full};
  co_await RequestController::Post(ResetPath(), std::move(request), reply);
  if (reply.verdict == Verdict::Failed) Call(onFailure);
  if (reply.verdict != Verdict::Success) co_return;
  // The callback runs before the reload is requested, and a failed reset leaves the scene as it
  // is.
  Call(onSuccess);
  eng::Engine::ReloadScene();
}
