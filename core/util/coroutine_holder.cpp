/*
 * Creates the shared host on first use, and again once the static handle no longer refers to one.
 */
#include "core/util/coroutine_holder.h"

#include "engine/core/game_object.h"

eng::Handle<CoroutineHolder> CoroutineHolder::_holder;

CoroutineHolder* CoroutineHolder::Holder() {
  if (!_holder) {
    auto* go = eng::GameObject::Create("CoroutineHolder");
    _holder = go->AddComponent<CoroutineHolder>();
  }
  return _holder.get();
}
