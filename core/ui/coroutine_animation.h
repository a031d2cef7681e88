#pragma once
// Small keyed tweens on the shared frame-task host, so they outlive the window that started them.
// Starting a tween on a key stops the one running for that key; a tween ends by itself, by a newer one
// on its key, or when its object is destroyed.
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/math/vector.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

class CoroutineAnimation {
 public:
  // A collapsible list row: folds away by turning about its horizontal axis, then shrinking to zero
  // height; unfolds in the reverse order.
  class LayoutScaleble {
   public:
    explicit LayoutScaleble(eng::ui::LayoutElement* layoutElement, float tranzitionTime = 0.4f)
        : _layoutElement(layoutElement), _tranzitionTime(tranzitionTime) {}

    // momentum: at once, without transition.
    void Collapse(bool momentum);
    void Rize(bool momentum);
    // Whether the row's preferred height is its expanded height (0 before the first fold or unfold).
    bool Rized() const;
    void Rescale(bool toCollapse, bool momentum);
    void Init();

   private:
    eng::Handle<eng::ui::LayoutElement> _layoutElement;
    float _tranzitionTime;
    float _defaultHeight = 0;
    eng::Handle<eng::ui::RectTransform> _rectTransform;
    bool _inited = false;
  };

  static void StartCoroutineProtected(const eng::Object* keyObject, eng::Task task);
  // Animates the rectangle's size through scales in order, each step taking time / (count - 1).
  static void MultipleRescale(eng::ui::RectTransform* rectTransform, std::vector<eng::Vector2> scales, float time);
  // Moves the object's world position from `from` to `to` in time seconds.
  static void Transtale(eng::Transform* transform, eng::Vector3 from, eng::Vector3 to, float time);

 private:
  static eng::Task Rescales(eng::Handle<eng::ui::RectTransform> rect, std::vector<eng::Vector2> scales, float stepTime);
  static eng::Task SizeStep(eng::Handle<eng::ui::RectTransform> rect, eng::Vector2 from, eng::Vector2 to, float time);
  static eng::Task Move(eng::Handle<eng::Transform> transform, eng::Vector3 from, eng::Vector3 to, float time);
  static eng::Task Fold(eng::Handle<eng::ui::LayoutElement> element, eng::Handle<eng::ui::RectTransform> rect,
                        bool toCollapse, float defaultHeight, float time);
  static eng::Task Turn(eng::Handle<eng::ui::RectTransform> rect, float from, float to, float time);
  static eng::Task Height(eng::Handle<eng::ui::LayoutElement> element, float from, float to, float time);

  // Keyed by the instance id of the key object.
  static std::map<int, eng::TaskHandle> _currentCoroutines;
};
