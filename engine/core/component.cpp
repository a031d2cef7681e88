/*
 * Ties a component to the world, the scheduler and its registry. Its own state is mostly flags:
 * SetEnabled records the wish, and the world is told only when the component is awake on an active
 * object.
 */
#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

Component::~Component() = default;

// An override that calls this base version takes itself off the update list too.
void Component::Update() { World::SkipUpdates(this, false); }

void Component::LateUpdate() { World::SkipUpdates(this, true); }

TaskHandle Component::StartCoroutine(Task task) { return Scheduler::Start(this, std::move(task)); }

void Component::StopCoroutine(const TaskHandle& handle) {
  // A handle whose task is gone, or whose task another component hosts, is ignored.
  if (auto r = handle.Lock(); r && r->host == this) Scheduler::Stop(handle);
}

void Component::StopAllCoroutines() { Scheduler::StopAll(this); }

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::JoinRegistry(const ComponentRegistry& registry) { _registry = registry.id(); }

void Component::MarkLayoutChanged() const {
  if (Transform* t = transform()) t->MarkLayoutChanged();
}

const std::string& Component::name() const { return _gameObject->name(); }

bool Component::isActiveAndEnabled() const {
  return _enabled && !_awakePending && !_destroyed && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Marked before the early return, so the layout also hears of a change made while the object is
  // inactive.
  MarkLayoutChanged();
  if (_destroyed || _awakePending || !_gameObject->activeInHierarchy()) return;
  if (enabled)
    World::Enable(this);
  else
    World::Disable(this);
}

}  // namespace eng
