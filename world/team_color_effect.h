#pragma once
// Particle effects in a street's colour: the raid attack burst (one shared instance, or a throw-away copy
// while it is busy) and the recolour burst (one shared instance).
#include <limits>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

class DynamicWorldEffect;
namespace eng {
class ParticleSystem;
}

class TeamColorEffect : public eng::Component {
 public:
  void Emit(eng::Color color, eng::Vector3 position, eng::Quaternion rotation);
  // Gives a new colour to the coloured systems; the same colour again changes nothing.
  void ChangeColor(eng::Color color);
  float lastEmitTime() const { return _lastEmitTime; }

  // Set by the template.
  std::vector<eng::ParticleSystem*> _coloredParticleSystems;
  DynamicWorldEffect* _dynamicEffect = nullptr;
  bool _useLateTime = false;

 protected:
  eng::Color _currentColor{0, 0, 0, 0};
  float _lastEmitTime = std::numeric_limits<float>::lowest();
};

class AttackEffect : public TeamColorEffect {
 public:
  static constexpr const char* _resourcesPath = "DynamicEffects/RaidAttackEffect";
  static constexpr float _busyTime = 5;

  // From the attacker's street towards the attacked position, in the attacker's colour; nothing when the
  // attacker has no street slot.
  static void Emit(eng::Vector3 position, const std::string& attackerPlayerId);
  static AttackEffect* SharedInstance() { return _instance.get(); }

 private:
  static AttackEffect* Spawn();
  static inline eng::Handle<AttackEffect> _instance;
};

class RecolorEffect : public TeamColorEffect {
 public:
  static constexpr const char* _resourcesPath = "DynamicEffects/RecolorEffect";

  static void Emit(eng::Color color, eng::Vector3 worldPosition);
  static RecolorEffect* SharedInstance() { return Instance.get(); }

 private:
  static inline eng::Handle<RecolorEffect> Instance;
};
