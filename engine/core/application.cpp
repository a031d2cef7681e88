#include "engine/core/application.h"

#include "engine/core/log.h"

namespace eng {
namespace {
std::function<void(const std::string&)>& Handler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
  if (auto& handler = Handler()) {
    handler(url);
    return;
  }
  Log::Info("Open URL: " + url);
}

void Application::SetUrlHandler(std::function<void(const std::string&)> handler) { Handler() = std::move(handler); }

}  // namespace eng
