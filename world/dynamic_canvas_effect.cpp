/*
 * Plays interface animations by effect name on one shared canvas. A request takes either the
 * pooled instance, spawned when the map has no live one, or a fresh copy with a timed end; it is
 * then moved into place and triggered. Delayed requests wait on the shared coroutine holder and
 * then take the pooled path.
 */
#include "world/dynamic_canvas_effect.h"

#include "core/util/coroutine_holder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/world.h"
#include "engine/scene3d/animator.h"

void DynamicCanvasEffect::InitCanvas() {
  // The handle turns empty when the canvas is destroyed, so the next spawn builds a new one.
  if (_effectsContainer) return;
  const eng::Template* tpl = eng::Resources::Load(CanvasPath);
  if (!tpl) {
    eng::Log::Error(std::string("There is no effects canvas ") + CanvasPath);
    return;
  }
  _effectsContainer = eng::Handle<eng::GameObject>(eng::Instantiate(*tpl));
}

DynamicCanvasEffect* DynamicCanvasEffect::Spawn(const std::string& effectName) {
  InitCanvas();
  const eng::Template* tpl = eng::Resources::Load(Folder + effectName);
  if (!tpl || !_effectsContainer) {
    eng::Log::Error("There is no canvas effect " + effectName);
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(*tpl, _effectsContainer->transform());
  // The component must sit on the root of the template. Otherwise the new copy is destroyed, so
  // that it does not stay on the canvas.
  auto* effect = go->GetComponent<DynamicCanvasEffect>();
  if (!effect) {
    eng::Log::Error("The canvas effect " + effectName + " has no DynamicCanvasEffect");
    eng::Destroy(go);
    return nullptr;
  }
  effect->Init();
  return effect;
}

DynamicCanvasEffect* DynamicCanvasEffect::GetEffect(const std::string& effectName) {
  auto it = _dynamicCanvasEffects.find(effectName);
  // A destroyed instance leaves an empty handle behind, which the new one overwrites. A failed
  // spawn is not stored, so the next request tries again.
  if (it != _dynamicCanvasEffects.end() && it->second) return it->second.get();
  DynamicCanvasEffect* effect = Spawn(effectName);
  if (effect) _dynamicCanvasEffects[effectName] = eng::Handle<DynamicCanvasEffect>(effect);
  return effect;
}

void DynamicCanvasEffect::PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, bool unicInstance) {
  DynamicCanvasEffect* effect = unicInstance ? Spawn(effectName) : GetEffect(effectName);
  if (!effect) return;
  // The copy never enters the pool, so its removal cannot affect later requests for that name.
  if (unicInstance) eng::Destroy(effect->gameObject(), _destroyUnicInstanseTime);
  effect->transform()->SetPosition(position);
  effect->Emit();
}

void DynamicCanvasEffect::PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, float lateTime) {
  CoroutineHolder::Holder()->StartCoroutine(PlayLate(effectName, position, lateTime));
}

// The name is taken by value because the caller's string may be gone when the wait ends.
eng::Task DynamicCanvasEffect::PlayLate(std::string effectName, eng::Vector3 position, float lateTime) {
  co_await eng::WaitForSeconds(lateTime);
  // The bool argument selects the immediate overload; a float here would schedule another wait.
  PlayInScreenSpace(effectName, position, false);
}

void DynamicCanvasEffect::Init() { _animator = gameObject()->GetComponent<eng::Animator>(); }

void DynamicCanvasEffect::Emit() {
  if (!_animator) return;
  // Clears a trigger still pending from an earlier call before setting it anew.
  _animator->ResetTrigger("Emit");
  _animator->SetTrigger("Emit");
}
