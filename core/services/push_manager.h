#pragma once
// Push messaging: whether the service is ready and the token it delivered (none until then). The sign-in
// sends the token to the server. No push service exists on this machine: the stand-in (PushService) checks
// its dependencies and delivers a token made from the device id; its callbacks reach this component on the
// main thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class PushManager : public eng::Component {
 public:
  using TokenReceivedEvent = eng::Event<const std::string&>;
  static bool IsReady;
  static std::optional<std::string> Token;
  static TokenReceivedEvent OnTokenReceivedEvent;

  // For a scene without this component (tests, benchmarks): ready at once with the device's token.
  static void StartStandIn();

  void Start() override;
  void OnDisable() override;

 private:
  void OnTokenReceived(const std::string& token);
  void OnMessageReceived(const std::string& sender);

  eng::ListenerId _tokenListener = 0;
  eng::ListenerId _messageListener = 0;
};

// The push service stand-in. Deliveries may come from any thread; listeners hear them on the main thread.
class PushService {
 public:
  static eng::Event<const std::string&> TokenReceived;
  static eng::Event<const std::string&> MessageReceived;
  // Calls onDone(available) on the main thread in a later frame; then delivers the device's token.
  static void CheckDependencies(std::function<void(bool)> onDone);
  static void DeliverToken(std::string token);
  static void DeliverMessage(std::string sender);
  // The token the stand-in delivers: made from the device id.
  static std::string DeviceToken();
};
