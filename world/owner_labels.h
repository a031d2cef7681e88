#pragma once
// The scene's ownership display: a label over every street slot, the avatar pictures ("Avatars/0" to
// "Avatars/<AvatarCount - 1>", the default "UI/HUD/Avatar") and the money count-up.
class OwnerLabels {
 public:
  static constexpr int AvatarCount = 8;
  static constexpr const char* DefaultAvatar = "UI/HUD/Avatar";
  // Where along its street a label stands.
  static constexpr float LabelZ = 45;

  // After the city is built: one label under each street slot, the avatar and money objects, and the street
  // colours of the labels and effects taken from the team colours.
  static void Build();
};
