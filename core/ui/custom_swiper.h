#pragma once
// A panel that reacts to swipes in several directions: the first movement of a drag picks the direction,
// the panel follows the finger along its axis, and each direction raises its event while the panel is
// beyond that direction's destination. It springs back whenever nothing is held.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/ui/pointer_event.h"

class CustomSwiper : public eng::Component,
                     public eng::ui::BeginDragHandler,
                     public eng::ui::DragHandler,
                     public eng::ui::EndDragHandler {
 public:
  enum class SwipeType { Up = 0, Down = 1, Right = 2, Left = 3 };

  struct SwipeDirection {
    std::string _name;
    eng::Handle<eng::Transform> _destinationPoint;
    SwipeType _swipeType = SwipeType::Up;
    eng::Event<> OnSwiped;

    void Check(SwipeType swipeType, eng::Transform* root, const eng::Transform* showPoint, eng::Vector2 startMousePos,
               float startOffset, const eng::ui::PointerEvent& eventData);
  };

  // Directions live in the component; add them before the first drag.
  SwipeDirection& AddDirection(SwipeType type, eng::Transform* destinationPoint, std::string name = {});
  void SetRoot(eng::Transform* root) { _root = root; }
  void SetShowPoint(eng::Transform* point) { _showPoint = point; }
  void SetReturnSpeed(float speed) { _returnSpeed = speed; }
  SwipeType actualSwipeType() const { return _actualSwipeType; }

  void Update() override;
  void OnBeginDrag(const eng::ui::PointerEvent& e) override;
  void OnDrag(const eng::ui::PointerEvent& e) override;
  void OnEndDrag(const eng::ui::PointerEvent&) override {}

 private:
  std::vector<std::unique_ptr<SwipeDirection>> _swipeDirections;
  eng::Handle<eng::Transform> _root, _showPoint;
  float _returnSpeed = 15;
  SwipeType _actualSwipeType = SwipeType::Down;
  float _startOffset = 0;
  eng::Vector2 _startMousePoint;
};
