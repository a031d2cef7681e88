#pragma once
// Position, rotation and scale of a scene object, local to its parent, with ordered children.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/subtree_kinds.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {

class Transform : public Component {
 public:
  Transform() { _ticks = false; }
  ~Transform() override;

  // Setting a value bit for bit equal to the current one changes nothing (no stamp, no layout mark).
  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p) { Store(_localPosition, p); }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q) { Store(_localRotation, q); }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s) { Store(_localScale, s); }
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(Vector3 eulerDeg) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDeg)); }
  void LookAt(Vector3 target, Vector3 up = Vector3::up());

  Transform* parent() const { return _parent; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return _children; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Finds a live descendant by name or by a "a/b/c" path of names.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

  // Grows whenever this transform or one above it changes (values, parent): a cache of something
  // computed from the world transform holds while the stamp stays below the one it was computed at.
  uint64_t worldStamp() const {
    uint64_t stamp = _stamp;
    for (const Transform* t = _parent; t; t = t->_parent) stamp = stamp > t->_stamp ? stamp : t->_stamp;
    return stamp;
  }
  static uint64_t stampNow() { return _clock; }

  // Watches count on this transform and every one above it. A change of a transform with a watch on it
  // or below it (values, parent) moves watchedStamp(), so a cache over the world transforms of many
  // watched objects knows at one look whether any of them may have changed. Each kind of watcher counts
  // apart, so that one kind's moves leave the others' caches standing.
  enum class Watcher { kCollider, kRenderer };
  void AddWatch(Watcher w = Watcher::kCollider) { ChangeWatches(w, 1); }
  void RemoveWatch(Watcher w = Watcher::kCollider) { ChangeWatches(w, -1); }
  static uint64_t watchedStamp(Watcher w = Watcher::kCollider) { return _watchedClock[static_cast<int>(w)]; }
  // Watches of the kind on this transform and below it.
  int watches(Watcher w) const { return _watches[static_cast<int>(w)]; }
  // The transforms with a collider watch on them or below them that changed (values, parent) since the
  // last call, each once, in the order they first changed; freed ones are left out. out is replaced.
  static void TakeMovedWatched(std::vector<Transform*>& out);
  // Layout change mark: set on this transform and every one above it when something a UI layout of
  // this subtree reads changes here (values, children, activation, components and their settings).
  // Every transform above a marked one is marked, so marking stops at the first marked one.
  void MarkLayoutChanged() {
    for (Transform* t = this; t && !t->_layoutChanged; t = t->_parent) t->_layoutChanged = true;
  }
  bool layoutChanged() const { return _layoutChanged; }
  // Clears the marks of this subtree; the layout pass does it before it lays the subtree out.
  void ClearLayoutChanged();
  // Components of the subtree kind slot on this object and below it, destroyed ones until they are freed.
  uint32_t countedInSubtree(int kind) const { return _kindCounts.n[kind]; }
  // A UI rectangle (RectTransform).
  bool isRect() const { return _isRect; }

 private:
  friend class GameObject;
  friend class World;
  void Detach();
  void Attach(Transform* parent, int index);
  void Touch() {
    _stamp = ++_clock;
    for (int w = 0; w < kWatchers; ++w)
      if (_watches[w]) _watchedClock[w] = _clock;
    if (_watches[static_cast<int>(Watcher::kCollider)] && _movedSlot < 0) {
      _movedSlot = static_cast<int32_t>(MovedWatched().size());
      MovedWatched().push_back(this);
    }
    MarkLayoutChanged();
  }
  // A component with these kind bits joined (or left) this object.
  void CountKinds(uint8_t kinds, bool subtract) {
    for (Transform* t = this; t; t = t->_parent) t->_kindCounts.Add(kinds, subtract);
  }
  void ChangeWatches(Watcher w, int delta) {
    for (Transform* t = this; t; t = t->_parent) t->_watches[static_cast<int>(w)] += delta;
  }
  template <class V>
  void Store(V& field, const V& value) {
    if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
    field = value;
    Touch();
  }

  // The list TakeMovedWatched() hands out.
  static std::vector<Transform*>& MovedWatched();

  static inline uint64_t _clock = 0;
  static constexpr int kWatchers = 2;
  static inline uint64_t _watchedClock[kWatchers] = {};
  // The 8-byte fields first, then the 4-byte ones, then the flags: no padding between them.
  uint64_t _stamp = 0;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  // Watches on this transform and below it, by kind of watcher.
  int _watches[kWatchers] = {};
  int32_t _movedSlot = -1;  // place in MovedWatched(), -1 when not in it
  SubtreeKindCounts _kindCounts;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one();
  bool _layoutChanged = false;

 protected:
  bool _isRect = false;
};

}  // namespace eng
