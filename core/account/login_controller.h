#pragma once
// The signed-in player's profile for the whole process: sign-in with the device or social account, the
// profile record with its change events, the merge of pushed profiles, the server-clock estimate, and the
// calls that change the profile.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/net/request_controller.h"
#include "core/net/single_flight.h"
#include "core/net/status.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/raw_value.h"
#include "engine/json/record.h"

class LoginController {
 public:
  // Sign-in request body.
  struct Request {
    std::string login;
    std::string password;
    eng::json::NullableString ptoken;
    bool loginRewardAdmin = false;
    // The social service's proof of a social sign-in; null for the device account.
    eng::json::NullableString socialToken;
    TARVOSA_RECORD(login, password, ptoken, loginRewardAdmin, socialToken)
  };

  // The profile reply, kept in LoginResponse.
  struct Response {
    struct Data {
      struct Dwellers {
        struct Roles {
          int trainees = 0;
          int employee = 0;
          int staff = 0;
          TARVOSA_RECORD(trainees, employee, staff)
        };
        struct Bus {
          int64_t time = 0;
          int count = 0;
          TARVOSA_RECORD(time, count)
        };
        Roles roles;
        int count = 0;
        int64_t balance = 0;
        std::vector<Bus> buses;
        TARVOSA_RECORD(roles, count, balance, buses)
      };
      struct Assets {
        bool fencingColor = false;
        bool dwellersColor = false;
        bool operator==(const Assets&) const = default;
        TARVOSA_RECORD(fencingColor, dwellersColor)
      };
      struct Socials {
        std::string name;
        std::string login;
        int64_t timestamp = 0;
        TARVOSA_RECORD(name, login, timestamp)
      };
      struct Signins {
        int count = 0;
        int64_t last = 0;
        int64_t prev = 0;
        TARVOSA_RECORD(count, last, prev)
      };
      struct Reward {
        struct Data {
          int days = 0;
          TARVOSA_RECORD(days)
        };
        Data data;
        int64_t amount = 0;
        std::string _id;
        std::string name;
        int64_t timestamp = 0;
        TARVOSA_RECORD(data, amount, _id, name, timestamp)
      };
      struct Build {
        std::string _id;
        std::string typeId;
        int count = 0;
        std::string id;
        TARVOSA_RECORD(_id, typeId, count, id)
      };
      struct Deposit {
        std::string _id;
        int64_t term = 0;
        int interest = 0;  // percent
        int64_t amount = 0;
        int64_t timestamp = 0;
        int64_t finish = 0;  // server time from which it may be collected
        bool finished = false;
        // finish lies before the estimated server time and the deposit is not yet finished.
        bool CanFinnish() const;
        // amount * (1 + interest / 100), rounded half to even (exact: 50 at 5 percent pays 52).
        int64_t GetResultAmount() const;
        bool operator==(const Deposit&) const = default;
        TARVOSA_RECORD(_id, term, interest, amount, timestamp, finish, finished)
      };
      struct Billboard {
        std::string _id;
        std::string typeId;
        int count = 0;
        int64_t timestamp = 0;
        TARVOSA_RECORD(_id, typeId, count, timestamp)
      };

      Dwellers dwellers;
      int64_t balance = 0;
      int level = 0;
      int64_t experience = 0;
      float rating = 0;
      int logo = 0;
      Assets assets;
      std::string _id;
      std::string login;
      std::string name;
      std::string regionId;
      std::string cityId;
      std::string token;
      std::vector<eng::json::RawValue> guide;  // tutorial progress records, kept as the server sent them
      bool isBankrupt = false;
      std::vector<Socials> socials;
      Signins signins;
      std::vector<Reward> rewards;
      std::vector<Build> builds;
      std::optional<std::vector<Deposit>> deposits;
      std::vector<Billboard> billboards;
      TARVOSA_RECORD(dwellers, balance, level, experience, rating, logo, assets, _id, login, name, regionId, cityId,
                     token, guide, isBankrupt, socials, signins, rewards, builds, deposits, billboards)
    };

    std::string status;
    Data data;
    int64_t timestamp = 0;
    // A profile without its id is no profile: the reply is unreadable.
    std::string MissingIdentity() const { return data._id.empty() ? "data._id" : ""; }
    TARVOSA_RECORD(status, data, timestamp)
  };
  // The sign-in reply: a profile that also carries the sign-in token.
  struct SignInResponse : Response {
    std::string MissingIdentity() const {
      std::string missing = Response::MissingIdentity();
      return !missing.empty() || !data.token.empty() ? missing : "data.token";
    }
  };

