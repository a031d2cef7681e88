#pragma once
// The social-login service as the sign-in and the menu use it: whether a user is signed in, a sign-in with
// read permissions that calls back when it ends, the signed-in user's id, a token that proves the sign-in to
// the game server, and profile queries. The client has no social platform of its own; the stand-in installed
// by default is ready at once and signs in the user named by the setting "social.user" (display name
// "social.name"), or nobody when it is unset; its tokens are HMAC-SHA256 of "LocalSocial|" and the user id
// under the key in the file named by "social.key_file" (or the setting "social.key"), the key the game
// server is given too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SocialLogin {
 public:
  static constexpr const char* kServiceName = "LocalSocial";

  class Service {
   public:
    virtual ~Service() = default;
    virtual bool IsLoggedIn() const = 0;
    // Calls back on the main thread with whether a user is signed in afterwards.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(bool)> onDone) = 0;
    virtual std::string UserId() const = 0;
    virtual bool IsInitialized() const = 0;
    // Calls back on the main thread once the service is ready.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // The signed-in user's proof for the game server; empty while nobody is signed in.
    virtual std::string Token() const { return {}; }
    // Asks for the signed-in user's profile ("me?fields=name"); calls back with the answer as JSON text,
    // empty when there is none.
    virtual void Query(const std::string& query, std::function<void(const std::string&)> onDone) {
      (void)query;
      if (onDone) onDone({});
    }
  };

  static Service& Current();
  // Installs a service (none: back to the stand-in); returns the previous one.
  static std::unique_ptr<Service> Install(std::unique_ptr<Service> service);
  // What the stand-in signs for a user id.
  static std::string SignedText(const std::string& userId) { return std::string(kServiceName) + "|" + userId; }
};
