/*
 * Runs tweens of size, position and list-row folding as tasks on the shared CoroutineHolder. The
 * entry points check their target, build a task and pass it to StartCoroutineProtected, which
 * keeps one handle per key object. The tasks hold handles and test them again after each wait,
 * since the target may be destroyed between frames. Each basic tween interpolates by elapsed time
 * and then sets the exact goal.
 */
#include "core/ui/coroutine_animation.h"

#include "core/util/coroutine_holder.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

std::map<int, eng::TaskHandle> CoroutineAnimation::_currentCoroutines;

namespace {
// Called only from loops where elapsed is below time, so time is above zero and the division is
// sound.
float Progress(float elapsed, float time) { return eng::Mathf::Clamp01(elapsed / time); }
}  // namespace

void CoroutineAnimation::StartCoroutineProtected(const eng::Object* keyObject, eng::Task task) {
  CoroutineHolder* holder = CoroutineHolder::Holder();
  // A new key gets an empty handle here. The id is that of the object passed in, so size and
  // position tweens on one rectangle replace each other, while a fold, keyed by its layout
  // element, runs beside them.
  eng::TaskHandle& current = _currentCoroutines[keyObject->GetInstanceID()];
  // The stopped tween leaves its object at the value it had reached; its goal is not applied.
  if (current) holder->StopCoroutine(current);
  current = holder->StartCoroutine(std::move(task));
}

void CoroutineAnimation::MultipleRescale(eng::ui::RectTransform* rectTransform, std::vector<eng::Vector2> scales, float time) {
  // A step needs two sizes, and this test also keeps the divisor below from being zero.
  if (scales.size() < 2 || !eng::Alive(rectTransform)) return;
  // Three sizes over 0.6 seconds make two steps of 0.3 seconds each.
  float stepTime = time / static_cast<float>(scales.size() - 1);
  StartCoroutineProtected(rectTransform, Rescales(rectTransform, std::move(scales), stepTime));
}

eng::Task CoroutineAnimation::Rescales(eng::Handle<eng::ui::RectTransform> rect, std::vector<eng::Vector2> scales,
                                       float stepTime) {
  for (size_t i = 0; i + 1 < scales.size() && rect; ++i) co_await SizeStep(rect, scales[i], scales[i + 1], stepTime);
}

eng::Task CoroutineAnimation::SizeStep(eng::Handle<eng::ui::RectTransform> rect, eng::Vector2 from, eng::Vector2 to,
                                       float time) {
  if (!rect) co_return;
  rect->SetSizeDelta(from);
  // The increment runs after the wait, so it adds the duration of the new frame. With a time of
  // zero the loop is skipped and the goal is set directly.
  for (float elapsed = 0; elapsed < time; elapsed += eng::Time::deltaTime()) {
    if (!rect) co_return;
    rect->SetSizeDelta(from + (to - from) * Progress(elapsed, time));
    co_await eng::NextFrame();
  }
  // The loop stops before progress reaches 1, so without this line the size would end just short
  // of the goal.
  if (rect) rect->SetSizeDelta(to);
}

void CoroutineAnimation::Transtale(eng::Transform* transform, eng::Vector3 from, eng::Vector3 to, float time) {
  if (!eng::Alive(transform)) return;
  StartCoroutineProtected(transform, Move(transform, from, to, time));
}

eng::Task CoroutineAnimation::Move(eng::Handle<eng::Transform> transform, eng::Vector3 from, eng::Vector3 to, float time) {
  if (!transform) co_return;
  transform->SetPosition(from);
  for (float elapsed = 0; elapsed < time; elapsed += eng::Time::deltaTime()) {
    if (!transform) co_return;
    transform->SetPosition(from + (to - from) * Progress(elapsed, time));
    co_await eng::NextFrame();
  }
  if (transform) transform->SetPosition(to);
}

void CoroutineAnimation::LayoutScaleble::Collapse(bool momentum) { Rescale(true, momentum); }

void CoroutineAnimation::LayoutScaleble::Rize(bool momentum) { Rescale(false, momentum); }

bool CoroutineAnimation::LayoutScaleble::Rized() const {
  // Exact comparison works because Height finishes by setting this very value. The answer is also
  // true while the row is only turning at full height, at the start of a collapse or the end of an
  // unfold.
  return _layoutElement && _layoutElement->preferredHeight() == _defaultHeight;
}

// Takes the present height as the expanded one, so it must run while the row is unfolded and its
// element alive. Rescale calls it once, before the first fold.
void CoroutineAnimation::LayoutScaleble::Init() {
  _defaultHeight = _layoutElement->preferredHeight();
  _rectTransform = dynamic_cast<eng::ui::RectTransform*>(_layoutElement->transform());
  _inited = true;
}

void CoroutineAnimation::LayoutScaleble::Rescale(bool toCollapse, bool momentum) {
  if (!_layoutElement) return;
  if (!_inited) Init();
  // A time of zero makes Turn and Height skip their loops and set their goals directly.
  StartCoroutineProtected(_layoutElement.get(), Fold(_layoutElement, _rectTransform, toCollapse, _defaultHeight,
                                                     momentum ? 0 : _tranzitionTime));
}

eng::Task CoroutineAnimation::Fold(eng::Handle<eng::ui::LayoutElement> element, eng::Handle<eng::ui::RectTransform> rect,
                                   bool toCollapse, float defaultHeight, float time) {
  // For a row 80 high and 0.4 seconds, a collapse turns from 0 to 90 degrees in 0.2 seconds, then
  // shrinks from 80 to 0 in another 0.2.
  const float half = time / 2;
  const float startAngle = toCollapse ? 0 : 90, goalAngle = toCollapse ? 90 : 0;
  const float startHeight = toCollapse ? defaultHeight : 0, goalHeight = toCollapse ? 0 : defaultHeight;
  // Both start values are set outright, so a fold that replaces an unfinished one jumps to its
  // full start state first.
  if (rect) rect->SetLocalEulerAngles({startAngle, 0, 0});
  if (element) element->SetPreferredHeight(startHeight);
  // At 90 degrees the row is edge-on, so in both directions the height changes while the row
  // cannot be seen.
  if (toCollapse) {
    co_await Turn(rect, startAngle, goalAngle, half);
    co_await Height(element, startHeight, goalHeight, half);
  } else {
    co_await Height(element, startHeight, goalHeight, half);
    co_await Turn(rect, startAngle, goalAngle, half);
  }
}

eng::Task CoroutineAnimation::Turn(eng::Handle<eng::ui::RectTransform> rect, float from, float to, float time) {
  for (float elapsed = 0; elapsed < time; elapsed += eng::Time::deltaTime()) {
    if (!rect) co_return;
    // From 0 to 90 over 0.2 seconds, an elapsed 0.05 gives 22.5 degrees.
    rect->SetLocalEulerAngles({from + (to - from) * Progress(elapsed, time), 0, 0});
    co_await eng::NextFrame();
  }
  if (rect) rect->SetLocalEulerAngles({to, 0, 0});
}

eng::Task CoroutineAnimation::Height(eng::Handle<eng::ui::LayoutElement> element, float from, float to, float time) {
  for (float elapsed = 0; elapsed < time; elapsed += eng::Time::deltaTime()) {
    if (!element) co_return;
    // From 80 to 0 over 0.2 seconds, an elapsed 0.05 gives a height of 60.
    element->SetPreferredHeight(from + (to - from) * Progress(elapsed, time));
    co_await eng::NextFrame();
  }
  if (element) element->SetPreferredHeight(to);
}
