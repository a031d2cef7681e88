/*
 * Keeps the process-wide transport in one static slot: Current() fills an empty slot with the HTTP
 * transport on demand, and Install() swaps the slot, passing ownership of the old transport to the
 * caller.
 */
#include "core/net/request_transport.h"

#include "core/net/web_request_transport.h"

namespace {
std::unique_ptr<RequestTransport>& Installed() {
  static std::unique_ptr<RequestTransport> transport;
  return transport;
}
}  // namespace

RequestTransport& RequestTransport::Current() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<WebRequestTransport>();
  return *installed;
}

std::unique_ptr<RequestTransport> RequestTransport::Install(std::unique_ptr<RequestTransport> transport) {
  auto previous = std::move(Installed());
  Installed() = std::move(transport);
  return previous;
}
