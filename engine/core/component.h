#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle methods:
// Awake and OnEnable when the object is first active (synchronously, before the creating call
// returns), Start once before the first Update, Update and LateUpdate every frame while active and
// enabled, OnDisable when deactivated or disabled, OnDestroy when destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/subtree_kinds.h"
#include "engine/core/task.h"

namespace eng {

class ComponentRegistry;
class GameObject;
class Transform;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Frame tasks hosted on this component (see task.h).
  TaskHandle StartCoroutine(Task task);
  void StopCoroutine(const TaskHandle& handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions take the component off the frame's update lists (they never run again).
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}

 protected:
  // Counts components of this class in their subtrees under that slot (engine/core/subtree_kinds.h);
  // called in the constructor, before the component is attached.
  void CountInSubtree(int kind) { _subtreeKinds = static_cast<uint8_t>(_subtreeKinds | (1u << kind)); }
  // Marks the transform: something a UI layout reads changed (see Transform::MarkLayoutChanged).
  void MarkLayoutChanged() const;
  // Kinds that are listed every frame keep their enabled components in a registry.
  void JoinRegistry(const ComponentRegistry& registry);

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;
  friend class ComponentRegistry;

  // Flags and small fields first: they fill the bytes left after Object's.
 protected:
  // Components that never tick (transforms) stay out of the per-frame lists.
  bool _ticks : 1 = true;

 private:
  bool _enabled : 1 = true;
  bool _awakePending : 1 = true;  // Awake not yet run
  bool _onEnableCalled : 1 = false;
  bool _started : 1 = false;
  bool _destroyed : 1 = false;
  bool _noUpdate : 1 = false;      // the base Update ran: nothing to call
  bool _noLateUpdate : 1 = false;  // the base LateUpdate ran

 protected:
  // Bits naming the UI layout kind of this class (engine/ui/layout_kind.h); the layout finds
  // components by them instead of casting every component of every object.
  uint8_t _layoutKind = 0;

 private:
  static_assert(kSubtreeKindSlots <= 4);
  uint8_t _subtreeKinds : 4 = 0;  // subtree kind slots this component counts in
  uint8_t _registry : 4 = 0;      // ComponentRegistry::id() of the registry joined, 0 for none
  GameObject* _gameObject = nullptr;
  std::unique_ptr<std::vector<TaskRecord*>> _tasks;  // frame tasks hosted here, made with the first one
  // Place in the per-frame lists: registration order of ticking components. Fewer components register
  // than objects take instance ids, so it is no wider than those.
  uint32_t _tickOrder = 0;
  uint32_t _registryIndex = 0;
};

}  // namespace eng
