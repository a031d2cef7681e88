#include "engine/core/object.h"

namespace eng {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : _instanceId(g_nextInstanceId++), _life(std::make_shared<Liveness>()) {}

Object::~Object() { _life->alive = false; }

}  // namespace eng
