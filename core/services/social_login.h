#pragma once
// The social-login service as the sign-in uses it: whether a user is signed in, a sign-in with read
// permissions that calls back when it ends, and the signed-in user's id. The client has no social platform
// of its own; the stand-in installed by default is ready at once, never has a user and reports every
// sign-in as not done.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SocialLogin {
 public:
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
  };

  static Service& Current();
  // Installs a service (none: back to the stand-in); returns the previous one.
  static std::unique_ptr<Service> Install(std::unique_ptr<Service> service);
};
