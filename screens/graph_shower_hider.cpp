/*
 * Runs a carousel in which SetGraph snaps the neighbours to their resting points and then slides
 * two graphs by coroutine. Each GraphRoot stores its place, and its Move reads that place again on
 * arrival to decide whether it is now the centre graph. Arrival in the centre raises a static
 * event, which the search by name waits for before it makes the next turn.
 */
#include "screens/graph_shower_hider.h"

#include <algorithm>

#include "core/ui/custom_swiper.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

void GraphShowerHider::GraphRoot::SetPos(GraphPos newPos) {
  _graphPos = newPos;
  if (_graphSwiper) _graphSwiper->SetEnabled(false);
}

void GraphShowerHider::GraphRoot::Check(GraphShowerHider& host, eng::Transform* leftPoint, eng::Transform* centerPoint,
                                        eng::Transform* rightPoint, float transTime, bool immediatle) {
  eng::Transform* point = _graphPos == GraphPos::Right ? rightPoint : _graphPos == GraphPos::Center ? centerPoint : leftPoint;
  if (!point || !_graphRootTrans) return;
  if (immediatle) _graphRootTrans->SetPosition(point->position());
  else host.StartCoroutine(Move(transTime, point->position()));
}

eng::Task GraphShowerHider::GraphRoot::Move(float transTime, eng::Vector3 destPos) {
  // The start position is read a frame later, after SetGraph has finished its immediate
  // placements, and the transform may be gone by then.
  co_await eng::NextFrame();
  if (!_graphRootTrans) co_return;
  const eng::Vector3 start = _graphRootTrans->position();
  float timer = 0;
  while (true) {
    timer += eng::Time::deltaTime();
    // With 0.2 s passed of 0.5 s, t is 0.4. A zero time gives 1 at once, which also avoids the
    // division.
    const float t = transTime > 0 ? std::clamp(timer / transTime, 0.0f, 1.0f) : 1.0f;
    if (_graphRootTrans) _graphRootTrans->SetPosition(eng::Vector3::LerpUnclamped(start, destPos, t));
    if (timer >= transTime) break;
    co_await eng::NextFrame();
  }
  // Both sliding graphs drop to the default colour; only the one whose place is now the centre
  // goes on to be selected, announced and given its swiper back.
  if (_selectMarker) _selectMarker->SetColor(_defaultColor);
  if (_graphPos != GraphPos::Center) co_return;
  if (_selectMarker) _selectMarker->SetColor(_selectedColor);
  OnCenterGraphChanged.Raise();
  if (_graphSwiper) _graphSwiper->SetEnabled(true);
}

void GraphShowerHider::SetGraph(bool isNext) {
  const int n = static_cast<int>(_graphRoots.size());
  if (n == 0) return;
  const int current = std::clamp(_actualGraphNum, 0, n - 1);
  // The index wraps at both ends: with three graphs and current 2, next is 0 and previous is 1.
  const int next = current + 1 < n ? current + 1 : 0;
  const int previous = current > 0 ? current - 1 : n - 1;
  auto place = [this](int index, GraphPos pos, bool immediately) {
    _graphRoots[static_cast<size_t>(index)].SetPos(pos);
    _graphRoots[static_cast<size_t>(index)].Check(*this, _leftPoint.get(), _centerPoint.get(), _rightPoint.get(), _transTime,
                                                  immediately);
  };
  // With two graphs, next and previous are the same one, and the later placement on the left wins.
  place(next, GraphPos::Right, true);
  place(current, GraphPos::Center, true);
  place(previous, GraphPos::Left, true);
  // Only the incoming and the outgoing graph slide; _actualGraphNum changes right away, before the
  // slide has ended.
  if (isNext) {
    place(next, GraphPos::Center, false);
    place(current, GraphPos::Left, false);
    _actualGraphNum = next;
  } else {
    place(previous, GraphPos::Center, false);
    place(current, GraphPos::Right, false);
    _actualGraphNum = previous;
  }
}

void GraphShowerHider::SetGraphByName(const std::string& graphName) {
  // Requests made while a search is running are dropped, not queued.
  if (_settingGraphByName) return;
  _settingGraphByName = true;
  StartCoroutine(SettingGraphByName(graphName));
}

eng::Task GraphShowerHider::SettingGraphByName(std::string graphName) {
  auto centreName = [this]() -> std::string {
    const size_t current = static_cast<size_t>(_actualGraphNum);
    return current < _graphRoots.size() ? _graphRoots[current].GetName() : std::string();
  };
  // One round at most: after as many turns as there are graphs every one has been in the centre.
  for (size_t turns = 0; centreName() != graphName && turns < _graphRoots.size(); ++turns) {
    co_await eng::NextFrame();
    bool changed = false;
    // The event is static, so clearing it drops the listeners of other subscribers too, not just
    // the one from the previous turn.
    GraphRoot::OnCenterGraphChanged.RemoveAll();
    GraphRoot::OnCenterGraphChanged.Add([&changed] { changed = true; });
    SetGraph(true);
    eng::WaitUntil arrived([&changed] { return changed; });
    co_await arrived;
  }
  // The last listener refers to a local of this coroutine and must not stay registered after it
  // ends.
  GraphRoot::OnCenterGraphChanged.RemoveAll();
  _settingGraphByName = false;
}
