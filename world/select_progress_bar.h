#pragma once
// The hold-to-select bar under the finger while a long press on the map runs (template "UI/ProgressBar").
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector.h"

namespace eng {
class Transform;
}
namespace eng::ui {
class Image;
class CanvasGroup;
}  // namespace eng::ui

class SelectProgressBar : public eng::Component {
 public:
  static constexpr const char* kTemplate = "UI/ProgressBar";
  static inline eng::Handle<SelectProgressBar> Instance;

  // Registers the bar's template.
  static void RegisterTemplate();
  // Instantiates the template at path unless a bar exists.
  static void Show(const std::string& path);
  // Destroys the bar; nothing when none exists.
  static void Hide();
  // Fill and alpha from the curves at the hold time's fraction.
  void SetFiller(float inhTime);
  // Screen pixels.
  void SetPosition(eng::Vector3 position);

  eng::AnimationCurve _fillCurve;
  eng::AnimationCurve _alphaCurve;
  eng::ui::Image* _fillImage = nullptr;
  eng::ui::CanvasGroup* _canvasGroup = nullptr;
  eng::Transform* _rootTransform = nullptr;
};
