/*
 * Builds the bar's template in code and keeps at most one bar through Instance. RegisterTemplate
 * has to run before Show can load the template by its path. SetFiller and SetPosition then drive
 * the bar that Show made, until Hide destroys it.
 */
#include "world/select_progress_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_node.h"

namespace {
// Above the main layer's windows, below the pop-ups.
constexpr int kSortingOrder = 200;
// The bar sits this far above the finger so the finger does not hide it.
constexpr float kAboveFinger = 60;

void BuildBar(eng::ui::UiNode root) {
  root.Add<eng::ui::Canvas>()->SetSortingOrder(kSortingOrder);
  auto* bar = root.Add<SelectProgressBar>();
  eng::ui::UiNode frame = root.Child("Bar").Anchors({0, 0}, {0, 0}).Size({220, 36});
  // The bar is drawn while the finger is still pressing the map, so neither its images nor its
  // group may take the pointer.
  frame.AddImage("", eng::Color(0.08f, 0.07f, 0.1f, 0.85f))->SetRaycastTarget(false);
  // The negative size is relative to the stretched frame: 220 by 36 less 12 each way leaves 208 by
  // 24 for the fill.
  eng::ui::UiNode fill = frame.Child("Fill").Stretch().Size({-12, -12});
  eng::ui::Image* image = fill.AddImage("", eng::Color(0.95f, 0.78f, 0.2f, 1));
  image->SetType(eng::ui::Image::Type::Filled);
  image->SetRaycastTarget(false);
  bar->_fillImage = image;
  bar->_canvasGroup = frame.Add<eng::ui::CanvasGroup>();
  bar->_canvasGroup->SetBlocksRaycasts(false);
  bar->_rootTransform = frame.object()->transform();
  bar->_fillCurve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  // Alpha climbs from 0.4 to 1 over the first 0.3 of the hold, so at 0.15 it is 0.7.
  bar->_alphaCurve = eng::AnimationCurve::Linear(0, 0.4f, 0.3f, 1);
}
}  // namespace

void SelectProgressBar::RegisterTemplate() { eng::Resources::Register(kTemplate, eng::ui::UiTemplate("ProgressBar", BuildBar)); }

void SelectProgressBar::Show(const std::string& path) {
  if (Instance) return;
  const eng::Template* tpl = eng::Resources::Load(path);
  if (!tpl) {
    eng::Log::Error("There is no progress bar template " + path);
    return;
  }
  eng::GameObject* go = eng::Instantiate(*tpl);
  Instance = go ? go->GetComponent<SelectProgressBar>() : nullptr;
}

void SelectProgressBar::Hide() {
  if (!Instance) return;
  eng::Destroy(Instance->gameObject());
  // Cleared at once, so that a Show right after this makes a new bar.
  Instance = nullptr;
}

void SelectProgressBar::SetFiller(float inhTime) {
  if (_fillImage) _fillImage->SetFillAmount(_fillCurve.Evaluate(inhTime));
  if (_canvasGroup) _canvasGroup->SetAlpha(_alphaCurve.Evaluate(inhTime));
}

void SelectProgressBar::SetPosition(eng::Vector3 position) {
  if (_rootTransform) _rootTransform->SetPosition(position + eng::Vector3{0, kAboveFinger, 0});
}
