#pragma once
// The registry of live scene objects and components and the lifecycle that drives them.
#include <cstddef>
#include <vector>

namespace eng {

class Component;
class GameObject;

// Objects created while a build scope is open get Awake and OnEnable when the outermost scope closes,
// so a builder can wire references between them first.
class BuildScope {
 public:
  BuildScope();
  ~BuildScope();
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

// Destroys an object (and everything below it) or a component. It counts as destroyed at once:
// handles read none and queries skip it; OnDisable and OnDestroy run now; memory is freed at the end
// of the frame. With a delay, the destroy happens at the end of the first frame at least that many
// seconds of scaled time later.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component, float delaySeconds = 0);

class World {
 public:
  // Frame phases, called by the frame loop.
  static void RunStarts();
  static void RunUpdates();
  static void RunLateUpdates();
  static void EndOfFrame();

  // Destroys every object and frees it at once (scene unload).
  static void DestroyAll();
  static void SendApplicationFocus(bool focus);
  static void SendApplicationPause(bool pause);

  static size_t LiveObjectCount();

 private:
  friend class GameObject;
  friend class Component;
  friend class BuildScope;
  friend class Transform;
  friend void Destroy(GameObject*, float);
  friend void Destroy(Component*, float);

  static void RegisterObject(GameObject* object);
  static void RegisterComponent(Component* component);
  static void Activate(Component* component);  // Awake (and OnEnable) when due
  static void OnHierarchyActivated(GameObject* object);
  static void OnHierarchyDeactivated(GameObject* object);
  static void DestroyNow(GameObject* object);
  static void DestroyNow(Component* component);
  static void Enable(Component* component);
  static void Disable(Component* component);
  static void SkipUpdates(Component* component, bool late);
  static void CloseScope();
  static void FreeDestroyed();
  template <class F>
  static void ForEachIn(const std::vector<Component*>& list, F&& f);
  template <class V>
  static void Walk(GameObject* object, V&& visit);
};

}  // namespace eng
