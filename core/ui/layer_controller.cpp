#include "core/ui/layer_controller.h"

#include "engine/core/resources.h"
#include "engine/core/world.h"

std::map<std::type_index, std::optional<std::string>> LayerController::_namesByTypes;

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

LayerController::TemplateCheck LayerController::TemplateCarries(const std::string& name,
                                                                bool (*carries)(const eng::GameObject& root)) {
  const eng::Template* tpl = eng::Resources::Load(kResourceFolder + name);
  if (!tpl) return TemplateCheck::Missing;
  eng::GameObject* probe = eng::GameObject::Create("TemplateProbe");
  probe->SetActive(false);
  eng::GameObject* root = eng::Instantiate(*tpl, probe->transform());
  bool result = root && carries(*root);
  eng::Destroy(probe);
  return result ? TemplateCheck::Carries : TemplateCheck::Lacks;
}

std::optional<std::string> LayerController::PickLoadedObject(const std::string& className,
                                                             const std::vector<std::string>& names) {
  if (names.empty()) {
    eng::Log::Error("There is no type " + className + " in Resources");
    return std::nullopt;
  }
  if (names.size() > 1) {
    eng::Log::Error("There is " + std::to_string(names.size()) + " objects of type " + className + " in Resources");
    return std::nullopt;
  }
  eng::Log::Info("Find some object of type " + className);
  // A clone is named after its template.
  std::string name = names.front();
  if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
  return name;
}

AbstractWindow* LayerController::Instantiate(const std::string& windowName) {
  const eng::Template* tpl = eng::Resources::Load(kResourceFolder + windowName);
  if (!tpl) return nullptr;
  eng::GameObject* object = eng::Instantiate(*tpl);
  auto* window = object ? object->GetComponent<AbstractWindow>() : nullptr;
  if (!window) {
    eng::Log::Error("There is no component of type AbstractWindow in UI/" + windowName);
    eng::Destroy(object);
  }
  return window;
}

void LayerController::ReplaceWindow(AbstractWindow* current, const std::string& windowName,
                                    WindowAction<AbstractWindow> onStart, Callback onDone, Spawner spawn) {
  auto open = [windowName, onStart = std::move(onStart), onDone = std::move(onDone), spawn] {
    if (AbstractWindow* window = spawn(windowName, onDone)) onStart(window);
  };
  if (eng::Alive(current)) {
    current->Hide(std::move(open));
    return;
  }
  open();
}

AbstractWindow* LayerController::SpawnAsActual(const std::string& windowName, Callback onDone,
                                               eng::Handle<AbstractWindow>& actual) {
  AbstractWindow* window = Instantiate(windowName);
  if (!window) return nullptr;
  window->Show(std::move(onDone));
  actual = window;
  return window;
}
