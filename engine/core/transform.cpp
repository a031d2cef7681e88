/*
 * Computes world position, rotation and scale on demand by walking up the parents, and keeps the
 * tree of transforms consistent as it changes. Moves within the tree go through Detach and then
 * Attach, which carry the watch and kind counts of the whole subtree out of the old ancestors and
 * into the new ones. Both end in Touch, as do changed values, so stamps, the moved list and layout
 * marks follow from one place.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

std::vector<Transform*>& Transform::MovedWatched() {
  static auto* moved = new std::vector<Transform*>;  // never destroyed: transforms freed at exit look into it
  return *moved;
}

Transform::~Transform() {
  // The entry is nulled, not erased, because the other listed transforms remember their index;
  // TakeMovedWatched drops the nulls.
  if (_movedSlot >= 0) MovedWatched()[static_cast<size_t>(_movedSlot)] = nullptr;
}

void Transform::TakeMovedWatched(std::vector<Transform*>& out) {
  out.clear();
  out.swap(MovedWatched());
  std::erase(out, nullptr);
  // Without this reset, Touch would take these transforms as still listed and not queue their next
  // change.
  for (Transform* t : out) t->_movedSlot = -1;
}

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vector3 p) { Store(_localPosition, _parent ? _parent->InverseTransformPoint(p) : p); }

Quaternion Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

void Transform::SetRotation(Quaternion q) { Store(_localRotation, _parent ? Quaternion::Inverse(_parent->rotation()) * q : q); }

// Multiplies scales axis by axis and ignores rotation, so it is inexact below a rotated child of
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
  return _parent ? _parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first. With x position 10 and scale 2,
// local 3 maps to 16, and back as (16 - 10) / 2 = 3. An axis of scale 0 can't be inverted and
// gives 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = _parent ? _parent->InverseTransformPoint(world) : world;
  Vector3 v = Quaternion::Inverse(_localRotation) * (p - _localPosition);
  auto safe = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
  return {safe(v.x, _localScale.x), safe(v.y, _localScale.y), safe(v.z, _localScale.z)};
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - position();
  // A target at this very position gives no direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(dir, up));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->_parent) t = t->_parent;
  return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  if (parent && !Alive(parent)) {
    Log::Error("Cannot parent '" + name() + "' to a destroyed object.");
    return;
  }
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("Cannot parent '" + name() + "' to its own descendant.");
    return;
  }
  // World values and the active state are read before Detach, after which they would no longer
  // reflect the old parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  bool wasActive = gameObject()->activeInHierarchy();
  Detach();
  if (parent) Attach(parent, parent->childCount());
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = _parent ? _parent->lossyScale() : Vector3::one();
    // World scale 2 under a parent scale of 4 becomes local 0.5; where the parent's is 0, the
    // world value is kept. The field is written without Store, hence the Touch below.
    auto safe = [](float a, float s) { return s != 0 ? a / s : a; };
    _localScale = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
    Touch();
  }
  // Compared once the move is complete, so the world is told only of a real change and sees the
  // final place.
  bool isActive = gameObject()->activeInHierarchy();
  if (wasActive != isActive) {
    if (isActive)
      World::OnHierarchyActivated(gameObject());
    else
      World::OnHierarchyDeactivated(gameObject());
  }
}

void Transform::Detach() {
  if (!_parent) return;
  // Done while still linked: once _parent is null, the Touch below no longer reaches the old
  // ancestors.
  _parent->MarkLayoutChanged();
  auto& siblings = _parent->_children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  for (Transform* t = _parent; t; t = t->_parent)
    for (int w = 0; w < kWatchers; ++w) t->_watches[w] -= _watches[w];
  if (_kindCounts.any())
    for (Transform* t = _parent; t; t = t->_parent) t->_kindCounts.Add(_kindCounts, true);
  _parent = nullptr;
  Touch();
  if (gameObject()) gameObject()->RefreshActiveInHierarchy();
}

void Transform::Attach(Transform* parent, int index) {
  _parent = parent;
  for (Transform* t = _parent; t; t = t->_parent)
    for (int w = 0; w < kWatchers; ++w) t->_watches[w] += _watches[w];
  if (_kindCounts.any())
    for (Transform* t = _parent; t; t = t->_parent) t->_kindCounts.Add(_kindCounts, false);
  Touch();
  parent->MarkLayoutChanged();  // this one may be marked already, which stops the mark short of the parent
  auto& siblings = parent->_children;
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
  if (gameObject()) gameObject()->RefreshActiveInHierarchy();
}

void Transform::ClearLayoutChanged() {
  _layoutChanged = false;
  for (Transform* child : _children) child->ClearLayoutChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds");
    return nullptr;
  }
  return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!_parent) return 0;
  auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index counts without this transform: moving A to 1 in A, B, C gives B, A, C. Attach clamps
// it, so SetAsLastSibling can pass the full child count.
void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  Transform* parent = _parent;
  Detach();
  Attach(parent, index);
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(_parent->childCount());
}

// Takes the first live match at each level and doesn't go back: if two children are named "a" and
// only the second has a "b", "a/b" finds nothing. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->_children)
      if (Alive(child) && child->name() == part) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

// Counts a transform as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

}  // namespace eng
