/*
 * Loads the template at a full resource path, adding no folder, and puts a copy in the scene.
 */
#include "core/ui/respond_waiter.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"

eng::GameObject* RespondWaiter::Show(const std::string& path) {
  const eng::Template* tpl = eng::Resources::Load(path);
  if (!tpl) {
    eng::Log::Error("There is no template in " + path);
    return nullptr;
  }
  return eng::Instantiate(*tpl);
}
