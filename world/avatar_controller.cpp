/*
 * Looks up avatar pictures by number and saves the player's pick. The pick is static, so it
 * outlives the component and stays set after a save until ForgetPick.
 */
#include "world/avatar_controller.h"

#include <memory>

#include "core/account/login_controller.h"
#include "engine/core/log.h"

const std::string& AvatarController::GetSprite(int spriteIndex) const {
  if (spriteIndex >= 0 && spriteIndex < GetSpriteCount()) return _sprites[static_cast<size_t>(spriteIndex)];
  return _defaultSprite;
}

int AvatarController::GetActualId() { return LoginController::LoginResponse.data.logo; }

void AvatarController::SetActualSprite([[maybe_unused]] const std::string& sprite, int id) { _currentAvatarIndex = id; }

void AvatarController::SaveActualSprite(Callback onDone) {
  if (_currentAvatarIndex < 0) {
    eng::Log::Info("No avatar was picked: nothing to save");
    if (onDone) onDone();
    return;
  }
  // Both outcomes need the one callback, which can be moved only once, so the two lambdas share
  // it. On failure it still runs, but OnAvatarChanged is not raised.
  auto done = std::make_shared<Callback>(std::move(onDone));
  LoginController::ChangeAvatar(
      _currentAvatarIndex,
      [done] {
        OnAvatarChanged.Raise();
        if (*done) (*done)();
      },
      [done] {
        if (*done) (*done)();
      });
}

void AvatarController::OnEnable() { Instance = eng::Handle<AvatarController>(this); }

void AvatarController::OnDisable() {
  if (Instance == this) Instance = {};
}
