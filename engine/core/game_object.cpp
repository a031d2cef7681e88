/*
 * Builds scene objects, keeps their stored active state and finds them by name or tag. The
 * constructor registers the object with World, then InstallTransform links it under its parent and
 * passes the transform to Attach, the route AddComponent also takes. Active-in-hierarchy is stored
 * on each object, so SetActive refreshes the branch before it tells World. The searches see only
 * active objects.
 */
#include "engine/core/game_object.h"

#include <unordered_set>

#include "engine/core/log.h"

namespace eng {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
  static const std::string& untagged = InternTag("Untagged");
  _tag = &untagged;
  World::RegisterObject(this);
}

const std::string& GameObject::InternTag(std::string tag) {
  static auto* tags = new std::unordered_set<std::string>;  // never destroyed: objects freed at exit read theirs
  // A tag already in the set gives back the stored copy. Set elements keep their address when the
  // table grows, so the pointers objects hold stay good.
  return *tags->insert(std::move(tag)).first;
}

GameObject::~GameObject() = default;

void GameObject::InstallTransform(std::unique_ptr<Transform> transform, Transform* parent) {
  _transform = transform.get();
  if (parent && !Alive(parent)) {
    Log::Error("Parent of '" + _name + "' is destroyed; the object is created at the root.");
    parent = nullptr;
  }
  if (parent) _transform->Attach(parent, parent->childCount());
  if (parent) _layer = parent->gameObject()->layer();
  Attach(std::move(transform));
  RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_gameObject = this;
  _components.Add(std::move(component));
  _layoutKinds |= c->_layoutKind;
  // The transform comes through here as a component too, so InstallTransform sets _transform
  // before it calls Attach.
  if (c->_subtreeKinds) _transform->CountKinds(c->_subtreeKinds, false);
  _transform->MarkLayoutChanged();
  if (_destroyed) {
    // A component added to a destroyed object is still owned by it, but lookups skip it and World
    // never registers it.
    c->_destroyed = true;
    return;
  }
  World::RegisterComponent(c);
}

void GameObject::RefreshActiveInHierarchy() {
  // The parent's state is handed down. The objects of a branch woken for the first time are seldom in the
  // cache: the children's reads are asked for together before the first child's branch is walked.
  auto refresh = [](auto& self, GameObject* go, bool parentActive) -> void {
    const bool active = go->_activeSelf && parentActive;
    // An unchanged flag ends the walk, since the flags below depend on it. Waking a parent whose
    // child has _activeSelf false leaves that child false and its branch unvisited.
    if (active == go->_activeInHierarchy) return;
    go->_activeInHierarchy = active;
    const std::vector<Transform*>& children = go->_transform->children();
    for (const Transform* child : children) {
      const GameObject* next = child->gameObject();
      __builtin_prefetch(next);
      __builtin_prefetch(&next->_transform);
    }
    for (Transform* child : children) self(self, child->gameObject(), active);
  };
  const Transform* parent = _transform->parent();
  refresh(refresh, this, !parent || parent->gameObject()->_activeInHierarchy);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active || _destroyed) return;
  bool parentActive = !_transform->parent() || _transform->parent()->gameObject()->activeInHierarchy();
  _activeSelf = active;
  _transform->MarkLayoutChanged();
  RefreshActiveInHierarchy();
  // Under an inactive parent only _activeSelf changes; nothing in the branch woke or slept, so
  // World is not told.
  if (!parentActive) return;
  if (active)
    World::OnHierarchyActivated(this);
  else
    World::OnHierarchyDeactivated(this);
}

GameObject* GameObject::Find(std::string_view name) {
  for (GameObject* go : AllObjects())
    if (go->_name == name && go->activeInHierarchy()) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  for (GameObject* go : AllObjects())
    if (*go->_tag == tag && go->activeInHierarchy()) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : AllObjects())
    if (*go->_tag == tag && go->activeInHierarchy()) out.push_back(go);
  return out;
}

}  // namespace eng
