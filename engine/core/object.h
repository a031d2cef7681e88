#pragma once
// Base of scene objects and components: a stable instance id, a name and a liveness cell that weak
// handles share, so a handle reads as none from the moment its object is destroyed.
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
  bool IsAlive() const { return _life->alive; }
  const std::shared_ptr<Liveness>& Life() const { return _life; }

 protected:
  void MarkDead() { _life->alive = false; }

 private:
  int _instanceId;
  std::shared_ptr<Liveness> _life;
};

// True when p points at a live object.
inline bool Alive(const Object* p) { return p && p->IsAlive(); }

}  // namespace eng
