#pragma once
// Shared helpers of the server controllers: the API address, the sign-in token, the reply judge and one
// POST exchange that the calls' frame tasks await.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/account/network_controller.h"
#include "core/net/request_transport.h"
#include "core/net/status.h"
#include "engine/core/task.h"
#include "engine/json/json_read.h"
#include "engine/json/nullable_string.h"
#include "engine/json/record.h"

class RequestController {
 public:
  // Body of the calls that send nothing but the token.
  struct TokenRequest {
    eng::json::NullableString token;
    TARVOSA_RECORD(token)
  };

  // How a reply was judged, in the judge's order.
  enum class Verdict {
    NoConnection,  // no HTTP response: the no-internet dialog was shown
    BadServer,     // not a status record: the bad-server dialog was shown
    Failed,        // status "error" (logged): the call's onFailure runs
    Success,       // a field of the wrong shape keeps its default and is logged with its path
  };

  template <class T>
  struct Reply {
    Verdict verdict = Verdict::NoConnection;
    T response{};
  };

  // The API base address without a trailing slash.
  static std::string ServerPath();
  // The stored sign-in token; unset before the first sign-in.
  static eng::json::NullableString Token();

  // Judges a finished request. response holds the reply read as T on Success, the empty record otherwise.
  // A record that names its identity (MissingIdentity(): the first identifying key it lacks, or "") and
  // lacks it is unreadable: the bad-server case, so nothing of it is stored. So is a record that names
  // fields it cannot do without (RequiredFields(): paths such as "data.version") when one of them, or an
  // object around it, has another shape; such a field may be missing.
  template <eng::json::Record T>
  static Verdict Judge(const ServerRequest& request, T& response) {
    return Judge(request, response, ExpectedRefusal{});
  }
  // A refusal that is an answer of the call, not a fault: one whose error starts with text, sent without an
  // HTTP server error, is Failed and logged as information. Other refusals are Failed and logged as errors,
  // or with Others::BadReply the bad-server case.
  struct ExpectedRefusal {
    enum class Others { Fail, BadReply };
    std::string_view text;
    Others others = Others::Fail;
  };
  template <eng::json::Record T>
  static Verdict Judge(const ServerRequest& request, T& response, ExpectedRefusal expected) {
    response = T{};
    if (!HasResponse(request)) return Verdict::NoConnection;
    const eng::json::ParsedText body(request.Body());
    Verdict verdict = JudgeStatus(request, body, expected);
    if (verdict != Verdict::Success) return verdict;
    eng::json::ReadResult read = body.Read(response);
    if constexpr (requires { T::RequiredFields(); }) {
      if (std::string problem = UnreadableField(read.problems, T::RequiredFields()); !problem.empty()) {
        response = T{};
        return BadServer(request, problem);
      }
    }
    if (!read.clean) LogOddFields(request, read.problems);
    if constexpr (requires { response.MissingIdentity(); }) {
      if (std::string missing = response.MissingIdentity(); !missing.empty()) {
        response = T{};
        return BadServer(request, "no " + missing);
      }
    }
    return Verdict::Success;
  }

  // The judge as a yes or no.
  template <eng::json::Record T>
  static bool SuccessRequest(const ServerRequest& request, T& response) {
    return Judge(request, response) == Verdict::Success;
  }
  static bool SuccessRequest(const ServerRequest& request);

  // POSTs body to url, waits frame by frame for the reply and judges it into reply. Pass the body as a named
  // record: g++ 12 destroys temporaries of a co_await expression (a braced argument, a capturing waiter) twice.
  template <class Body, eng::json::Record T>
  static eng::Task Post(std::string url, Body body, Reply<T>& reply) {
    std::unique_ptr<ServerRequest> request;
    co_await Exchange(std::move(url), std::move(body), request);
    reply.verdict = Judge(*request, reply.response);
  }

  // POSTs body to url and waits until request is done, for calls that read the reply text themselves: it goes
  // on as the reply is handed to the main thread, or at a frame's check.
  template <class Body>
  static eng::Task Exchange(std::string url, Body body, std::unique_ptr<ServerRequest>& request) {
    request = NetworkController::GetPostRequest(url, body);
    request->Send();
    eng::WaitUntilHandedOver done([&request] { return request->isDone(); });
    co_await done;
  }

 protected:
  // Step 1 of the judge: a transport failure shows the no-internet dialog.
  static bool HasResponse(const ServerRequest& request);
  // Steps 2 and 3 of the judge on the reply parsed once: unreadable reply, status "error".
  static Verdict JudgeStatus(const ServerRequest& request, const eng::json::ParsedText& body,
                             ExpectedRefusal expected);
  static void LogOddFields(const ServerRequest& request, const std::vector<std::string>& problems);
  // The first problem at one of fields or at an object around it; "" when there is none.
  static std::string UnreadableField(const std::vector<std::string>& problems,
                                     const std::vector<std::string_view>& fields);
  // Logs the call's path, its HTTP status and why, and shows the bad-server dialog.
  static Verdict BadServer(const ServerRequest& request, const std::string& why);
};
