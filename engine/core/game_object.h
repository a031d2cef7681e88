#pragma once
// A scene object: name, tag, layer, active flag, a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_list.h"
#include "engine/core/subtree_kinds.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {

namespace detail {
// The answer of dynamic_cast<T*> for components, remembered per dynamic type: a cast that fails walks
// the class hierarchy (comparing type names) every time, and most components asked are not a T. Slots
// are per thread; a type whose slot another type took is cast again.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    struct Slot {
      const std::type_info* type;
      bool is;
    };
    static thread_local Slot slots[64];
    const std::type_info* type = &typeid(*c);
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 3) % 64];
    if (slot.type != type) {
      T* t = dynamic_cast<T*>(c);
      slot = {type, t != nullptr};
      return t;
    }
    if (!slot.is) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
}
}  // namespace detail

class GameObject : public Object {
 public:
  // Creates a live object under parent (or at the root). Creation inside a build scope
  // (Instantiate, scene build) defers Awake and OnEnable to the end of the scope.
  template <class TransformT = Transform>
  static GameObject* Create(std::string name, Transform* parent = nullptr) {
    auto* go = new GameObject(std::move(name));
    go->InstallTransform(std::make_unique<TransformT>(), parent);
    return go;
  }

  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return *_tag; }
  void SetTag(std::string tag) { _tag = &InternTag(std::move(tag)); }
  bool CompareTag(std::string_view tag) const { return *_tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    ++_layerChanges;
  }
  // Grows with every change of any object's layer.
  static uint64_t layerStamp() { return _layerChanges; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform* transform() const { return _transform; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (Component* c : _components)
      if (!c->_destroyed)
        if (auto* t = detail::ComponentAs<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    AppendComponents(out);
    return out;
  }
  // True when c is one of this object's live components. c is compared, not read, so it may be a
  // pointer kept past the component's end.
  bool HasLiveComponent(const Component* c) const {
    for (const Component* own : _components)
      if (own == c) return !own->_destroyed;
    return false;
  }
  // Calls f on each live component whose layout kind has one of these bits, in component order, as T
  // (the class that owns the bit), until f returns false; false when f stopped it.
  template <class T, class F>
  bool ForEachLayoutKind(uint8_t kind, F&& f) const {
    if (!(_layoutKinds & kind)) return true;
    for (Component* c : _components)
      if (!c->_destroyed && (c->_layoutKind & kind))
        if (!f(static_cast<T*>(c))) return false;
    return true;
  }
  // Depth first in hierarchy order, this object first; inactive objects only when asked. Where T is a
  // counted kind (subtree_kinds.h), branches that hold none are left out: they would add nothing.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitLive(includeInactive, SubtreeKindOf<T>(), [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitLive(includeInactive, SubtreeKindOf<T>(), [&](const GameObject& go) {
      go.AppendComponents(out);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = _transform; t; t = t->parent())
      if (auto* go = t->gameObject(); Alive(go))
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
  }

  // Every live object of the loaded scene, in creation order.
  static std::vector<GameObject*> AllObjects();
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllObjects())
      if (includeInactive || go->activeInHierarchy()) go->AppendComponents(out);
    return out;
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllObjects())
      if (includeInactive || go->activeInHierarchy())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class ComponentRegistry;
  explicit GameObject(std::string name);
  template <class T>
  void AppendComponents(std::vector<T*>& out) const {
    for (Component* c : _components)
      if (!c->_destroyed)
        if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
  }
  // The one copy of a tag that every object with it points to; tags are few and kept for the process.
  static const std::string& InternTag(std::string tag);
  void InstallTransform(std::unique_ptr<Transform> transform, Transform* parent);
  void Attach(std::unique_ptr<Component> component);
  // Brings the kept active-in-hierarchy flag of this object and the ones below it up to date.
  void RefreshActiveInHierarchy();
  // kind: a subtree kind slot whose count must be non-zero for a branch to be visited, or -1.
  template <class F>
  bool VisitLive(bool includeInactive, int kind, F&& f) const {
    if (kind >= 0 && !_transform->countedInSubtree(kind)) return true;
    if (!IsAlive() || (!includeInactive && !activeInHierarchy())) return true;
    if (!f(*this)) return false;
    for (Transform* child : _transform->children())
      if ((kind < 0 || child->countedInSubtree(kind)) && !child->gameObject()->VisitLive(includeInactive, kind, f))
        return false;
    return true;
  }

  static inline uint64_t _layerChanges = 0;
  // Flags and small fields first: they fill the bytes left after Object's.
  bool _activeSelf : 1 = true;
  bool _activeInHierarchy : 1 = true;  // this object and every parent active
  bool _destroyed : 1 = false;
  uint8_t _layoutKinds = 0;  // every layout kind bit of a component ever added
  int _layer = 0;
  // Creation order: grows with every object made, never reused. Fewer objects are made than instance
  // ids are taken, so it is no wider than those.
  uint32_t _worldIndex = 0;
  std::string _name;
  const std::string* _tag;
  Transform* _transform = nullptr;
  ComponentList _components;
};

}  // namespace eng
