/*
 * Resolves window classes to template names and swaps the window of a layer. For a lookup,
 * templates are instantiated under a probe object and inspected, and PickLoadedObject reduces the
 * candidates to one name or none. For a show, ReplaceWindow checks the template, hides the current
 * window and calls the layer's spawner, which can build on SpawnAsActual. The layer's handle is
 * shared by reference between these steps, including callbacks that run after a hide.
 */
#include "core/ui/layer_controller.h"

#include <algorithm>

#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/text/string_format.h"

std::map<std::type_index, std::optional<std::string>> LayerController::_namesByTypes;

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
}

LayerController::TemplateCheck LayerController::TemplateCarries(const std::string& name,
                                                                bool (*carries)(const eng::GameObject& root)) {
  const eng::Template* tpl = eng::Resources::Load(kResourceFolder + name);
  if (!tpl) return TemplateCheck::Missing;
  eng::GameObject* probe = eng::GameObject::Create("TemplateProbe");
  // Has to precede the instantiation, or the copy would be created under an active parent.
  probe->SetActive(false);
  eng::GameObject* root = eng::Instantiate(*tpl, probe->transform());
  bool result = root && carries(*root);
  eng::Destroy(probe);
  return result ? TemplateCheck::Carries : TemplateCheck::Lacks;
}

std::vector<std::string> LayerController::TemplatesCarrying(bool (*carries)(const eng::GameObject& root)) {
  std::vector<std::string> names;
  const std::string folder = kResourceFolder;
  for (const std::string& path : eng::Resources::PathsUnder(folder)) {
    // Cuts the folder off because TemplateCarries adds it again: "UI/Shop" becomes "Shop".
    std::string name = path.substr(folder.size());
    if (TemplateCarries(name, carries) == TemplateCheck::Carries) names.push_back(std::move(name));
  }
  return names;
}

std::optional<std::string> LayerController::PickLoadedObject(const std::string& className,
                                                             const std::vector<std::string>& found) {
  // A clone is named after its template.
  std::vector<std::string> names;
  // Taken by value because the suffix is cut in place: "Shop" and "Shop(Clone)" both end up as
  // "Shop" and count as one name.
  for (std::string name : found) {
    if (name.ends_with(kCloneSuffix)) name.resize(name.size() - kCloneSuffix.size());
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  if (names.empty()) {
    eng::Log::Error("There is no type " + className + " in Resources");
    return std::nullopt;
  }
  // Two different names leave no way to choose, so the class stays unresolved.
  if (names.size() > 1) {
    eng::Log::Error("There is " + std::to_string(names.size()) + " objects of type " + className + " in Resources");
    return std::nullopt;
  }
  eng::Log::Info("Find some object of type " + className);
  return names.front();
}

bool LayerController::TemplateExists(const std::string& windowName) {
  if (eng::Resources::Contains(kResourceFolder + windowName)) return true;
  eng::Log::Error(eng::Format("There is no {0} in {1}", windowName, "Resources/UI/"));
  return false;
}

AbstractWindow* LayerController::Instantiate(const std::string& windowName) {
  if (!TemplateExists(windowName)) return nullptr;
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

void LayerController::ReplaceWindow(const eng::Handle<AbstractWindow>& actual, const std::string& windowName,
                                    WindowAction<AbstractWindow> onStart, Callback onDone, Spawner spawn) {
  // Without the template the current window stays.
  if (!TemplateExists(windowName)) return;
  AbstractWindow* current = actual.get();
  // The handle is captured by reference so the callback sees its state after the hide, not at the
  // request. It must therefore outlive the hide; the layers pass static members.
  auto open = [&actual, current, windowName, onStart = std::move(onStart), onDone = std::move(onDone), spawn] {
    // If B and C are both requested while A hides, B's callback finds A or nothing and spawns B.
    // C's callback then finds B, which is not A, and starts a new replacement that hides B first.
    if (actual && actual.get() != current) {
      // Another request of the same hide spawned its window first: this one replaces it.
      eng::Log::Info("UI/" + windowName + " replaces UI/" + actual->gameObject()->name() + ", shown during the same hide");
      ReplaceWindow(actual, windowName, onStart, onDone, spawn);
      return;
    }
    // The spawner has already called Show when onStart receives the window, and onStart is skipped
    // if nothing was spawned.
    if (AbstractWindow* window = spawn(windowName, onDone)) onStart(window);
  };
  if (current) {
    current->Hide(std::move(open));
    return;
  }
  open();
}

AbstractWindow* LayerController::SpawnAsActual(const std::string& windowName, Callback onDone,
                                               eng::Handle<AbstractWindow>& actual) {
  AbstractWindow* window = Instantiate(windowName);
  if (!window) return nullptr;
  // Before the show: its onDone may show the next window, which then replaces this one.
  actual = window;
  // The handle reads as none if the window is destroyed during Show, which the raw pointer could
  // not tell.
  eng::Handle<AbstractWindow> shown(window);
  window->Show(std::move(onDone));
  return shown.get();
}
