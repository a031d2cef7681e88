/*
 * Plays particle effects by name at a world position or at a screen point. Both ways fetch the
 * shared instance through GetEffect, place it and emit its particles by hand, using the first
 * burst of each system as the amount. Since one instance serves all requests for a name, each
 * request moves it from its previous place.
 */
#include "world/dynamic_world_effect.h"

#include "core/util/coroutine_holder.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/math/mathf.h"
#include "engine/scene3d/camera.h"
#include "engine/scene3d/particle_system.h"

void DynamicWorldEffect::Play(const std::string& effectName, eng::Vector3 position) {
  DynamicWorldEffect* effect = GetEffect(effectName);
  if (!effect) return;
  effect->GoToPlace(position);
  effect->Emit();
}

void DynamicWorldEffect::PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, eng::Camera* camera) {
  if (!camera) {
    auto cameras = eng::Camera::allCameras();
    if (cameras.empty()) return;
    camera = cameras.front();
  }
  DynamicWorldEffect* effect = GetEffect(effectName);
  if (!effect) return;
  const eng::Ray ray = camera->ScreenPointToRay(position);
  effect->GoToPlace(ray.GetPoint(_fromCamDist), camera->transform()->rotation());
  effect->Emit();
}

void DynamicWorldEffect::PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, float lateTime,
                                           eng::Camera* camera) {
  // The flag travels beside the handle because an empty handle alone cannot tell a camera
  // destroyed during the wait from one that was never given.
  CoroutineHolder::Holder()->StartCoroutine(
      PlayLate(effectName, position, lateTime, eng::Handle<eng::Camera>(camera), camera != nullptr));
}

eng::Task DynamicWorldEffect::PlayLate(std::string effectName, eng::Vector3 position, float lateTime,
                                       eng::Handle<eng::Camera> camera, bool cameraGiven) {
  co_await eng::WaitForSeconds(lateTime);
  // A camera given and gone since plays nothing rather than on another camera.
  if (cameraGiven && !camera) co_return;
  PlayInScreenSpace(effectName, position, camera.get());
}

DynamicWorldEffect* DynamicWorldEffect::GetEffect(const std::string& key) {
  auto it = _dynamicWorldEffects.find(key);
  // A dead handle falls through to a new spawn that overwrites it. Failures are not stored, so an
  // unknown name logs an error at each request.
  if (it != _dynamicWorldEffects.end() && it->second) return it->second.get();
  const eng::Template* tpl = eng::Resources::Load(Folder + key);
  if (!tpl) {
    eng::Log::Error("There is no world effect " + key);
    return nullptr;
  }
  // Made only once a template is found, so a wrong name leaves no empty container in the scene.
  if (!_effectsContainer) _effectsContainer = eng::Handle<eng::GameObject>(eng::GameObject::Create("EffectsContainer"));
  eng::GameObject* go = eng::Instantiate(*tpl, _effectsContainer->transform());
  auto* effect = go->GetComponent<DynamicWorldEffect>();
  if (!effect) {
    eng::Log::Error("The world effect " + key + " has no DynamicWorldEffect");
    eng::Destroy(go);
    return nullptr;
  }
  effect->Init();
  _dynamicWorldEffects[key] = eng::Handle<DynamicWorldEffect>(effect);
  return effect;
}

void DynamicWorldEffect::Init() {
  if (_isInited) return;
  // The argument true includes inactive children. The list is fixed here, so systems added later
  // do not take part.
  _particleSystems = gameObject()->GetComponentsInChildren<eng::ParticleSystem>(true);
  _isInited = true;
}

// The count is rounded to a whole number: 2.6 gives 3, while 0.4 gives 0 and the callers then emit
// nothing.
int DynamicWorldEffect::FirstBurstCount(const eng::ParticleSystem& system) {
  return system.bursts().empty() ? 0 : eng::Mathf::RoundToInt(system.bursts().front().count);
}

void DynamicWorldEffect::Emit() {
  // Lets an instance placed without GetEffect work too; after the first call it costs nothing.
  Init();
  for (eng::ParticleSystem* system : _particleSystems)
    if (system && FirstBurstCount(*system) > 0) system->Emit(FirstBurstCount(*system));
}

void DynamicWorldEffect::EmitWithTimeLates() {
  Init();
  for (eng::ParticleSystem* system : _particleSystems) {
    if (!system || system->bursts().empty()) continue;
    // Delay and count are read now, so later changes to the bursts do not reach a waiting
    // emission. With first bursts at 0 and 0.5 s, the second system follows half a second after
    // the first.
    StartCoroutine(EmitLate(eng::Handle<eng::ParticleSystem>(system), system->bursts().front().time, FirstBurstCount(*system)));
  }
}

eng::Task DynamicWorldEffect::EmitLate(eng::Handle<eng::ParticleSystem> system, float delay, int count) {
  co_await eng::WaitForSeconds(delay);
  // The system may have been destroyed during the wait, which empties the handle.
  if (system && count > 0) system->Emit(count);
}

// The rotation is written even when the caller gives none, so Play clears a camera rotation left
// on the shared instance by PlayInScreenSpace.
void DynamicWorldEffect::GoToPlace(eng::Vector3 position, eng::Quaternion rotation) {
  transform()->SetPosition(position);
  transform()->SetRotation(rotation);
}
