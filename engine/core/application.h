#pragma once
// Opening URLs and mail links. The desktop window installs a handler that hands them to the system;
// without one the link is written to the log.
#include <functional>
#include <string>

namespace eng {

class Application {
 public:
  static void OpenURL(const std::string& url);
  static void SetUrlHandler(std::function<void(const std::string&)> handler);
};

}  // namespace eng
