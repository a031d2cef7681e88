#pragma once
// Push messaging state: whether it is ready and the token it delivered (none until then). The sign-in
// sends the token to the server.
#include <optional>
#include <string>

class PushManager {
 public:
  static bool IsReady;
  static std::optional<std::string> Token;
};
