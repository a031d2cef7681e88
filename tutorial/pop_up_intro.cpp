/*
 * Plays the slides one at a time. Update() eases the current slide towards its target and sends
 * the next button to its active or hidden place, depending on whether the slide has settled.
 * Next() finishes the current slide, then starts the following one or closes the pop-up. The index
 * _actualIntro ties these together and equals the number of slides once the last is done.
 */
#include "tutorial/pop_up_intro.h"

#include <algorithm>
#include <cmath>

#include "core/services/analytics_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {
float MoveTowards(float from, float to, float fraction) { return from + (to - from) * fraction; }
eng::Vector3 MoveTowards(eng::Vector3 from, eng::Vector3 to, float fraction) {
  return from + (to - from) * fraction;
}
}  // namespace

void PopUpIntro::Intro::OnStart() {
  if (_mainObject) _mainObject->SetActive(true);
  curAlpha = _startAlpha;
  SetAlpha(curAlpha);
}

void PopUpIntro::Intro::OnUpdate(float deltaTime) {
  // Each frame covers a share of the remaining distance: speed 3 at 0.02 seconds gives 0.06. The
  // cap at 1 keeps a long frame from overshooting the target.
  const float f = std::min(1.0f, _moveSpeed * deltaTime);
  if (_rootTrans && _targetPoint) {
    _rootTrans->SetPosition(MoveTowards(_rootTrans->position(), _targetPoint->position(), f));
    _rootTrans->SetLocalScale(MoveTowards(_rootTrans->localScale(), _targetPoint->localScale(), f));
  }
  curAlpha = MoveTowards(curAlpha, _goalAlpha, std::min(1.0f, _alphaSpeed * deltaTime));
  SetAlpha(curAlpha);
}

void PopUpIntro::Intro::OnEnd() {
  if (_mainObject) _mainObject->SetActive(false);
  // Leaving a slide early still finishes its fade.
  SetAlpha(_goalAlpha);
}

bool PopUpIntro::Intro::IsComplete() const {
  // Easing only approaches the target, so arrival is judged with a tolerance. A slide lacking
  // either transform counts as having arrived.
  const float distance =
      _rootTrans && _targetPoint ? (_rootTrans->position() - _targetPoint->position()).magnitude() : 0;
  return distance <= _epsilion && std::abs(curAlpha - _goalAlpha) <= _epsilion;
}

void PopUpIntro::Intro::SetAlpha(float value) {
  if (!_transparentImagesContainer) return;
  // The images are collected once and kept, so one added to a filled list's container later does
  // not fade.
  if (_transparentImages.empty())
    for (eng::ui::Image* image : _transparentImagesContainer->GetComponentsInChildren<eng::ui::Image>(true))
      _transparentImages.emplace_back(image);
  for (const auto& image : _transparentImages) {
    if (!image) continue;
    eng::Color color = image->color();
    color.a = value;
    image->SetColor(color);
  }
}

void PopUpIntro::Show(Callback) {
  Instance = this;
  _actualIntro = 0;
  if (_nextButton) {
    // Clearing first keeps a second Show() from making one tap skip two slides.
    _nextButton->onClick.RemoveAllListeners();
    _nextButton->onClick.AddListener([this] { Next(); });
  }
}

void PopUpIntro::Hide(Callback onDone) {
  // Callers wait on Instance, so clearing it here lets them go on before the base class has
  // finished hiding.
  if (Instance.get() == this) Instance = nullptr;
  AbstractWindow::Hide(std::move(onDone));
}

void PopUpIntro::Update() {
  eng::ui::RectTransform* target = _buttonActivePoint.get();
  if (_actualIntro < static_cast<int>(_intros.size())) {
    Intro& slide = _intros[static_cast<size_t>(_actualIntro)];
    slide.OnUpdate(eng::Time::deltaTime());
    // While the slide is still moving, the button heads for its hidden place.
    if (!slide.IsComplete()) target = _buttonHidePoint.get();
  } else if (_nextButton) {
    _nextButton->gameObject()->SetActive(true);
  }
  if (_nextButtonTransform && target) {
    const float fraction = std::min(1.0f, eng::Time::deltaTime() * _buttonSpeed);
    const eng::Vector2 from = _nextButtonTransform->anchoredPosition(), to = target->anchoredPosition();
    _nextButtonTransform->SetAnchoredPosition(from + (to - from) * fraction);
  }
  // The arrow swings 10 units either way, about twice a second (13 / 2π).
  if (_arrowInButton)
    _arrowInButton->SetAnchoredPosition(eng::Vector2{0, 1} * (std::sin(eng::Time::time() * 13) * 10));
}

void PopUpIntro::Next() {
  if (_actualIntro < static_cast<int>(_intros.size())) _intros[static_cast<size_t>(_actualIntro)].OnEnd();
  ++_actualIntro;
  // With three slides, a tap on the last makes the index 3, so nothing starts and the pop-up
  // closes.
  if (_actualIntro < static_cast<int>(_intros.size())) {
    _intros[static_cast<size_t>(_actualIntro)].OnStart();
    return;
  }
  AnalyticsManager::SendSimpleEvent("IntroDone");
  Hide();
}
