#pragma once
// Addresses of the game server, from the settings "server.api" and "server.socket".
#include <string>

namespace eng {

class ServerAddress {
 public:
  // The API base address without a trailing slash.
  static std::string Api();
  // The realtime address; by default the API host with "wss" (or "ws" for plain http) and the socket path.
  static std::string Socket();
};

}  // namespace eng
