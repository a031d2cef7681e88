#pragma once
// The deep-link service. No such service exists on this machine: a link comes from the command line
// (`--deep-link URL`) or a test, from any thread, and reaches the listeners on the main thread in the next
// frame. Short links need the service, so a short-link request always ends failed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"

class DeepLinkService {
 public:
  struct ShortLinkResult {
    bool cancelled = false;
    std::string error;  // empty on success
    std::string shortLink;
    std::vector<std::string> warnings;
  };

  static eng::Event<const std::string&> OnLinkReceived;

  // Safe from any thread.
  static void Receive(std::string url);
  // onDone runs on the main thread in a later frame.
  static void RequestShortLink(const std::string& longLink, std::function<void(const ShortLinkResult&)> onDone);
};
