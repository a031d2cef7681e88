#include "world/owner_labels.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/scene3d/sprite_renderer.h"
#include "engine/scene3d/text_mesh.h"
#include "world/avatar_controller.h"
#include "world/money_effect.h"
#include "world/owner_colors.h"
#include "world/street_player_name.h"
#include "world/street_point.h"
#include "world/team_color_controller.h"

using eng::GameObject;

namespace {
constexpr float kCharacterSize = 4;
// The world width of an average character of the labels' font at that size.
constexpr float kSymbolWidth = 2.3f;
constexpr float kAvatarSize = 7;

// The team colours as the street colours.
class TeamOwnerColors : public OwnerColors {
 public:
  eng::Color OfStreet(int streetId) override { return TeamColorController::GetColorByStreetId(streetId); }
  eng::Color OfOwner(const std::string& ownerId) override { return TeamColorController::GetColorByOwnerId(ownerId); }
};

eng::TextMesh* Text(const char* name, eng::Transform* parent, eng::Vector3 at, eng::Color color) {
  auto* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* text = go->AddComponent<eng::TextMesh>();
  text->SetCharacterSize(kCharacterSize);
  text->SetFontSize(10);
  text->SetColor(color);
  text->SetLeftAligned(true);
  return text;
}

eng::SpriteRenderer* Picture(const char* name, eng::Transform* parent, eng::Vector3 at, float size, std::string sprite) {
  auto* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* picture = go->AddComponent<eng::SpriteRenderer>();
  picture->SetSprite(std::move(sprite));
  picture->SetSize({size, size});
  return picture;
}

// The anchor faces the camera: its content is turned half round so that it reads from the camera's side, the
// name starting at the anchor and the avatar before it.
void BuildLabel(StreetPoint& slot) {
  auto* go = GameObject::Create("StreetPlayerName", slot.transform());
  go->transform()->SetLocalPosition({0, 0, OwnerLabels::LabelZ});
  auto* label = go->AddComponent<StreetPlayerName>();
  label->_symbolSizeWorldCoef = kSymbolWidth;
  auto* anchor = GameObject::Create("Texts", go->transform());
  label->_textsAncor = anchor->transform();
  // Shown once the label knows its street has an owner.
  anchor->SetActive(false);
  auto* content = GameObject::Create("Content", anchor->transform());
  content->transform()->SetLocalEulerAngles({0, 180, 0});
  label->_textMeshGalo = Text("NameGalo", content->transform(), {0.35f, -0.35f, 0.05f}, eng::Color::white());
  label->_textMesh = Text("Name", content->transform(), {0, 0, 0}, eng::Color::white());
  const float avatarX = -(kAvatarSize / 2 + 1.5f);
  label->_avatarGaloSpriteRenderer = Picture("AvatarGalo", content->transform(), {avatarX, 0, 0.05f}, kAvatarSize + 1.4f, "UI/HUD/Disc");
  label->_avatarIconSpriteRenderer =
      Picture("Avatar", content->transform(), {avatarX, 0, 0}, kAvatarSize, OwnerLabels::DefaultAvatar);
}
}  // namespace

void OwnerLabels::Build() {
  static TeamOwnerColors teamColors;
  OwnerColors::Install(&teamColors);
  // The slots join their registry only when the scene's build ends: they are found as objects.
  for (StreetPoint* slot : GameObject::FindObjectsOfType<StreetPoint>(true)) BuildLabel(*slot);

  auto* owners = GameObject::Create("Ownership");
  auto* avatars = owners->AddComponent<AvatarController>();
  for (int i = 0; i < AvatarCount; ++i) avatars->_sprites.push_back("Avatars/" + std::to_string(i));
  avatars->_defaultSprite = DefaultAvatar;
  auto* money = owners->AddComponent<MoneyEffect>();
  money->_audioSource = owners->AddComponent<eng::AudioSource>();
  money->_growSound = eng::AudioClip::Register("MoneyGrow", 0.5f);
  money->_reduceSound = eng::AudioClip::Register("MoneyReduce", 0.5f);
}
