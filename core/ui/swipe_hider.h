#pragma once
// Drag-down-to-dismiss: the panel follows the finger downwards (never above its show point), raises
// OnPressed once per drag when dragged below the press point (or when the close button is pressed),
// and springs back to its show point whenever nothing is held.
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"

class SwipeHider : public eng::Component,
                   public eng::ui::BeginDragHandler,
                   public eng::ui::DragHandler,
                   public eng::ui::EndDragHandler {
 public:
  eng::Event<> OnPressed;

  void SetHideButton(eng::ui::Button* button) { _hideButton = button; }
  void SetRoot(eng::Transform* root) { _root = root; }
  void SetShowPoint(eng::Transform* point) { _showPoint = point; }
  void SetPressPoint(eng::Transform* point) { _pressPoint = point; }
  void SetReturnSpeed(float speed) { _returnSpeed = speed; }

  void OnEnable() override;
  void Update() override;
  void OnBeginDrag(const eng::ui::PointerEvent& e) override;
  void OnDrag(const eng::ui::PointerEvent& e) override;
  void OnEndDrag(const eng::ui::PointerEvent&) override {}

 private:
  eng::Handle<eng::ui::Button> _hideButton;
  eng::Handle<eng::Transform> _root, _showPoint, _pressPoint;
  float _returnSpeed = 15;
  float _startOffset = 0;
  eng::Vector2 _startMousePoint;
  bool _isDragDone = false;
};

// Moves root a frame's share of the way back to its show point while no pointer is held.
void SpringBack(eng::Transform* root, const eng::Transform* showPoint, float returnSpeed);
