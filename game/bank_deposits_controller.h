#pragma once
// Bank deposits: the deposit types the server offers, opening a deposit and collecting a finished one, and
// the questions on the deposits of the player profile.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/account/login_controller.h"
#include "core/net/request_controller.h"
#include "core/ui/window_action.h"
#include "engine/core/task.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class BankDepositsController : public RequestController {
 public:
  using Deposit = LoginController::Response::Data::Deposit;

  struct DepositType {
    std::string _id;
    int64_t term = 0;
    int64_t minAmount = 0;
    int64_t maxAmount = 0;
    int interest = 0;  // percent over the term
    TARVOSA_RECORD(_id, term, minAmount, maxAmount, interest)
  };
  struct DepositTypesListResponse {
    struct Data {
      std::vector<DepositType> depositTypes;
      TARVOSA_RECORD(depositTypes)
    };
    Data data;
    TARVOSA_RECORD(data)
  };
  struct DepositCreateRequest {
    eng::json::NullableString token;
    int64_t amount = 0;
    std::string depositTypeId;
    TARVOSA_RECORD(token, amount, depositTypeId)
  };

  using ProfileCallback = std::function<void(const LoginController::Response&)>;

  // Queued request of "/depositType/list"; the reply text is logged as a debug line; nothing is stored.
  static void GetDepositTypesList(std::function<void(const DepositTypesListResponse&)> onSuccess, Callback onFailure);
  // Queued request of "/deposit/create". The reply, the whole profile, replaces the stored one, then
  // onSuccess gets it and the event "DepositCreate" is sent. The server judges the
  // amount against the type's limits and the money.
  static void DepositCreate(const std::string& depositTypeId, int64_t amount, ProfileCallback onSuccess,
                            Callback onFailure);
  // Queued request of "/deposit/" + depositId + "/apply": collects a finished deposit; as DepositCreate,
  // with the event "DepositApply".
  static void DepositApply(const std::string& depositId, ProfileCallback onSuccess, Callback onFailure);

  // With includeFinished the profile's own list (a caller that changes it changes the profile); otherwise
  // a list of copies of the deposits not yet finished, in profile order, made anew by each call and owned
  // by the caller.
  static std::shared_ptr<std::vector<Deposit>> GetCurrentDeposits(bool includeFinished);
  static bool HaveReadyDeposits();
  // The payout of the first finished deposit in profile order; -1 when there is none.
  static int64_t GetFinnisedDepositSum();

 private:
  static eng::Task GetDepositTypesListProcess(std::function<void(const DepositTypesListResponse&)> onSuccess,
                                              Callback onFailure);
  // Posts body to path; a success replaces the profile with the reply, restarts the server-clock estimate
  // from its timestamp and raises the change events of what it changed (the money counter and the bank
  // marker follow at once), then calls onSuccess and sends eventName.
  template <class Body>
  static eng::Task ProfileCallProcess(std::string path, Body body, std::string eventName, ProfileCallback onSuccess,
                                      Callback onFailure);
};
