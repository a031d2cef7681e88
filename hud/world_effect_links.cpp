/*
 * Implements two HUD interfaces with the world's effect and avatar classes and registers them, so
 * HUD code can use them without including world headers. Install also passes avatar changes on to
 * the HUD's own event.
 */
#include "hud/world_effect_links.h"

#include "hud/avatar_pictures.h"
#include "hud/screen_effects.h"
#include "world/avatar_controller.h"
#include "world/dynamic_canvas_effect.h"
#include "world/dynamic_world_effect.h"

namespace {
class WorldScreenEffects : public ScreenEffects {
 public:
  void InitCanvas() override { DynamicCanvasEffect::InitCanvas(); }
  void PlayWorldEffect(const std::string& effect, eng::Vector3 point, float delay) override {
    // A zero or negative delay uses the overload without one.
    if (delay > 0)
      DynamicWorldEffect::PlayInScreenSpace(effect, point, delay);
    else
      DynamicWorldEffect::PlayInScreenSpace(effect, point);
  }
  void PlayCanvasEffect(const std::string& effect, eng::Vector3 point) override {
    DynamicCanvasEffect::PlayInScreenSpace(effect, point, false);
  }
};

class WorldAvatarPictures : public AvatarPictures {
 public:
  std::string ActualAvatarSprite() override {
    // Before an avatar controller exists, the sprite name is empty.
    return AvatarController::Instance ? AvatarController::Instance->GetActualSprite() : std::string();
  }
};
}  // namespace

void WorldEffectLinks::Install() {
  static WorldScreenEffects effects;
  static WorldAvatarPictures avatars;
  ScreenEffects::Install(&effects);
  AvatarPictures::Install(&avatars);
  static eng::ListenerId bridge{};
  // Removing the previous listener first keeps a repeated Install from raising the HUD event twice
  // per change.
  AvatarController::OnAvatarChanged.Remove(bridge);
  bridge = AvatarController::OnAvatarChanged.Add([] { AvatarPictures::OnAvatarChanged.Raise(); });
}
