/*
 * Both calls queue their work on the main thread, so listeners and callbacks do not run inside the
 * caller.
 */
#include "core/services/deep_link_service.h"

#include "engine/core/main_thread.h"

eng::Event<const std::string&> DeepLinkService::OnLinkReceived;

void DeepLinkService::Receive(std::string url) {
  // The closure owns the url, as it outlives this call.
  eng::MainThread::Post([url = std::move(url)] { OnLinkReceived.Raise(url); });
}

void DeepLinkService::RequestShortLink(const std::string&, std::function<void(const ShortLinkResult&)> onDone) {
  eng::MainThread::Post([onDone = std::move(onDone)] {
    ShortLinkResult result;
    result.error = "no deep-link service on this machine";
    if (onDone) onDone(result);
  });
}
