#include "core/services/push_manager.h"

#include "core/services/system_info.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/settings.h"

bool PushManager::IsReady = false;
std::optional<std::string> PushManager::Token;
PushManager::TokenReceivedEvent PushManager::OnTokenReceivedEvent;
eng::Event<const std::string&> PushService::TokenReceived;
eng::Event<const std::string&> PushService::MessageReceived;

void PushManager::StartStandIn() {
  // Sets both values directly, without posting or raising OnTokenReceivedEvent.
  IsReady = true;
  Token = PushService::DeviceToken();
}

void PushManager::Start() {
  eng::Log::Info("INIT.PUSHES. Start");
  // Subscribed before the check begins, so the token it leads to is not missed. The handlers
  // capture this, which is why OnDisable must remove them.
  _tokenListener = PushService::TokenReceived.Add(this, [this](const std::string& token) { OnTokenReceived(token); });
  _messageListener = PushService::MessageReceived.Add(this, [this](const std::string& sender) { OnMessageReceived(sender); });
  IsReady = false;
  // The callback captures nothing and touches static state only, so it may run after the component
  // is gone.
  PushService::CheckDependencies([](bool available) {
    if (available) {
      IsReady = true;
      eng::Log::Info("INIT.PUSHES. The push service is ready (local stand-in)");
    } else {
      eng::Log::Error("INIT.PUSHES. The push service is not available: dependency status Unavailable");
    }
  });
}

void PushManager::OnDisable() {
  PushService::TokenReceived.Remove(_tokenListener);
  PushService::MessageReceived.Remove(_messageListener);
}

void PushManager::OnTokenReceived(const std::string& token) {
  // Stored before the event, so listeners that read Token already see the new value.
  Token = token;
  OnTokenReceivedEvent.Raise(token);
}

void PushManager::OnMessageReceived(const std::string& sender) { eng::Log::Info("Received a new message from: " + sender); }

void PushService::CheckDependencies(std::function<void(bool)> onDone) {
  bool available = eng::Settings::GetBool("push.available", true);
  eng::MainThread::Post([onDone = std::move(onDone), available] {
    onDone(available);
    // Posted after onDone has run, so IsReady is true before the token arrives. When unavailable,
    // no token is sent.
    if (available) DeliverToken(DeviceToken());
  });
}

void PushService::DeliverToken(std::string token) {
  eng::MainThread::Post([token = std::move(token)] { TokenReceived.Raise(token); });
}

void PushService::DeliverMessage(std::string sender) {
  eng::MainThread::Post([sender = std::move(sender)] { MessageReceived.Raise(sender); });
}

std::string PushService::DeviceToken() { return "local-" + SystemInfo::DeviceUniqueIdentifier(); }
