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
  // Components that never tick (transforms) stay out of the per-frame lists.
  bool _ticks = true;
  // Bits naming the UI layout kind of this class (engine/ui/layout_kind.h); the layout finds
  // components by them instead of casting every component of every object.
  uint8_t _layoutKind = 0;
  // Counts components of this class in their subtrees under that slot (engine/core/subtree_kinds.h);
  // called in the constructor, before the component is attached.
  void CountInSubtree(int kind) { _subtreeKinds = static_cast<uint8_t>(_subtreeKinds | (1u << kind)); }
  // Marks the transform: something a UI layout reads changed (see Transform::MarkLayoutChanged).
  void MarkLayoutChanged() const;
  // Kinds that are listed every frame keep their enabled components in a registry.
  void JoinRegistry(ComponentRegistry& registry) { _registry = &registry; }

 private:
  friend class GameObject;
  friend class World;
  friend class Scheduler;
  friend class ComponentRegistry;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awakePending = true;  // Awake not yet run
  bool _onEnableCalled = false;
  bool _started = false;
  bool _destroyed = false;
  bool _noUpdate = false;      // the base Update ran: nothing to call
  bool _noLateUpdate = false;  // the base LateUpdate ran
  uint8_t _subtreeKinds = 0;   // subtree kind slots this component counts in
  std::unique_ptr<std::vector<TaskRecord*>> _tasks;  // frame tasks hosted here, made with the first one
  ComponentRegistry* _registry = nullptr;
  size_t _registryIndex = 0;
  uint64_t _tickOrder = 0;  // place in the per-frame lists: registration order of ticking components
};

}  // namespace eng