  struct ChangeNameRequest {
    eng::json::NullableString token;
    std::string name;
    TARVOSA_RECORD(token, name)
  };
  struct ChangeAvatarRequest {
    eng::json::NullableString token;
    int logo = 0;
    TARVOSA_RECORD(token, logo)
  };
  struct AddSocialRequest {
    struct Social {
      eng::json::NullableString name;
      eng::json::NullableString login;
      eng::json::NullableString password;
      bool _delete = false;
      template <class Visitor>
      void VisitFields(Visitor&& visit) {
        visit("name", name);
        visit("login", login);
        visit("password", password);
        visit("delete", _delete);
      }
      template <class Visitor>
      void VisitFields(Visitor&& visit) const {
        visit("name", name);
        visit("login", login);
        visit("password", password);
        visit("delete", _delete);
      }
    };
    eng::json::NullableString token;
    Social social;
    // The social service's proof that its user is signed in here.
    eng::json::NullableString socialToken;
    TARVOSA_RECORD(token, social, socialToken)
  };
  struct ChangeGuideRequest {
    eng::json::NullableString token;
    std::vector<eng::json::RawValue> guide;
    TARVOSA_RECORD(token, guide)
  };
  struct ClaimRewardRequest {
    eng::json::NullableString token;
    std::string rewardId;
    TARVOSA_RECORD(token, rewardId)
  };
  struct AddBalanceRequest {
    eng::json::NullableString token;
    std::string userId;
    int64_t amount = 0;
    TARVOSA_RECORD(token, userId, amount)
  };
  struct RefreshRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };
  struct ResetRequest {
    eng::json::NullableString token;
    bool full = false;
    TARVOSA_RECORD(token, full)
  };

  using SomethingChangedEvent = eng::Event<const Response&, const Response&>;

  static Response LoginResponse;

  static eng::Event<> OnMoneyChanged;
  static eng::Event<> OnDwellersChanged;
  static eng::Event<> OnRatingChanged;
  static eng::Event<> OnNameChanged;
  static eng::Event<> OnAvatarChanged;
  static eng::Event<> OnExperienceChanged;
  static eng::Event<> OnLevelChanged;
  static eng::Event<> OnAssetsChanged;
  static eng::Event<> OnBuildsChanged;
  static eng::Event<> OnRewardsChanged;
  static eng::Event<> OnDepositsChanged;
  static SomethingChangedEvent OnSomethingChanged;
  static eng::Event<> OnLoginResponseGetted;

  static constexpr int _minNameLength = 3;
  // Characters of UTF-8 text: every byte but the continuation bytes starts one.
  static size_t CharacterCount(const std::string& text);

  static std::string Path();
  static std::string EditPath();
  static std::string ClaimRewardPath();
  static std::string AddBalancePath();
  static std::string ResetPath();

  // The device account: the device id, "1990" and the preference "PlayerAdd"; the password is the login
  // followed by the suffix of the setting "account.password_suffix".
  static std::string DeviceLogin();
  static std::string DevicePassword();

  // Signs in; a running sign-in is stopped first and its callbacks are never called. onFailure runs only
  // when the server refuses an unknown login; any other refusal is a bad server reply.
  static void Login(Callback onSuccess, Callback onFailure);

  static void ChangeName(std::string newName, Callback onSuccess, Callback onFailed);
  static void ChangeAvatar(int avatarIndex, Callback onSuccess, Callback onFailed);
  // Sends the social service's token of its signed-in user with the record.
  static void AddSocials(AddSocialRequest::Social socials, Callback onSuccess, Callback onFailure);
  // Reloads the profile from the server (an edit that changes nothing) and raises what changed.
  static void RefreshProfile(Callback onSuccess, Callback onFailure);
  // onUnanswered runs when the request ends without a readable reply (its dialog is shown).
  static void ChangeGuide(std::vector<eng::json::RawValue> guide, Callback onSuccess, Callback onFailure,
                          Callback onUnanswered = {});
  static void ClaimReward(std::string rewardId, Callback onSuccess, Callback onFailure);
  static void AddBalance(int64_t balance, Callback onSuccess, Callback onFailure);
  static void Reset(bool full, Callback onSuccess, Callback onFailure);

  static std::string GetUserId();
  static int64_t GetMoney();
  // The last profile reply's timestamp plus the unscaled seconds since it was stored.
  static int64_t GetServerEstimatedTime();
  static double GetServerEstimatedTimeDouble();
  // The last level or experience change seen by the merge lies at most time game seconds back.
  static bool SomethingChangedInTime(float time);
  // Experience threshold of the next level; 100000000 beyond the level table.
  static int64_t GetMaxExpirience();
  // Merges a pushed profile, keeping the stored token, bankruptcy flag, login and linked socials (the user
  // channel carries neither of the last two), and raises the change events.
  static void SetLoginResponseDataTokenProtect(const Response::Data& data);
  // Stores a reply that carries the whole profile and restarts the server-clock estimate from it.
  static void SetLoginResponse(Response response);
  // The same, then raises the change events of what the reply changed, as the merge does.
  static void SetLoginResponseRaisingChanges(Response response);

 private:
  static eng::Task LoginProcess(Callback onSuccess, Callback onFailure);
  static eng::Task ChangeNameProcess(SingleFlight::Guard guard, std::string name, Callback onSuccess,
                                     Callback onFailed);
  static eng::Task ChangeAvatarProcess(SingleFlight::Guard guard, int avatarIndex, Callback onSuccess,
                                       Callback onFailed);
  static eng::Task AddSocialProcess(SingleFlight::Guard guard, AddSocialRequest::Social socials, Callback onSuccess,
                                    Callback onFailure);
  static eng::Task ChangeGuideProcess(std::vector<eng::json::RawValue> guide, Callback onSuccess, Callback onFailure,
                                      Callback onUnanswered);
  static eng::Task ClaimRewardProcess(std::string rewardId, Callback onSuccess, Callback onFailure);
  static eng::Task AddBalanceProcess(int64_t balance, Callback onSuccess, Callback onFailure);
  static eng::Task RefreshProfileProcess(Callback onSuccess, Callback onFailure);
  static eng::Task ResetProcess(SingleFlight::Guard guard, bool full, Callback onSuccess, Callback onFailure);
  static void RaiseSignInEvents();
  // Raises the change event of every part of the stored profile that differs from old.
  static void RaiseChangeEvents(const Response& old);

  static eng::TaskHandle _loginProcess;
  static SingleFlight _changeNameProcess;
  static SingleFlight _changeAvatarProcess;
  static SingleFlight _addSocialProcess;
  static SingleFlight _resetProcess;
  static double _lastServerSyncLocalTime;
  static float _lastChangeTime;
};
