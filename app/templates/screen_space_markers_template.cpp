// The screen-space marker templates "ScreenSpaceMarkers/...": a round badge with a sign over a caption for
// every marker kind, the construction timer with its two bars, the full-warehouse badge with its stack
// shadow, the falling coin and the rating-place number. Each stands on the point it follows.
#include <vector>

#include "app/templates/ui_templates.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"
#include "hud/construction_marker.h"
#include "hud/full_warehouse_marker.h"
#include "hud/screen_space_marker.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

// The dark backing shared by the caption pills and the construction panel; its alpha of 0.85 lets
// a little of the scene through.
const Color kCaptionBack(0.08f, 0.07f, 0.1f, 0.85f);

// One entry of the marker table. The captionKey is a localization key, not the text itself. The
// pointers refer to string literals, so a copied Badge stays valid for the whole run.
struct Badge {
  const char* name;
  Color color;
  const char* sign;
  const char* captionKey;
};

// Unlike the sheet_layout function of the same name, this puts the text on the given node itself
// and always centres it. The raycast target is off so that the text does not take taps meant for a
// button beneath it.
eng::ui::Text* Label(UiNode node, const std::string& text, float size, Color color = Color::white()) {
  eng::ui::Text* label = node.AddText(text, size);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

// The marker on the root: bottom-centre pivot, so it stands above the followed point.
ScreenSpaceMarker* MarkerRoot(UiNode root, eng::Vector2 size) {
  root.Pivot({0.5f, 0}).Size(size);
  return root.Add<ScreenSpaceMarker>();
}

// A tappable disc with a sign, and a caption pill below it.
ScreenSpaceMarker* BuildBadge(UiNode root, Color color, const std::string& sign, const std::string& caption) {
  // The height of 172 holds the disc of 116 at the top and the pill of 48 at the bottom, with a
  // gap of 8 between them.
  ScreenSpaceMarker* marker = MarkerRoot(root, {210, 172});
  UiNode disc = root.Child("Badge").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Size({116, 116});
  // The rim is 12 units larger than the disc and is added before the fill, so the fill covers its
  // middle and leaves a light ring.
  disc.Child("Rim").Size({128, 128}).AddImage("UI/HUD/Disc", Color(1, 1, 1, 0.95f))->SetRaycastTarget(false);
  marker->_image = disc.Child("Fill").Stretch().AddImage("UI/HUD/Disc", color);
  marker->_button = disc.AddButton();
  Label(disc.Child("Sign").Stretch(), sign, 60);
  // With an empty caption no pill is made and _text is not assigned here.
  if (!caption.empty()) {
    UiNode pill = root.Child("Caption").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Size({210, 48});
    pill.AddImage("", kCaptionBack)->SetRaycastTarget(false);
    marker->_text = Label(pill.Child("Label").Stretch(), caption, 30);
  }
  // Called last, once the child images exist and the marker's fields are set; the other builders
  // below keep the same order.
  marker->InicilizeImages();
  return marker;
}

// A display-only bar along the bottom of parent. It stretches with the parent's width less 32, so
// a panel 250 wide gives a bar of 218. Without withBack the back colour is ignored.
eng::ui::Slider* Bar(UiNode parent, const char* name, Color back, Color fill, bool withBack) {
  UiNode bar = parent.Child(name).Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Position({0, 16}).Size({-32, 26});
  if (withBack) bar.AddImage("", back)->SetRaycastTarget(false);
  // Both anchors sit on the left edge and the width is zero, so the fill starts empty and its
  // extent is left to the slider.
  UiNode fillNode = bar.Child("Fill").Anchors({0, 0}, {0, 1}).Pivot({0, 0.5f}).Size({0, 0});
  fillNode.AddImage("", fill)->SetRaycastTarget(false);
  auto* slider = bar.Add<eng::ui::Slider>();
  slider->SetFillRect(fillNode.rect());
  slider->SetInteractable(false);
  return slider;
}

// The whole panel is the tap target here, and the marker gets neither _image nor _text. The time
// and the two bars go to a second component on the same root, ConstructionMarker.
void BuildConstruction(UiNode root) {
  ScreenSpaceMarker* marker = MarkerRoot(root, {250, 108});
  UiNode panel = root.Child("Panel").Stretch();
  panel.AddImage("", kCaptionBack);
  marker->_button = panel.AddButton();
  auto* construction = root.Add<ConstructionMarker>();
  UiNode time = panel.Child("Time").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Position({0, -6}).Size({0, 64});
  construction->_time = Label(time, "", 44, Color(1, 0.86f, 0.4f, 1));
  // The boosted bar runs ahead under the main one.
  construction->_boostedSlider = Bar(panel, "Boosted", Color(0.25f, 0.24f, 0.3f, 1), Color(0.55f, 0.9f, 1, 1), true);
  // It has the same rectangle as the boosted bar and is added after it, so it is drawn on top. A
  // back of its own would hide the boosted fill, which is why withBack is false and an empty Color
  // is enough.
  construction->_slider = Bar(panel, "Progress", Color(), Color(0.95f, 0.73f, 0.2f, 1), false);
  marker->InicilizeImages();
}

// Repeats the disc and pill of BuildBadge, because the shadow has to be added before the rim to
// lie under it. The root is 180 high, which leaves 16 between the disc and the pill.
void BuildFullWarehouse(UiNode root) {
  ScreenSpaceMarker* marker = MarkerRoot(root, {210, 180});
  UiNode disc = root.Child("Badge").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Size({116, 116});
  auto* full = root.Add<FullWarehouseMarker>();
  full->_screenSpaceMarker = marker;
  UiNode shadow = disc.Child("Shadow").Position({12, -12}).Size({116, 116});
  shadow.AddImage("UI/HUD/Disc", Color(0.55f, 0.4f, 0.1f, 1))->SetRaycastTarget(false);
  full->_shadow = shadow.object();
  disc.Child("Rim").Size({128, 128}).AddImage("UI/HUD/Disc", Color(1, 1, 1, 0.95f))->SetRaycastTarget(false);
  marker->_image = disc.Child("Fill").Stretch().AddImage("UI/HUD/Disc", Color(1, 0.78f, 0.22f, 1));
  marker->_button = disc.AddButton();
  // Rich text makes the sprite tag show as a picture instead of as literal characters.
  Label(disc.Child("Sign").Stretch(), "<sprite=4>", 62)->SetRichText(true);
  UiNode pill = root.Child("Caption").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Size({210, 48});
  pill.AddImage("", kCaptionBack)->SetRaycastTarget(false);
  marker->_text = Label(pill.Child("Label").Stretch(), eng::Localization::Get("Marker_FullWarehouse"), 30);
  marker->InicilizeImages();
}

// The coin has no button, and neither its image nor its sign is a raycast target, so it does not
// block taps on what lies behind it.
void BuildCoin(UiNode root) {
  ScreenSpaceMarker* marker = MarkerRoot(root, {64, 64});
  marker->_image = root.Child("Coin").Stretch().AddImage("UI/HUD/Disc", Color(1, 0.8f, 0.2f, 1));
  marker->_image->SetRaycastTarget(false);
  Label(root.Child("Sign").Stretch(), "<sprite=4>", 40)->SetRichText(true);
  marker->InicilizeImages();
}

void BuildPlace(UiNode root) {
  ScreenSpaceMarker* marker = MarkerRoot(root, {160, 100});
  // The text starts empty; the place is written later through _text.
  marker->_text = Label(root.Child("Place").Stretch(), "", 72, Color(1, 0.86f, 0.35f, 1));
  marker->InicilizeImages();
}

// The table is built on the first call and then shared by reference. Names must stay unique, since
// each becomes part of a resource path.
const std::vector<Badge>& Badges() {
  static const std::vector<Badge> badges{
      {"NoAllianceMarker", {0.86f, 0.26f, 0.22f, 1}, "!", "Marker_NoAlliance"},
      {"BadAllianceMarker", {0.93f, 0.5f, 0.15f, 1}, "!", "Marker_BadAlliance"},
      {"AlmostBadAllianceMarker", {0.9f, 0.72f, 0.16f, 1}, "!", "Marker_AlmostBadAlliance"},
      {"LevelUpMarker", {0.58f, 0.34f, 0.86f, 1}, "+1", "Marker_LevelUp"},
      {"RaidAvailableAttack", {0.6f, 0.12f, 0.16f, 1}, "X", "Marker_RaidAvailable"},
      {"RaidCongratulation", {0.2f, 0.62f, 0.32f, 1}, "X", "Marker_RaidCongratulation"},
      {"RaidAttack", {0.86f, 0.2f, 0.2f, 1}, "!!", "Marker_RaidDefend"},
      {"BuildDone", {0.24f, 0.7f, 0.35f, 1}, "GO", "Marker_BuildDone"},
      {"BankMarker", {0.22f, 0.45f, 0.78f, 1}, "$", "Marker_Bank"},
      {"DepositMarker", {0.95f, 0.7f, 0.15f, 1}, "$", "Marker_Deposit"},
      {"MafiaMarker", {0.42f, 0.16f, 0.3f, 1}, "M", "Marker_Mafia"},
      {"LockedBuildingMarker", {0.45f, 0.45f, 0.5f, 1}, "L", "Marker_Locked"},
      {"NoRentalPriceMarker", {0.16f, 0.58f, 0.56f, 1}, "?", "Marker_NoRentalPrice"},
      {"RentRequestMarker", {0.16f, 0.58f, 0.56f, 1}, "!", "Marker_RentRequest"},
      {"RentAvailableMarker", {0.16f, 0.58f, 0.56f, 1}, "R", "Marker_RentAvailable"},
  };
  return badges;
}

// The folder goes only into the registered path; the template itself keeps the bare name.
void Register(const std::string& name, std::function<void(UiNode)> build) {
  eng::Resources::Register(ScreenSpaceMarker::kFolder + name, eng::ui::UiTemplate(name, std::move(build)));
}
}  // namespace

void RegisterMarkerTemplates() {
  for (const Badge& badge : Badges())
    Register(badge.name, [badge](UiNode root) {
      // The badge is captured by copy, and the caption is looked up when the builder runs, so it
      // is not fixed to the language set at registration.
      BuildBadge(root, badge.color, badge.sign, eng::Localization::Get(badge.captionKey));
    });
  Register(ConstructionMarker::_resourcesName, BuildConstruction);
  Register(FullWarehouseMarker::_resourcesName, BuildFullWarehouse);
  Register("Coins", BuildCoin);
  Register("LeaderPlace", BuildPlace);
}
