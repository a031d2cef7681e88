#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/time.h"

namespace eng {
namespace {
struct DelayedDestroy {
  Handle<Object> target;
  bool isObject;
  double at;
};

// The enabled components of one per-frame call, in registration order. A component leaves the list when
// it is disabled (its slot stays empty until the end of the frame, so a pass reads the list by index) and
// takes its place again when it is enabled.
class TickList {
 public:
  void Add(Component* c, uint32_t order) {
    auto at = Find(order);
    if (at != _entries.end() && at->order == order) {
      if (!at->component) --_holes;
      at->component = c;
      return;
    }
    if (at != _entries.end()) ++_shifts;
    _entries.insert(at, {order, c});
  }
  void Remove(uint32_t order) {
    auto at = Find(order);
    if (at == _entries.end() || at->order != order || !at->component) return;
    at->component = nullptr;
    ++_holes;
  }
  // Calls f on each listed component registered before the pass began, in order, as the pass reaches it:
  // one added ahead of the pass is called, one added behind it waits for the next pass.
  template <class F>
  void Pass(uint32_t before, F&& f) {
    ++_passing;
    for (size_t i = 0; i < _entries.size() && _entries[i].order < before; ++i) {
      const Entry e = _entries[i];
      if (!e.component) continue;
      const uint64_t shifts = _shifts;
      f(e.component);
      if (_shifts != shifts) i = static_cast<size_t>(Find(e.order) - _entries.begin());
    }
    --_passing;
  }
  // Drops the empty slots and, when askDrop, the components drop says go; not while a pass runs. Without
  // askDrop the components themselves are not read.
  template <class Drop>
  void Compact(bool askDrop, Drop&& drop) {
    if (_passing) return;
    std::erase_if(_entries, [&](const Entry& e) { return !e.component || (askDrop && drop(e.component)); });
    _holes = 0;
  }
  bool hasHoles() const { return _holes > 0; }

 private:
  struct Entry {
    uint32_t order;
    Component* component;  // null: disabled since the last compaction
  };
  std::vector<Entry>::iterator Find(uint32_t order) {
    return std::lower_bound(_entries.begin(), _entries.end(), order,
                            [](const Entry& e, uint32_t o) { return e.order < o; });
  }
  std::vector<Entry> _entries;
  size_t _holes = 0;
  uint64_t _shifts = 0;  // insertions before the end: indexes moved
  int _passing = 0;
};

std::vector<GameObject*> g_objects;  // creation order (GameObject::_worldIndex); destroyed entries removed at frame end
uint32_t g_nextWorldIndex = 0;
std::vector<Component*> g_ticking;   // registration order (Component::_tickOrder)
uint32_t g_nextTickOrder = 0;        // registration order of the next ticking component
TickList g_updating;                 // enabled ticking components less those whose Update is the base one
TickList g_lateUpdating;             // the same for LateUpdate
std::vector<Component*> g_startPending;  // enabled, Start not yet run
std::vector<Component*> g_scopePending;  // created inside an open build scope
std::vector<GameObject*> g_freeObjects;
std::vector<Component*> g_freeComponents;
std::vector<Component*> g_freeTicking;  // destroyed components still in g_ticking
std::vector<DelayedDestroy> g_delayed;
int g_scopeDepth = 0;
bool g_compactTicking = false;
bool g_compactUpdating = false;

// Removes the freed entries from list, which is sorted by key, reading only the freed entries and the few
// a binary search probes, unless freed is a large share of the list: then every entry is read.
template <class T, class Key, class Gone>
void EraseFreed(std::vector<T*>& list, const std::vector<T*>& freed, Key key, Gone gone) {
  if (freed.empty()) return;
  if (freed.size() * 32 > list.size()) {
    std::erase_if(list, gone);
    return;
  }
  std::vector<size_t> at;
  at.reserve(freed.size());
  for (T* item : freed) {
    auto it = std::lower_bound(list.begin(), list.end(), key(item), [&key](T* e, auto k) { return key(e) < k; });
    if (it != list.end() && *it == item) at.push_back(static_cast<size_t>(it - list.begin()));
  }
  if (at.empty()) return;
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  size_t write = at.front();
  for (size_t k = 0; k < at.size(); ++k) {
    const size_t end = k + 1 < at.size() ? at[k + 1] : list.size();
    for (size_t i = at[k] + 1; i < end; ++i) list[write++] = list[i];
  }
  list.resize(write);
}

void PreOrder(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) PreOrder(child->gameObject(), out);
}

// The same, less the branches inactive in the hierarchy: a branch that a handler activates later gets a walk
// of its own.
void ActivePreOrder(GameObject* go, std::vector<GameObject*>& out) {
  if (!go->activeInHierarchy()) return;
  out.push_back(go);
  for (Transform* child : go->transform()->children()) ActivePreOrder(child->gameObject(), out);
}

// Scratch lists of the (de)activation walks, reused instead of a list per walk and per object. A walk
// started by a handler of another walk puts its entries above the other's and takes them off at its end;
// entries are read by index, as the lists may grow meanwhile.
std::vector<GameObject*> g_walkObjects;
std::vector<Component*> g_walkComponents;

template <class T>
class ScratchRange {
 public:
  explicit ScratchRange(std::vector<T>& list) : _list(list), _from(list.size()) {}
  ~ScratchRange() { _list.resize(_from); }
  ScratchRange(const ScratchRange&) = delete;
  ScratchRange& operator=(const ScratchRange&) = delete;
  size_t from() const { return _from; }

