/*
 * Plays particle bursts tinted in a street's colour. The static Emit methods pick the place and
 * colour, spawn their instance through SpawnFrom on first use and keep it in a static handle. They
 * then call the base class's Emit, which recolours the systems, moves the dynamic effect and
 * starts it. That Emit also stamps _lastEmitTime, which the attack effect reads to tell whether
 * its shared instance is still busy.
 */
#include "world/team_color_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/scene3d/particle_system.h"
#include "world/dynamic_world_effect.h"
#include "world/owner_colors.h"
#include "world/street_point.h"

namespace {
template <class T>
T* SpawnFrom(const char* path) {
  const eng::Template* tpl = eng::Resources::Load(path);
  if (!tpl) {
    eng::Log::Error(std::string("There is no effect template ") + path);
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(*tpl);
  T* effect = go->GetComponent<T>();
  if (!effect) {
    eng::Log::Error(std::string("The effect template ") + path + " lacks its effect component");
    // The caller gets null and could not remove the copy itself, so it is destroyed here.
    eng::Destroy(go);
  }
  return effect;
}
}  // namespace

void TeamColorEffect::Emit(eng::Color color, eng::Vector3 position, eng::Quaternion rotation) {
  ChangeColor(color);
  if (_dynamicEffect) {
    _dynamicEffect->Init();
    _dynamicEffect->GoToPlace(position, rotation);
    if (_useLateTime)
      _dynamicEffect->EmitWithTimeLates();
    else
      _dynamicEffect->Emit();
  }
  _lastEmitTime = eng::Time::time();
}

void TeamColorEffect::ChangeColor(eng::Color color) {
  if (color == _currentColor) return;
  _currentColor = color;
  for (eng::ParticleSystem* system : _coloredParticleSystems)
    if (system) system->SetStartColor(color);
}

AttackEffect* AttackEffect::Spawn() { return SpawnFrom<AttackEffect>(_resourcesPath); }

void AttackEffect::Emit(eng::Vector3 position, const std::string& attackerPlayerId) {
  StreetPoint* street = StreetPoint::GetStreetPointByOwner(attackerPlayerId);
  if (!street) return;
  SegmentPoint* segment = street->GetClosest(position);
  const eng::Vector3 origin = segment ? segment->transform()->position() : street->transform()->position();
  // The height difference is dropped to keep the burst level; with no horizontal distance there is
  // no direction to look along, hence the identity rotation.
  const eng::Vector3 along{position.x - origin.x, 0, position.z - origin.z};
  const eng::Quaternion rotation =
      along.sqrMagnitude() > 0 ? eng::Quaternion::LookRotation(along) : eng::Quaternion::identity();
  const eng::Color color = OwnerColors::Current().OfOwner(attackerPlayerId);

  if (!_instance) _instance = eng::Handle<AttackEffect>(Spawn());
  if (!_instance) return;
  AttackEffect* chosen = _instance.get();
  // An instance that last played at 10 is busy up to and including 15. One that has never played
  // holds the lowest float and so counts as free.
  if (!(eng::Time::time() > chosen->_lastEmitTime + _busyTime)) {
    chosen = Spawn();
    if (!chosen) return;
    eng::Destroy(chosen->gameObject(), _busyTime);
  }
  // The qualified name is needed because the static Emit hides the one of the base class.
  chosen->TeamColorEffect::Emit(color, position, rotation);
}

void RecolorEffect::Emit(eng::Color color, eng::Vector3 worldPosition) {
  if (!Instance) Instance = eng::Handle<RecolorEffect>(SpawnFrom<RecolorEffect>(_resourcesPath));
  if (Instance) Instance->TeamColorEffect::Emit(color, worldPosition, eng::Quaternion::identity());
}
