#include "core/services/social_login.h"

namespace {
class NoSocialLogin : public SocialLogin::Service {
 public:
  bool IsLoggedIn() const override { return false; }
  void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(bool)> onDone) override {
    if (onDone) onDone(false);
  }
  std::string UserId() const override { return {}; }
  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitComplete) override {
    _initialized = true;
    if (onInitComplete) onInitComplete();
  }

 private:
  bool _initialized = false;
};

std::unique_ptr<SocialLogin::Service>& Installed() {
  static std::unique_ptr<SocialLogin::Service> service;
  return service;
}
}  // namespace

SocialLogin::Service& SocialLogin::Current() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<NoSocialLogin>();
  return *installed;
}

std::unique_ptr<SocialLogin::Service> SocialLogin::Install(std::unique_ptr<Service> service) {
  auto previous = std::move(Installed());
  Installed() = std::move(service);
  return previous;
}
