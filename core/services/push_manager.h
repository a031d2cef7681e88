#pragma once
// Push messaging state: whether it is ready and the token it delivered (none until then). The sign-in
// sends the token to the server.
#include <optional>
#include <string>

class PushManager {
 public:
  static bool IsReady;
  static std::optional<std::string> Token;
  // No push platform here: the stand-in is ready at once with a token made from the device id.
  static void StartStandIn();
};
