/*
 * Derives the server's addresses from settings; the socket default is built from the API address,
 * so changing that one moves both.
 */
#include "engine/http/server_address.h"

#include "engine/core/settings.h"
#include "engine/http/url.h"

namespace eng {

std::string ServerAddress::Api() {
  std::string base = Settings::Get("server.api", "http://127.0.0.1:3000");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

std::string ServerAddress::Socket() {
  std::string fallback;
  // An API address that does not parse leaves the fallback empty.
  if (auto api = Url::Parse(Api()))
    fallback = (api->Secure() ? "wss://" : "ws://") + api->HostHeader() + "/socket.io/?EIO=3&transport=websocket";
  return Settings::Get("server.socket", fallback);
}

}  // namespace eng
