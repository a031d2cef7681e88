/*
 * Plays a window's show and hide motions as coroutines that advance once per frame. Show and Hide
 * hand the same root and group to their own parameter set, whose ShowHide restarts Run; Run places
 * the root at the start point, moves it and ends with onDone.
 */
#include "core/ui/mover.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

eng::Vector3 Mover::ShowHideParams::LocalPosition(Point point) {
  switch (point) {
    case Point::Up: return {0, _offsetWindow, 0};
    case Point::Down: return {0, -_offsetWindow, 0};
    case Point::Right: return {_offsetWindow, 0, 0};
    case Point::Left: return {-_offsetWindow, 0, 0};
    case Point::Center: break;
  }
  return {0, 0, 0};
}

void Mover::ShowHideParams::ShowHide(eng::Component* host, eng::Transform* rootTrans, eng::ui::CanvasGroup* group,
                                     Callback onDone) {
  // A stopped run does not reach its end, so its onDone is not called.
  if (_moving) host->StopCoroutine(_moving);
  _moving = host->StartCoroutine(Run(rootTrans, group, std::move(onDone)));
}

eng::Task Mover::ShowHideParams::Run(eng::Handle<eng::Transform> root, eng::Handle<eng::ui::CanvasGroup> group,
                                     Callback onDone) {
  if (group) group->SetInteractable(false);
  const eng::Vector3 start = LocalPosition(_startPoint), end = LocalPosition(_destPoint);
  if (root) {
    root->SetLocalPosition(start);
    root->SetLocalScale(eng::Vector3::one() * _scaleCurve.Evaluate(0));
  }
  float timer = 0;
  co_await eng::NextFrame();
  while (true) {
    timer += eng::Time::deltaTime();
    float u = timer / _transitionTime;
    if (root) {
      // With 0.25 s and linear curves, 0.1 s gives u = 0.4, so a move from Down to Center stands
      // at y = -5000 + 5000 * 0.4 = -3000.
      root->SetLocalPosition(start + (end - start) * eng::Mathf::Clamp01(_moveCurve.Evaluate(u)));
      root->SetLocalScale(eng::Vector3::one() * _scaleCurve.Evaluate(u));
    }
    // Tested after the root is placed, so the frame that passes the transition time still applies
    // its position.
    if (!(timer <= _transitionTime)) break;
    co_await eng::NextFrame();
  }
  // Cleared before onDone, which may start this motion again and store a new handle here.
  _moving = {};
  if (group) group->SetInteractable(true);
  Call(onDone);
}

void Mover::Show(Callback onDone) { _showParams.ShowHide(this, _mainRoot.get(), _group.get(), std::move(onDone)); }

void Mover::Hide(Callback onDone) { _hideParams.ShowHide(this, _mainRoot.get(), _group.get(), std::move(onDone)); }
