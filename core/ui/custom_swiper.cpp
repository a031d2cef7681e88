/*
 * Turns a drag into motion of one panel along one axis. OnBeginDrag settles the swipe type and
 * stores where the finger and the panel were; OnDrag passes those values to the directions, and
 * those of the matching type move the panel and raise their event. Update pulls the panel back
 * through SpringBack, so OnBeginDrag has to run before OnDrag for the stored values to fit the
 * drag.
 */
#include "core/ui/custom_swiper.h"

#include <algorithm>
#include <cmath>

#include "core/ui/swipe_hider.h"

namespace {
using SwipeType = CustomSwiper::SwipeType;

bool Vertical(SwipeType type) { return type == SwipeType::Up || type == SwipeType::Down; }
// +1 when the swipe goes towards larger coordinates on its axis.
float Sign(SwipeType type) { return type == SwipeType::Up || type == SwipeType::Right ? 1.0f : -1.0f; }
float OnAxis(SwipeType type, eng::Vector3 v) { return Vertical(type) ? v.y : v.x; }
float OnAxis(SwipeType type, eng::Vector2 v) { return Vertical(type) ? v.y : v.x; }
}  // namespace

void CustomSwiper::SwipeDirection::Check(SwipeType swipeType, eng::Transform* root, const eng::Transform* showPoint,
                                         eng::Vector2 startMousePos, float startOffset,
                                         const eng::ui::PointerEvent& eventData) {
  if (swipeType != _swipeType || !eng::Alive(root) || !eng::Alive(showPoint)) return;
  eng::Vector3 result = showPoint->position();
  float show = OnAxis(swipeType, result);
  // Subtracting the start offset keeps a panel that is still springing back from jumping: with
  // show at 100 and the panel at 80 the offset is 20, so 50 units of finger travel give 100 + 50 -
  // 20 = 130, which is 80 + 50.
  float moved = show + OnAxis(swipeType, eventData.position - startMousePos) - startOffset;
  // Never past the show point against the swipe.
  moved = Sign(swipeType) > 0 ? std::max(moved, show) : std::min(moved, show);
  (Vertical(swipeType) ? result.y : result.x) = moved;
  // The sign lets one comparison serve both ways: for Down with the destination at 40 and moved at
  // 30, (30 - 40) * -1 = 10 counts as beyond.
  if (_destinationPoint && (moved - OnAxis(swipeType, _destinationPoint->position())) * Sign(swipeType) > 0) OnSwiped.Raise();
  root->SetPosition(result);
}

CustomSwiper::SwipeDirection& CustomSwiper::AddDirection(SwipeType type, eng::Transform* destinationPoint, std::string name) {
  auto direction = std::make_unique<SwipeDirection>();
  direction->_name = std::move(name);
  direction->_destinationPoint = destinationPoint;
  direction->_swipeType = type;
  _swipeDirections.push_back(std::move(direction));
  return *_swipeDirections.back();
}

void CustomSwiper::Update() { SpringBack(_root.get(), _showPoint.get(), _returnSpeed); }

void CustomSwiper::OnBeginDrag(const eng::ui::PointerEvent& e) {
  _startMousePoint = e.position;
  eng::Vector2 d = e.delta;
  // A tie goes to the vertical axis, and a zero delta ends up as Down.
  if (std::fabs(d.x) > std::fabs(d.y))
    _actualSwipeType = d.x > 0 ? SwipeType::Right : SwipeType::Left;
  else
    _actualSwipeType = d.y > 0 ? SwipeType::Up : SwipeType::Down;
  if (_root && _showPoint)
    _startOffset = OnAxis(_actualSwipeType, _showPoint->position()) - OnAxis(_actualSwipeType, _root->position());
}

void CustomSwiper::OnDrag(const eng::ui::PointerEvent& e) {
  for (auto& direction : _swipeDirections)
    direction->Check(_actualSwipeType, _root.get(), _showPoint.get(), _startMousePoint, _startOffset, e);
}