 private:
  std::vector<T>& _list;
  size_t _from;
};

}  // namespace

BuildScope::BuildScope() { ++g_scopeDepth; }
BuildScope::~BuildScope() {
  if (--g_scopeDepth == 0) World::CloseScope();
}

void World::RegisterObject(GameObject* object) {
  object->_worldIndex = g_nextWorldIndex++;
  g_objects.push_back(object);
}

void World::RegisterComponent(Component* component) {
  if (component->_ticks) {
    component->_tickOrder = g_nextTickOrder++;
    g_ticking.push_back(component);
  }
  if (g_scopeDepth > 0) {
    g_scopePending.push_back(component);
    return;
  }
  Activate(component);
}

void World::CloseScope() {
  // Awake of one component may open and close scopes of its own; take the list as it stands.
  while (!g_scopePending.empty()) {
    std::vector<Component*> batch;
    batch.swap(g_scopePending);
    ++g_scopeDepth;  // components created by these Awakes wait for the next round
    for (Component* c : batch) Activate(c);
    --g_scopeDepth;
  }
}

void World::Activate(Component* c) {
  if (c->_destroyed || !c->_awakePending || !c->_gameObject->activeInHierarchy()) return;
  c->_awakePending = false;
  c->MarkLayoutChanged();
  c->Awake();
  if (!c->_destroyed && c->_enabled && c->_gameObject->activeInHierarchy()) Enable(c);
}

void World::Enable(Component* c) {
  if (c->_onEnableCalled) return;
  c->_onEnableCalled = true;
  c->MarkLayoutChanged();
  if (ComponentRegistry* registry = ComponentRegistry::ById(c->_registry)) registry->Add(c);
  if (c->_ticks) {
    if (!c->_started) g_startPending.push_back(c);
    if (!c->_noUpdate) g_updating.Add(c, c->_tickOrder);
    if (!c->_noLateUpdate) g_lateUpdating.Add(c, c->_tickOrder);
  }
  c->OnEnable();
}

void World::Disable(Component* c) {
  if (!c->_onEnableCalled) return;
  c->_onEnableCalled = false;
  c->MarkLayoutChanged();
  if (ComponentRegistry* registry = ComponentRegistry::ById(c->_registry)) registry->Remove(c);
  if (c->_ticks) {
    g_updating.Remove(c->_tickOrder);
    g_lateUpdating.Remove(c->_tickOrder);
  }
  c->OnDisable();
}

