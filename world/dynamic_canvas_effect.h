#pragma once
// Interface effects played by name on the shared effects canvas: one pooled instance per name, or a new copy
// that destroys itself after 3 s; each plays by setting its animator's trigger "Emit".
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vector.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

class DynamicCanvasEffect : public eng::Component {
 public:
  static constexpr const char* Folder = "DynamicCanvasEffects/";
  static constexpr const char* CanvasPath = "DynamicCanvasEffects/EffectsCanvas";
  static constexpr float _destroyUnicInstanseTime = 3;

  // Instantiates the shared canvas once.
  static void InitCanvas();
  static void PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, bool unicInstance);
  // The pooled instance, lateTime seconds later.
  static void PlayInScreenSpace(const std::string& effectName, eng::Vector3 position, float lateTime);
  static eng::GameObject* Canvas() { return _effectsContainer.get(); }

  void Init();
  void Emit();

 private:
  static DynamicCanvasEffect* Spawn(const std::string& effectName);
  static DynamicCanvasEffect* GetEffect(const std::string& effectName);
  static eng::Task PlayLate(std::string effectName, eng::Vector3 position, float lateTime);

  eng::Animator* _animator = nullptr;

  static inline std::map<std::string, eng::Handle<DynamicCanvasEffect>> _dynamicCanvasEffects;
  static inline eng::Handle<eng::GameObject> _effectsContainer;
};
