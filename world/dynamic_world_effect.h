#pragma once
// Particle effects played by name: one shared instance per name, spawned from "DynamicEffects/" + name under
// the "EffectsContainer" object on first use and respawned when it was destroyed.
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace eng {
class Camera;
class GameObject;
class ParticleSystem;
}  // namespace eng

class DynamicWorldEffect : public eng::Component {
 public:
  static constexpr const char* Folder = "DynamicEffects/";
  // Distance in front of the camera of effects placed at a screen point.
  static constexpr float _fromCamDist = 10;

  static void Play(const std::string& effectName, eng::Vector3 position);
  // At the screen point, _fromCamDist along the camera's ray through it and turned like the camera; no camera
  // means the first active one.
  static void PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, eng::Camera* camera = nullptr);
  // The same lateTime seconds later, waiting on the shared task host.
  static void PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, float lateTime,
                                eng::Camera* camera = nullptr);
  // The shared instance of that name; null (with an error line) when there is no such template.
  static DynamicWorldEffect* GetEffect(const std::string& key);

  // Collects the particle systems of the object and its children, once.
  void Init();
  // Every system emits its first burst's count at once; a system without bursts emits nothing.
  void Emit();
  // Every system emits its first burst's count after that burst's delay.
  void EmitWithTimeLates();
  void GoToPlace(eng::Vector3 position, eng::Quaternion rotation = eng::Quaternion::identity());

  const std::vector<eng::ParticleSystem*>& particleSystems() const { return _particleSystems; }

 private:
  static eng::Task PlayLate(std::string effectName, eng::Vector3 position, float lateTime, eng::Handle<eng::Camera> camera,
                            bool cameraGiven);
  eng::Task EmitLate(eng::Handle<eng::ParticleSystem> system, float delay, int count);
  static int FirstBurstCount(const eng::ParticleSystem& system);

  std::vector<eng::ParticleSystem*> _particleSystems;
  bool _isInited = false;

  static inline std::map<std::string, eng::Handle<DynamicWorldEffect>> _dynamicWorldEffects;
  static inline eng::Handle<eng::GameObject> _effectsContainer;
};