// The objects the visitor collects (the object and ones below it, in pre-order), and each object's component
// list as it stands when the walk reaches the object (components added by handlers run their own lifecycle).
template <class V>
void World::Walk(GameObject* object, V&& visit) {
  ScratchRange<GameObject*> objects(g_walkObjects);
  visit.Collect(object, g_walkObjects);
  const size_t end = g_walkObjects.size();
  for (size_t k = objects.from(); k < end; ++k) {
    GameObject* go = g_walkObjects[k];
    // Components of a branch first woken are seldom in the cache: the next object's are asked for early.
    if (k + 1 < end)
      for (Component* c : g_walkObjects[k + 1]->_components) __builtin_prefetch(c);
    if (!visit.Object(go)) continue;
    ScratchRange<Component*> comps(g_walkComponents);
    for (Component* c : go->_components) g_walkComponents.push_back(c);
    const size_t compsEnd = g_walkComponents.size();
    for (size_t j = comps.from(); j < compsEnd; ++j) visit.Component(go, g_walkComponents[j]);
  }
}

void World::OnHierarchyActivated(GameObject* object) {
  struct Visit {
    static void Collect(GameObject* go, std::vector<GameObject*>& out) { ActivePreOrder(go, out); }
    static bool Object(GameObject* go) { return !go->_destroyed && go->activeInHierarchy(); }
    static void Component(GameObject* go, eng::Component* c) {
      if (c->_destroyed || !go->activeInHierarchy()) return;
      if (c->_awakePending) {
        bool inScope = std::find(g_scopePending.begin(), g_scopePending.end(), c) != g_scopePending.end();
        if (!inScope) Activate(c);
      } else if (c->_enabled) {
        Enable(c);
      }
    }
  };
  Walk(object, Visit{});
}

void World::OnHierarchyDeactivated(GameObject* object) {
  struct Visit {
    static void Collect(GameObject* go, std::vector<GameObject*>& out) { PreOrder(go, out); }
    static bool Object(GameObject*) { return true; }
    static void Component(GameObject*, eng::Component* c) {
      if (c->_destroyed) return;
      Scheduler::StopAll(c);
      Disable(c);
    }
  };
  Walk(object, Visit{});
}

void Destroy(GameObject* object, float delaySeconds) {
  if (!Alive(object)) return;
  if (delaySeconds > 0) {
    g_delayed.push_back({Handle<Object>(object), true, Time::timeAsDouble() + delaySeconds});
    return;
  }
  World::DestroyNow(object);
}

void Destroy(Component* component, float delaySeconds) {
  if (!Alive(component)) return;
  if (delaySeconds > 0) {
    g_delayed.push_back({Handle<Object>(component), false, Time::timeAsDouble() + delaySeconds});
    return;
  }
  World::DestroyNow(component);
}

void World::DestroyNow(GameObject* object) {
  if (!Alive(object)) return;
  object->transform()->MarkLayoutChanged();
  std::vector<GameObject*> order;
  PreOrder(object, order);
  std::vector<Component*> comps;
  for (GameObject* go : order) {
    if (go->_destroyed) continue;
    go->_destroyed = true;
    go->MarkDead();
    g_freeObjects.push_back(go);
    for (Component* c : go->_components) {
      if (c->_destroyed) continue;
      c->_destroyed = true;
      c->MarkDead();
      comps.push_back(c);
      if (c->_ticks) g_freeTicking.push_back(c);
    }
  }
  g_compactTicking = true;
  for (Component* c : comps) {
    Scheduler::StopAll(c);
    Disable(c);
  }
  for (Component* c : comps)
    if (!c->_awakePending) c->OnDestroy();
}

void World::DestroyNow(Component* c) {
  if (!Alive(c)) return;
  if (c == c->_gameObject->transform()) {
    Log::Error("Destroying the transform of '" + c->name() + "' is not allowed; destroy the object instead.");
    return;
  }
  c->_destroyed = true;
  c->MarkDead();
  c->MarkLayoutChanged();
  g_compactTicking = true;
  g_freeComponents.push_back(c);
  if (c->_ticks) g_freeTicking.push_back(c);
  Scheduler::StopAll(c);
  Disable(c);
  if (!c->_awakePending) c->OnDestroy();
}

void World::SkipUpdates(Component* c, bool late) {
  if (late)
    c->_noLateUpdate = true;
  else
    c->_noUpdate = true;
  g_compactUpdating = true;
}

