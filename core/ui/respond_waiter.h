#pragma once
// The busy overlay a screen puts up while it waits for a server reply.
#include <string>

#include "engine/core/component.h"

namespace eng {
class GameObject;
}

class RespondWaiter : public eng::Component {
 public:
  static constexpr const char* kClassName = "RespondWaiter";

  RespondWaiter() { _ticks = false; }
  // Instantiates the overlay template at path; the caller destroys it when the reply has come. None,
  // with an error line, when the template is missing.
  static eng::GameObject* Show(const std::string& path);
};
