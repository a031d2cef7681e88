#pragma once
// The avatar pictures, indexed by the avatar number of a profile, and the player's avatar change: the picker
// remembers a pick, the save sends it and announces the change.
#include <string>
#include <vector>

#include "core/ui/window_action.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

class AvatarController : public eng::Component {
 public:
  static inline eng::Handle<AvatarController> Instance;
  // Raised after the player's new avatar was saved.
  static inline eng::Event<> OnAvatarChanged;

  int GetSpriteCount() const { return static_cast<int>(_sprites.size()); }
  // The picture of that avatar number; the default picture for a number outside the list.
  const std::string& GetSprite(int spriteIndex) const;
  const std::string& GetActualSprite() const { return GetSprite(GetActualId()); }
  static int GetActualId();

  // Remembers the picked avatar for the save (the picture itself is not kept).
  static void SetActualSprite(const std::string& sprite, int id);
  // Sends the picked avatar; on success raises OnAvatarChanged, then onDone. Without a pick nothing is sent.
  static void SaveActualSprite(Callback onDone);
  static int PickedAvatar() { return _currentAvatarIndex; }
  // Forgets the pick (a new run of the picker, tests).
  static void ForgetPick() { _currentAvatarIndex = -1; }

  void OnEnable() override;
  void OnDisable() override;

  // Set by the scene.
  std::vector<std::string> _sprites;
  std::string _defaultSprite;

 private:
  static inline int _currentAvatarIndex = -1;
};
