// The stand-in advert network's views: "Adverts/RewardedVideo" (full screen, with its countdown) and
// "Adverts/Banner" (a strip at the bottom, above the main HUD's bottom bar).
#include "app/templates/ui_templates.h"
#include "core/services/advert_video.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_node.h"

namespace {
using eng::Color;
using eng::ui::TextAnchor;
using eng::ui::UiNode;

void BuildRewardedVideo(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kAdvert);
  auto* video = root.Add<AdvertVideo>();
  root.Child("Screen").Stretch().AddImage("UI/Backgrounds/Dim", Color(0.05f, 0.05f, 0.08f, 1));
  root.Child("Title").Size({900, 200}).Position({0, 120}).AddText("Advertisement", 90)->SetAlignment(TextAnchor::MiddleCenter);
  eng::ui::Text* countdown = root.Child("Countdown").Size({900, 120}).Position({0, -80}).AddText("", 56);
  countdown->SetAlignment(TextAnchor::MiddleCenter);
  countdown->SetColor(Color(1, 0.82f, 0.35f, 1));
  video->_countdownText = countdown;
}

// Below the main layer, so the windows cover it; at the bottom, standing on the main HUD's bottom bar (236
// high) in the gap between the road button on the left (up to x 444) and the photo button on the right (from
// x 920), so that neither hides any of it.
void BuildBanner(UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(ui_sorting::kBanner);
  UiNode strip = root.Child("Strip").Anchors({0.5f, 0}, {0.5f, 0}).Pivot({0.5f, 0}).Position({140, 244}).Size({440, 56});
  strip.AddImage("UI/Panels/DialogCard", Color(0.1f, 0.1f, 0.12f, 0.9f));
  strip.Child("Text").Stretch().AddText("Advertisement (test)", 28)->SetAlignment(TextAnchor::MiddleCenter);
}
}  // namespace

eng::Template AdvertVideoTemplate() { return eng::ui::UiTemplate("RewardedVideo", BuildRewardedVideo); }
eng::Template AdvertBannerTemplate() { return eng::ui::UiTemplate("Banner", BuildBanner); }
