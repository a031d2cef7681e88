/*
 * Numbers objects from 1 and passes an object's death on to its shared cell, if one was made.
 */
#include "engine/core/object.h"

namespace eng {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++) {}

Object::~Object() { MarkDead(); }

const std::shared_ptr<Liveness>& Object::Life() const {
  // A cell first asked for after death starts out dead.
  if (!_life) _life = std::make_shared<Liveness>(Liveness{_alive});
  return _life;
}

void Object::MarkDead() {
  _alive = false;
  if (_life) _life->alive = false;
}

}  // namespace eng
