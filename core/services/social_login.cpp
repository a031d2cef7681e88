/*
 * Provides the social sign-in through a replaceable service, with a local one that takes its user
 * from settings. Current creates the local service on first use unless Install has put another in
 * place. Sign-in comes first: until a user id is set, Token and Query give empty results.
 */
#include "core/services/social_login.h"

#include <fstream>

#include "core/services/local_store.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/settings.h"
#include "engine/json/record.h"

namespace {
// The signing key: the file named by "social.key_file", else the setting "social.key".
std::string SocialKey() {
  std::string file = eng::Settings::Get("social.key_file", "");
  if (file.empty()) return eng::Settings::Get("social.key", "");
  std::ifstream in(file);
  std::string key;
  std::getline(in, key);
  if (key.empty()) eng::Log::Error("Social login: the key file " + file + " is missing or empty; tokens go unsigned");
  return key;
}

class LocalSocialLogin : public SocialLogin::Service {
 public:
  bool IsLoggedIn() const override { return !_userId.empty(); }
  void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(bool)> onDone) override {
    // Read at each sign-in, so an empty setting signs a previous user out. The result is fixed
    // before posting and is not affected by later changes.
    _userId = eng::Settings::Get("social.user", "");
    eng::MainThread::Post([signedIn = IsLoggedIn(), onDone = std::move(onDone)] {
      if (onDone) onDone(signedIn);
    });
  }
  std::string UserId() const override { return _userId; }
  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> onInitComplete) override {
    _initialized = true;
    // Runs inside the call, unlike the sign-in and query callbacks, which are posted.
    if (onInitComplete) onInitComplete();
  }
  std::string Token() const override {
    // Signed anew on each call, so a changed key takes effect without another sign-in.
    return IsLoggedIn() ? LocalStore::Sign(SocialKey(), SocialLogin::SignedText(_userId)) : std::string();
  }
  void Query(const std::string& query, std::function<void(const std::string&)> onDone) override {
    std::string answer;
    // Just this exact query is answered, with an object holding "name"; others still get their
    // callback, with an empty string.
    if (IsLoggedIn() && query == "me?fields=name")
      answer = eng::json::Document{{"name", eng::Settings::Get("social.name", "")}}.dump();
    eng::MainThread::Post([answer = std::move(answer), onDone = std::move(onDone)] {
      if (onDone) onDone(answer);
    });
  }

 private:
  bool _initialized = false;
  std::string _userId;
};

std::unique_ptr<SocialLogin::Service>& Installed() {
  static std::unique_ptr<SocialLogin::Service> service;
  return service;
}
}  // namespace

SocialLogin::Service& SocialLogin::Current() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<LocalSocialLogin>();
  return *installed;
}

// The caller receives ownership of the previous service, or null if there was none. References
// from Current die with it. Installing null makes the next Current create a fresh local service.
std::unique_ptr<SocialLogin::Service> SocialLogin::Install(std::unique_ptr<Service> service) {
  auto previous = std::move(Installed());
  Installed() = std::move(service);
  return previous;
}
