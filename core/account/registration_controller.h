/*
 * Declares a static sign-up call whose latest good reply stays readable in RegistrationResponse
 * and is announced by an event. The nested structs mirror the JSON bodies, and each names its
 * fields again in TARVOSA_RECORD.
 */
#pragma once
// Sign-up: creates the device account on the server.
#include <cstdint>
#include <string>

#include "core/account/login_controller.h"
#include "core/net/single_flight.h"
#include "core/ui/window_action.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/json/record.h"

class RegistrationController {
 public:
  struct Request {
    std::string login;
    std::string password;
    std::string name;
    TARVOSA_RECORD(login, password, name)
  };

  struct Response {
    struct Data {
      // Shares the login reply's type, so a change to that struct also changes what is read here.
      LoginController::Response::Data::Dwellers dwellers;
      int64_t balance = 0;
      int level = 0;
      int64_t experience = 0;
      float rating = 0;
      std::string _id;
      std::string login;
      std::string name;
      std::string regionId;
      std::string cityId;
      std::string token;
      TARVOSA_RECORD(dwellers, balance, level, experience, rating, _id, login, name, regionId, cityId, token)
    };
    std::string status;
    Data data;
    int64_t timestamp = 0;
    TARVOSA_RECORD(status, data, timestamp)
  };

  // Holds default values until a sign-up succeeds; a failed one leaves the earlier content in
  // place.
  static Response RegistrationResponse;
  // Carries no data; listeners read RegistrationResponse.
  static eng::Event<> OnRegistrationResponseGetted;

  static std::string Path();

  // Single-flight; always the device account, whatever the "FaceBook" preference says.
  static void Registration(Callback onSuccess, Callback onFailure);

 private:
  static eng::Task RegistrationProcess(SingleFlight::Guard guard, Callback onSuccess, Callback onFailure);

  static SingleFlight _registrationProcess;
};
