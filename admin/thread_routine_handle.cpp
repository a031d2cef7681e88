/*
 * Creates the shared host component on demand and returns it while it lives.
 */
#include "admin/thread_routine_handle.h"

#include "engine/core/game_object.h"

ThreadRoutineHandle* ThreadRoutineHandle::GetHande() {
  if (!_handle) _handle = eng::GameObject::Create("ThreadRoutineHandle")->AddComponent<ThreadRoutineHandle>();
  return _handle.get();
}
