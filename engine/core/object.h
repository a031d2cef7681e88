#pragma once
// Base of scene objects and components: a stable instance id, a name and a liveness cell that weak
// handles share, so a handle reads as none from the moment its object is destroyed. The cell is made
// when a handle or an owned listener first asks for it; most objects never need one. The fields are
// ordered so that a derived class's first small fields fill the bytes after _alive.
#include <memory>
#include <string>

namespace eng {

struct Liveness {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return _instanceId; }
  bool IsAlive() const { return _alive; }
  const std::shared_ptr<Liveness>& Life() const;

 protected:
  void MarkDead();

 private:
  mutable std::shared_ptr<Liveness> _life;
  int _instanceId;
  bool _alive = true;
};

// True when p points at a live object.
inline bool Alive(const Object* p) { return p && p->IsAlive(); }

}  // namespace eng
