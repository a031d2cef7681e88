#pragma once
// The stand-ins of the services the HUD asks for while no part of the client provides them: each logs once
// that the service is not there and does nothing (it calls no callback).
#include <string>

class HudStandIns {
 public:
  // Logs once, until Use arms it again, that the service is not in the client yet.
  static void NotThere(const std::string& service);
  // Uninstalls every HUD service and drops the avatar listeners: each call goes back to its stand-in, with its
  // once-only log line armed again.
  static void Use();
};
