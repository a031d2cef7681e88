#pragma once
// The transport over the engine's HTTP client.
#include "core/net/request_transport.h"

class WebRequestTransport : public RequestTransport {
 public:
  std::unique_ptr<ServerRequest> Create(ServerRequest::Method method, std::string url, std::string body,
                                        ServerRequest::Headers headers) override;
};
