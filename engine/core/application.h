#pragma once
// Opening URLs and mail links: an installed handler (tests) takes them; otherwise, with a display, the
// desktop's opener xdg-open gets the link as one argument; without either the link is written to the log.
#include <functional>
#include <string>

namespace eng {

class Application {
 public:
  static void OpenURL(const std::string& url);
  static void SetUrlHandler(std::function<void(const std::string&)> handler);
};

}  // namespace eng
