#pragma once
// The intro slides ("IntroSeq", pop-up layer): slides paged with a next button that slides in once the current
// slide has settled. After the last slide the pop-up closes itself. It stays out of the window registry:
// callers wait on Instance.
#include <vector>

#include "core/ui/abstract_window.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}
namespace eng::ui {
class Button;
class Image;
class RectTransform;
}  // namespace eng::ui

class PopUpIntro : public AbstractWindow {
 public:
  static constexpr const char* kClassName = "PopUpIntro";
  static constexpr const char* kWindowName = "IntroSeq";

  // One slide: its moving part glides and scales towards a target while its images fade to a goal alpha.
  struct Intro {
    static constexpr float _epsilion = 12;

    eng::Handle<eng::GameObject> _mainObject;
    eng::Handle<eng::Transform> _rootTrans;
    eng::Handle<eng::Transform> _targetPoint;
    float _moveSpeed = 3;
    eng::Handle<eng::GameObject> _transparentImagesContainer;
    std::vector<eng::Handle<eng::ui::Image>> _transparentImages;
    float _startAlpha = 1;
    float _goalAlpha = 0;
    float curAlpha = 1;
    float _alphaSpeed = 10;

    void OnStart();
    void OnUpdate(float deltaTime);
    void OnEnd();
    bool IsComplete() const;
    void SetAlpha(float value);
  };

  static inline eng::Handle<PopUpIntro> Instance;

  PopUpIntro() { _ticks = true; }
  // Not registered and without a show animation; onDone is never called.
  void Show(Callback onDone = {}) override;
  void Hide(Callback onDone = {}) override;
  void Update() override;

  // Set by the template.
  std::vector<Intro> _intros;
  int _actualIntro = 0;
  eng::Handle<eng::ui::Button> _nextButton;
  eng::Handle<eng::ui::RectTransform> _nextButtonTransform;
  eng::Handle<eng::ui::RectTransform> _buttonActivePoint, _buttonHidePoint;
  float _buttonSpeed = 10;
  eng::Handle<eng::ui::RectTransform> _arrowInButton;

 private:
  void Next();
};