// Components registered during the pass wait for the next one.
template <class F>
void World::ForEachIn(const std::vector<Component*>& list, F&& f) {
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->isActiveAndEnabled()) f(c);
  }
}

void World::RunStarts() {
  if (g_startPending.empty()) return;
  std::vector<Component*> pending;
  pending.swap(g_startPending);
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (c->_destroyed || c->_started) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled next
    c->_started = true;
    c->Start();
  }
}

void World::RunUpdates() {
  g_updating.Pass(g_nextTickOrder, [](Component* c) {
    if (c->_started && c->isActiveAndEnabled()) c->Update();
  });
}

void World::RunLateUpdates() {
  g_lateUpdating.Pass(g_nextTickOrder, [](Component* c) {
    if (c->_started && c->isActiveAndEnabled()) c->LateUpdate();
  });
}

void World::SendApplicationFocus(bool focus) {
  ForEachIn(g_ticking, [focus](Component* c) { c->OnApplicationFocus(focus); });
}

void World::SendApplicationPause(bool pause) {
  ForEachIn(g_ticking, [pause](Component* c) { c->OnApplicationPause(pause); });
}

void World::EndOfFrame() {
  if (!g_delayed.empty()) {
    double now = Time::timeAsDouble();
    std::vector<DelayedDestroy> due;
    std::erase_if(g_delayed, [&](DelayedDestroy& d) {
      if (d.at > now + 1e-6) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due) {
      Object* target = d.target.get();
      if (!target) continue;
      if (d.isObject)
        DestroyNow(static_cast<GameObject*>(target));
      else
        DestroyNow(static_cast<Component*>(target));
    }
  }
  FreeDestroyed();
}

void World::FreeDestroyed() {
  if (g_compactUpdating || g_updating.hasHoles())
    g_updating.Compact(g_compactUpdating, [](Component* c) { return c->_noUpdate; });
  if (g_compactUpdating || g_lateUpdating.hasHoles())
    g_lateUpdating.Compact(g_compactUpdating, [](Component* c) { return c->_noLateUpdate; });
  g_compactUpdating = false;
  if (g_compactTicking) {
    std::vector<Component*> ticking;
    ticking.swap(g_freeTicking);
    EraseFreed(
        g_ticking, ticking, [](const Component* c) { return c->_tickOrder; },
        [](const Component* c) { return c->_destroyed; });
    std::erase_if(g_startPending, [](Component* c) { return c->_destroyed; });
    g_compactTicking = false;
  }
  if (!g_freeComponents.empty()) {
    std::vector<Component*> comps;
    comps.swap(g_freeComponents);
    for (Component* c : comps) {
      GameObject* go = c->_gameObject;
      if (go->_destroyed) continue;  // freed with its object
      if (c->_subtreeKinds) go->transform()->CountKinds(c->_subtreeKinds, true);
      go->_components.Free(c);
    }
  }
  if (g_freeObjects.empty()) return;
  std::vector<GameObject*> objects;
  objects.swap(g_freeObjects);
  EraseFreed(
      g_objects, objects, [](const GameObject* go) { return go->_worldIndex; },
      [](const GameObject* go) { return go->_destroyed; });
  for (GameObject* go : objects) {
    Transform* parent = go->transform()->parent();
    if (parent && !parent->gameObject()->_destroyed) go->transform()->Detach();
  }
  for (GameObject* go : objects) delete go;
}

void World::DestroyAll() {
  std::vector<GameObject*> roots;
  for (GameObject* go : g_objects)
    if (!go->_destroyed && !go->transform()->parent()) roots.push_back(go);
  for (GameObject* go : roots) DestroyNow(go);
  g_delayed.clear();
  FreeDestroyed();
}

size_t World::LiveObjectCount() {
  return static_cast<size_t>(std::count_if(g_objects.begin(), g_objects.end(), [](GameObject* go) { return !go->_destroyed; }));
}

std::vector<GameObject*> GameObject::AllObjects() {
  std::vector<GameObject*> out;
  out.reserve(g_objects.size());
  for (GameObject* go : g_objects)
    if (!go->_destroyed) out.push_back(go);
  return out;
}

}  // namespace eng
