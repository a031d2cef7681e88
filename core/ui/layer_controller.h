#pragma once
// Common base of the window layers: resolves a window class to the name of its template under "UI/"
// and caches the answer (also a failed one, which the next lookup tries again).
#include <map>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

class LayerController {
 public:
  static constexpr const char* kResourceFolder = "UI/";

  template <class T>
  static std::optional<std::string> GetWindowNameByType() {
    auto& cached = _namesByTypes[std::type_index(typeid(T))];
    if (!cached) cached = FindWindow<T>();
    return cached;
  }

  template <class T>
  static std::optional<std::string> FindWindow() {
    const std::string name = T::kClassName;
    constexpr auto carries = [](const eng::GameObject& root) { return root.GetComponent<T>() != nullptr; };
    switch (TemplateCarries(name, carries)) {
      case TemplateCheck::Carries: return name;
      case TemplateCheck::Lacks:
        eng::Log::Error("There is no component of type " + name + " in UI/" + name);
        return std::nullopt;
      case TemplateCheck::Missing: break;
    }
    eng::Log::Info("There is no prefab in UI/ " + name);
    // The loaded objects of the class: window templates carrying it, and scene objects (inactive too).
    std::vector<std::string> names = TemplatesCarrying(carries);
    for (T* found : eng::GameObject::FindObjectsOfType<T>(true))
      names.push_back(dynamic_cast<eng::Component*>(found)->gameObject()->name());
    return PickLoadedObject(name, names);
  }

  // Forgets every cached name (tests).
  static void ResetForTests() { _namesByTypes.clear(); }

 protected:
  using Spawner = AbstractWindow* (*)(const std::string& windowName, Callback onDone);

  // The main and second layer rule: the layer's actual window plays its whole hide, then the new one is
  // spawned and onStart runs, then the old object is destroyed. Without a current window all of it
  // happens at once. A request made while the hide runs waits for it too and then replaces the window
  // spawned meanwhile, so the last request is the window that stays. A missing template changes nothing.
  static void ReplaceWindow(const eng::Handle<AbstractWindow>& actual, const std::string& windowName,
                            WindowAction<AbstractWindow> onStart, Callback onDone, Spawner spawn);
  // The template name of T for showing by type; an unresolved class gives a name without template.
  template <class T>
  static std::string TemplateNameOf() {
    return GetWindowNameByType<T>().value_or(std::string());
  }
  template <class T>
  static WindowAction<AbstractWindow> Typed(WindowAction<T> onStart) {
    return [onStart = std::move(onStart)](AbstractWindow* window) { onStart(dynamic_cast<T*>(window)); };
  }
  // True when "UI/" + windowName exists; logs the missing name otherwise.
  static bool TemplateExists(const std::string& windowName);
  // Loads "UI/" + windowName, instantiates it and returns its window; none when the template is missing
  // or carries no window.
  static AbstractWindow* Instantiate(const std::string& windowName);
  // Instantiates, makes the window the layer's actual one, then shows it with onDone; none when the window
  // is gone by the time its show returns (a window shown from onDone replaced it).
  static AbstractWindow* SpawnAsActual(const std::string& windowName, Callback onDone, eng::Handle<AbstractWindow>& actual);

 private:
  enum class TemplateCheck { Missing, Carries, Lacks };
  // Builds the template under an inactive probe (no component wakes up) and asks about its root.
  static TemplateCheck TemplateCarries(const std::string& name, bool (*carries)(const eng::GameObject& root));
  // The names of the window templates whose root carries it.
  static std::vector<std::string> TemplatesCarrying(bool (*carries)(const eng::GameObject& root));
  // The template name of the single loaded object of the class (a clone and its template count once);
  // logs and gives none otherwise.
  static std::optional<std::string> PickLoadedObject(const std::string& className, const std::vector<std::string>& names);

  static std::map<std::type_index, std::optional<std::string>> _namesByTypes;
};
