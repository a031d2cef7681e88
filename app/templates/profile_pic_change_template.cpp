// The avatar dialog "UI/ProfilePicChangeDialog": the avatars of the avatar store in a grid of toggles (the
// chosen one ringed), the done button; the background closes it too.
#include <string>

#include "app/templates/card_builder.h"
#include "app/templates/ui_templates.h"
#include "engine/core/log.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "hud/avatar_toggle.h"
#include "screens/pop_up_profile_pic_change_dialog.h"
#include "world/avatar_controller.h"

namespace {
using eng::Color;
using eng::Localization;
using eng::ui::UiNode;

// Builds the avatar dialog on a shared card and adds one toggle cell per sprite of the avatar
// store. The sprite index doubles as the avatar's id, and a common toggle group ties the cells
// together as one choice.
constexpr int kColumns = 4;
constexpr float kCell = 190, kSpacing = 20;

void BuildProfilePicChange(UiNode root) {
  auto* window = root.Add<PopUpProfilePicChangeDialog>();
  Card card = BuildCard(root, ui_sorting::kPopUp, {940, 900}, Localization::Get("ProfilePicChangeDialog_Title"),
                        Localization::Get("ProfilePicChangeDialog_Done"));
  window->_hideButton = card.button;
  // The card supplies its background as an image, so its node is wrapped again to put a button on
  // it.
  window->_hideBg = UiNode(*card.background->gameObject()).AddButton();

  UiNode grid = card.panel.Child("Avatars").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Position({0, -170}).Size({860, 420});
  auto* group = grid.Add<eng::ui::ToggleGroup>();
  const AvatarController* avatars = AvatarController::Instance.get();
  // Without a store the count stays 0 and the loop is skipped, so the dialog still gets its title
  // and both ways to close.
  if (!avatars) eng::Log::Error("There is no avatar store: the avatar dialog has no avatars");
  const int count = avatars ? avatars->GetSpriteCount() : 0;
  const float rowWidth = kColumns * kCell + (kColumns - 1) * kSpacing;
  for (int id = 0; id < count; ++id) {
    // Positions are cell centres measured from the grid's top centre. The row is 4 * 190 + 3 * 20
    // = 820 wide, so id 5 (column 1, row 1) gets x = -410 + 210 + 95 = -105 and y = -210 - 95 =
    // -305.
    const float x = -rowWidth / 2 + (id % kColumns) * (kCell + kSpacing) + kCell / 2;
    const float y = -(id / kColumns) * (kCell + kSpacing) - kCell / 2;
    UiNode cell = grid.Child("Avatar_" + std::to_string(id)).Anchors({0.5f, 1}, {0.5f, 1}).Position({x, y}).Size({kCell, kCell});
    eng::ui::Image* ring = cell.Child("Ring").Stretch().AddImage("UI/HUD/Ring", Color(1, 0.82f, 0.35f, 1));
    // The picture is 30 smaller than its cell, so 15 units of the ring stay visible around it.
    UiNode picture = cell.Child("Picture").Stretch().Size({-30, -30});
    picture.AddImage(avatars->GetSprite(id));
    auto* toggle = cell.Add<eng::ui::Toggle>();
    toggle->SetGraphic(ring);
    toggle->SetGroup(group);
    auto* avatar = cell.Add<AvatarToggle>();
    avatar->_sprite = avatars->GetSprite(id);
    avatar->_id = id;
    avatar->_toggle = toggle;
    avatar->_button = picture.AddButton();
  }
}
}  // namespace

eng::Template ProfilePicChangeDialogTemplate() {
  return eng::ui::UiTemplate(PopUpProfilePicChangeDialog::kWindowName, BuildProfilePicChange);
}
